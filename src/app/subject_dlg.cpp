/*
 * Shows a SubjectInfo in Qt line edits and two radio buttons, and writes it back on OK only when
 * every field passes DialogValidation. The constructor builds the edits through AddEdit, lays them
 * out in a six-column grid and fills them from the subject it holds by reference. accept copies
 * the subject, validates each field into the copy, and assigns the copy and closes only when all
 * checks pass. Cancel or a failed check therefore leaves the caller's subject as it was, and
 * messages about bad fields go through the Prompts given at construction.
 */
#include "app/subject_dlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "app/dialog_validation.h"

namespace kd {

namespace {

// Upper bounds for the three numeric edits. accept passes zero as the lower bound, so an age of
// 131 is refused with a message and the dialog stays open.
constexpr int32_t kMaxAge = 130;
constexpr int32_t kMaxWeight = 200;
constexpr int32_t kMaxHeight = 300;

}  // namespace

// Creates one edit owned by the dialog. Digit-only edits accept just the characters 0 to 9, so a
// minus sign or a decimal point cannot be typed, and an empty text still matches the pattern. Text
// edits are instead capped at kMaxTextCharacters by LimitTypedLength.
QLineEdit* CSubjectDlg::AddEdit(const char* objectName, bool digitsOnly) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(objectName));
    if (digitsOnly) {
        edit->setAlignment(Qt::AlignCenter);
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    } else {
        LimitTypedLength(edit, kMaxTextCharacters);
    }
    return edit;
}

// The edits are created in the member initialisers, before the body lays them out. The radio
// buttons start without a parent and become children of the group box when its layout takes them.
CSubjectDlg::CSubjectDlg(SubjectInfo& subject, Prompts& prompts, QWidget* parent)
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
      female_(new QRadioButton(QStringLiteral("female"))),
      male_(new QRadioButton(QStringLiteral("male"))) {
    setWindowTitle(QStringLiteral("Subject dialog"));
    female_->setObjectName(QStringLiteral("female"));
    male_->setObjectName(QStringLiteral("male"));

    auto* sexBox = new QGroupBox(QStringLiteral("Sex"));
    auto* sexRow = new QHBoxLayout(sexBox);
    sexRow->addWidget(female_);
    sexRow->addWidget(male_);

    // Name and each comment span columns 1 to 5, row 1 holds the three numbers side by side, and
    // the sex box spans all six columns.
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

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    setMinimumWidth(520);

    // The numbers are shown with QString::number, so a stored zero shows as 0 rather than as an
    // empty field.
    name_->setText(QString::fromUtf8(subject_.subjectName));
    age_->setText(QString::number(subject_.subjectAge));
    weight_->setText(QString::number(subject_.subjectWeight));
    height_->setText(QString::number(subject_.subjectHeight));
    comment1_->setText(QString::fromUtf8(subject_.subjectComment1));
    comment2_->setText(QString::fromUtf8(subject_.subjectComment2));
    comment3_->setText(QString::fromUtf8(subject_.subjectComment3));
    // A stored subjectSex other than 0 or 1 checks neither button, and accept then stores -1.
    female_->setChecked(subject_.subjectSex == 0);
    male_->setChecked(subject_.subjectSex == 1);
    name_->setFocus();
}

// Validation writes only into the copy edited, never into subject_, so returning at the first
// failure leaves the subject untouched.
void CSubjectDlg::accept() {
    SubjectInfo edited = subject_;
    DialogValidation validation(prompts_);
    // In the order of the fields' exchange; the first bad one keeps the dialog open.
    if (!validation.Text(name_, kMaxTextCharacters, edited.subjectName) ||
        !validation.Integer(age_, 0, kMaxAge, edited.subjectAge) ||
        !validation.Integer(weight_, 0, kMaxWeight, edited.subjectWeight) ||
        !validation.Integer(height_, 0, kMaxHeight, edited.subjectHeight) ||
        !validation.Text(comment1_, kMaxTextCharacters, edited.subjectComment1) ||
        !validation.Text(comment3_, kMaxTextCharacters, edited.subjectComment3) ||
        !validation.Text(comment2_, kMaxTextCharacters, edited.subjectComment2)) {
        return;
    }
    // Female is tested first; with neither button checked the result is -1.
    edited.subjectSex = female_->isChecked() ? 0 : male_->isChecked() ? 1 : -1;
    subject_ = edited;
    QDialog::accept();
}

}  // namespace kd
