// "Subject dialog": edits the subject fields directly when the subject
// register is not in use.
#pragma once

#include <QDialog>

#include "app/subject_fields.h"
#include "base/prompts.h"
#include "base/subject_info.h"
#include "base/widgets/dialog_validation.h"

class QButtonGroup;
class QLineEdit;

namespace kd {

class SubjectDialog : public QDialog {
    Q_OBJECT

  public:
    SubjectDialog(SubjectInfo& subject, Prompts& prompts, QWidget* parent = nullptr);

    void accept() override;

  private:
    QLineEdit* AddEdit(const char* objectName, bool digitsOnly);

    SubjectInfo& subject_;
    Prompts& prompts_;
    QLineEdit* name_;
    QLineEdit* age_;
    QLineEdit* weight_;
    QLineEdit* height_;
    QLineEdit* comment1_;
    QLineEdit* comment2_;
    QLineEdit* comment3_;
    QButtonGroup* sex_;
    FieldEdits<SubjectField> edits_;
};

}  // namespace kd
