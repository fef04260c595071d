// The subject register's dialogs: choose, search, create, edit and import
// subjects; and choose where an open dialog starts.
#pragma once

#include <QDialog>

#include "base/widgets/ui_ports.h"
#include "register/register_dialogs.h"

class QButtonGroup;
class QLineEdit;
class QTreeWidget;

namespace kd {

// One subject's fields.
class SubjectEditDialog : public QDialog {
    Q_OBJECT

  public:
    SubjectEditDialog(const SubjectRecord& record, Prompts& prompts, QWidget* parent = nullptr);
    const SubjectRecord& Record() const { return record_; }
    void accept() override;

  private:
    SubjectRecord record_;
    Prompts& prompts_;
    QLineEdit* name_;
    QButtonGroup* sex_;
    QLineEdit* birthDate_;
    QLineEdit* height_;
    QLineEdit* weight_;
    QLineEdit* comments_[3];
};

// The list of subjects with a search field: name, sex, birth date, height and
// weight in columns, sorted by the column whose heading was clicked last.
class RegisterDialog : public QDialog {
    Q_OBJECT

  public:
    RegisterDialog(SubjectRegisterModel& model, const UiPorts& ports, QWidget* parent = nullptr);
    // The subject chosen; empty when none is.
    std::string ChosenId() const;
    void accept() override;

    QLineEdit* SearchEdit() const { return search_; }
    QTreeWidget* SubjectList() const { return list_; }
    void CreateSubject();
    void EditSubject();
    void ImportCsv();

  private:
    void Fill(const std::string& selectId);

    SubjectRegisterModel& model_;
    UiPorts ports_;
    QLineEdit* search_;
    QTreeWidget* list_;
};

class QtRegisterDialogs : public RegisterDialogs {
  public:
    QtRegisterDialogs(QWidget*& parent, const UiPorts& ports) : parent_(parent), ports_(ports) {}
    std::optional<std::string> ChooseSubject(SubjectRegisterModel& model) override;
    LoadSource ChooseLoadSource(const std::string& subjectDescription) override;

  private:
    QWidget*& parent_;
    const UiPorts& ports_;
};

}  // namespace kd
