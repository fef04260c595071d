// The ports as the desktop user sees them: message boxes, the common file
// dialogs, modal dialogs and the desktop's default programs.
#pragma once

#include <QWidget>

#include "base/widgets/ui_ports.h"

namespace kd {

class QtPrompts : public Prompts {
  public:
    explicit QtPrompts(QWidget*& parent) : parent_(parent) {}
    void ShowMessage(const std::string& text, MessageIcon icon) override;
    bool AskYesNo(const std::string& question) override;
    Reply AskYesNoCancel(const std::string& question) override;

  private:
    QWidget*& parent_;  // the main window once it exists
};

class QtFileDialogs : public FileDialogs {
  public:
    explicit QtFileDialogs(QWidget*& parent) : parent_(parent) {}
    std::optional<std::string> AskOpenFileName(const FileDialogRequest& request) override;
    std::optional<std::string> AskSaveFileName(const FileDialogRequest& request) override;

  private:
    QWidget*& parent_;
};

class ExecDialogRunner : public DialogRunner {
  public:
    int Run(QDialog& dialog) override { return dialog.exec(); }
};

class DesktopFileOpener : public FileOpener {
  public:
    bool OpenWithDefaultProgram(const std::string& path) override;
};

// "Files (*.gate)|*.gate||" as a Qt name filter: "Files (*.gate)".
QString QtNameFilter(const std::string& filter);

}  // namespace kd
