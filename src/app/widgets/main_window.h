// The main window: menu, toolbar, status bar and the one dialog bar.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QToolBar>
#include <functional>
#include <map>

#include "app/command_router.h"
#include "base/dialog_bar.h"
#include "base/status_line.h"
#include "measure/run_ports.h"

class QAction;
class QLabel;

namespace kd {

class MainWindow : public QMainWindow, public DialogBar, public CommandStates, public StatusLine {
    Q_OBJECT

  public:
    static constexpr int kInitialWidth = 800;
    static constexpr int kInitialHeight = 560;

    explicit MainWindow(CommandRouter& router, QWidget* parent = nullptr);

    // Shows which timing unit the program talks to.
    void SetUnitDescription(const QString& description);
    void ShowStatus(const std::string& text) override;
    // Asked before the window closes, by its close button and by Exit alike;
    // false keeps it open.
    void SetCloseQuery(std::function<bool()> mayClose) { mayClose_ = std::move(mayClose); }
    // Brings every menu item and button in line with the commands' rules.
    void UpdateCommandStates() override;

    QAction* Action(CommandId id) const;
    // The one action of a command, made on first use, for a button elsewhere.
    QAction* ActionFor(CommandId id);
    QToolBar* MainToolBar() const { return toolBar_; }
    QToolBar* CurrentDialogBar() const { return dialogBar_; }
    int DialogBarTemplate() const override { return dialogBarTemplate_; }

    int CreateDialogBar(int templateId);
    void HideDialogBar() override;
    int ShowRunBar() override;
    int ShowExportBar() override;
    void ShowIgnoreButton(bool show) override;
    // Does nothing when the current bar has no such button.
    void ShowBarButton(CommandId shown, bool show);

  signals:
    void Closing();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void CreateMenus();
    void CreateToolBar();
    void CreateShortcutActions();
    void CreateStatusBar();

    CommandRouter& router_;
    std::map<CommandId, QAction*> actions_;
    QToolBar* toolBar_ = nullptr;
    QLabel* unitLabel_ = nullptr;
    QPointer<QToolBar> dialogBar_;
    int dialogBarTemplate_ = 0;
    std::function<bool()> mayClose_;
};

}  // namespace kd
