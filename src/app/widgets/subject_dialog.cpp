/*
 * Edits the subject in a dialog. The constructor fills seven line edits and a sex radio group from
 * the texts that OpenSubjectFields makes of the subject. On OK, accept hands the edited texts to
 * AcceptSubjectFields. When that reports an error, the dialog stays open and ShowFieldError is
 * given the field-to-edit map, so it can point at the offending edit; otherwise the dialog closes
 * as accepted.
 */
#include "app/widgets/subject_dialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "app/subject_fields.h"
#include "base/widgets/dialog_buttons.h"

namespace kd {

QLineEdit* SubjectDialog::AddEdit(const char* objectName, bool digitsOnly) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(objectName));
    // Number fields are centred and accept only digits; the pattern also matches nothing at all,
    // so an empty field passes here.
    if (digitsOnly) {
        edit->setAlignment(Qt::AlignCenter);
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    } else {
        // Text fields instead stop taking typed characters at the subject text limit.
        LimitTypedLength(edit, static_cast<int>(kMaxSubjectTextCharacters));
    }
    return edit;
}

SubjectDialog::SubjectDialog(SubjectInfo& subject, Prompts& prompts, QWidget* parent)
    : QDialog(parent),
      subject_(subject),
      prompts_(prompts),
      name_(AddEdit("name", false)),
      age_(AddEdit("age", true)),
      weight_(AddEdit("weight", true)),
      height_(AddEdit("height", true)),
      comment1_(AddEdit("comment1", false)),
      comment2_(AddEdit("comment2", false)),
      comment3_(AddEdit("comment3", false)),
      sex_(new QButtonGroup(this)),
      edits_{{SubjectField::kName, name_},         {SubjectField::kAge, age_},
             {SubjectField::kWeight, weight_},     {SubjectField::kHeight, height_},
             {SubjectField::kComment1, comment1_}, {SubjectField::kComment2, comment2_},
             {SubjectField::kComment3, comment3_}} {
    setWindowTitle(QStringLiteral("Subject dialog"));
    auto* female = new QRadioButton(QStringLiteral("female"));
    auto* male = new QRadioButton(QStringLiteral("male"));
    female->setObjectName(QStringLiteral("female"));
    male->setObjectName(QStringLiteral("male"));
    // The radio ids are the stored sex values, so checkedId and button(id) translate directly
    // between the group and SubjectFieldTexts.
    sex_->addButton(female, kFemale);
    sex_->addButton(male, kMale);

    auto* sexBox = new QGroupBox(QStringLiteral("Sex"));
    auto* sexRow = new QHBoxLayout(sexBox);
    sexRow->addWidget(female);
    sexRow->addWidget(male);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Name")), 0, 0);
    grid->addWidget(name_, 0, 1, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Age")), 1, 0);
    grid->addWidget(age_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Weight")), 1, 2);
    grid->addWidget(weight_, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Height")), 1, 4);
    grid->addWidget(height_, 1, 5);
    grid->addWidget(sexBox, 2, 0, 1, 6);
    grid->addWidget(new QLabel(QStringLiteral("Comment 1")), 3, 0);
    grid->addWidget(comment1_, 3, 1, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Comment 2")), 4, 0);
    grid->addWidget(comment2_, 4, 1, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Comment 3")), 5, 0);
    grid->addWidget(comment3_, 5, 1, 1, 5);

    auto* buttons = NewOkCancelButtons(*this);
    // Labels and radio buttons made without a parent are reparented to the dialog when this layout
    // is set on it.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    setMinimumWidth(520);

    const SubjectFieldTexts texts = OpenSubjectFields(subject_);
    name_->setText(QString::fromStdString(texts.name));
    age_->setText(QString::fromStdString(texts.age));
    weight_->setText(QString::fromStdString(texts.weight));
    height_->setText(QString::fromStdString(texts.height));
    comment1_->setText(QString::fromStdString(texts.comment1));
    comment2_->setText(QString::fromStdString(texts.comment2));
    comment3_->setText(QString::fromStdString(texts.comment3));
    // Any other stored value checks neither button.
    if (QAbstractButton* checked = sex_->button(texts.sex)) {
        checked->setChecked(true);
    }
    name_->setFocus();
}

void SubjectDialog::accept() {
    // The field order must match SubjectFieldTexts; with no radio button checked, checkedId gives
    // -1.
    const SubjectFieldTexts texts{name_->text().toStdString(),     age_->text().toStdString(),
                                  weight_->text().toStdString(),   height_->text().toStdString(),
                                  comment1_->text().toStdString(), comment2_->text().toStdString(),
                                  comment3_->text().toStdString(), sex_->checkedId()};
    if (const auto error = AcceptSubjectFields(texts, subject_)) {
        // The dialog stays open so the user can correct the field that was pointed out.
        ShowFieldError(*error, edits_, prompts_);
        return;
    }
    QDialog::accept();
}

}  // namespace kd
