/*
 * Drives the subject dialog through its child widgets, found by object name, and checks what it
 * shows, what it copies back into the SubjectInfo it was given, and what it passes to the
 * ScriptedPrompts. Each fixture test builds a dialog over a sample subject and spies on
 * QDialog::finished, so a test can tell a refused OK (no finished signal, one prompt shown) from
 * one that closes the dialog. Most tests call accept and reject directly and set text from code.
 * Only the typing test shows the dialog and sends key clicks, because the 66-character stop acts
 * on typing while longer text set from code stays in the field.
 */
#include "app/widgets/subject_dialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "support/qt_printing.h"
#include "support/scripted_prompts.h"

namespace kd {
namespace {

using test::ScriptedPrompts;

// Ties all eight SubjectInfo members into a tuple of references, so one EXPECT_EQ compares two
// subjects field by field without relying on any comparison of SubjectInfo itself.
auto Fields(const SubjectInfo& s) {
    return std::tie(s.subjectName, s.subjectSex, s.subjectAge, s.subjectHeight, s.subjectWeight,
                    s.subjectComment1, s.subjectComment2, s.subjectComment3);
}

SubjectInfo Sample() {
    // Values go in member order: name, sex, age, height, weight, then the three comments, as the
    // expected subject in the OK test also shows.
    return {"Ann Runner", 0, 24, 170, 60, "club", "indoor", "spikes"};
}

class SubjectDialogTest : public testing::Test {
  protected:
    // findChild matches on objectName, so these lookups depend on the dialog naming its children
    // "name", "age", "male" and so on, and they return nullptr for any other name.
    QLineEdit* Edit(const char* name) { return dialog.findChild<QLineEdit*>(name); }
    QRadioButton* Radio(const char* name) { return dialog.findChild<QRadioButton*>(name); }

    // Declared before dialog so that subject and prompts are built first and outlive the dialog
    // that holds them; finished comes last because it spies on the finished dialog.
    SubjectInfo subject = Sample();
    ScriptedPrompts prompts;
    SubjectDialog dialog{subject, prompts};
    // Counts emissions of finished; a refused OK leaves the count at 0 because the dialog stays
    // open.
    QSignalSpy finished{&dialog, &QDialog::finished};
};

TEST_F(SubjectDialogTest, OpensWithTheFieldsAndTheFocusInTheName) {
    EXPECT_EQ(Edit("name")->text(), "Ann Runner");
    EXPECT_EQ(Edit("age")->text(), "24");
    EXPECT_EQ(Edit("comment3")->text(), "spikes");
    EXPECT_EQ(dialog.focusWidget(), Edit("name"));
    EXPECT_EQ(dialog.windowTitle(), "Subject dialog");
}

// Builds its own dialog over a default SubjectInfo, so the sample's sex does not decide which
// button starts checked.
TEST(SubjectDialogFreshStartTest, ShowsFemaleChecked) {
    SubjectInfo fresh;
    ScriptedPrompts prompts;
    SubjectDialog dialog(fresh, prompts);
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("female")->isChecked());
    EXPECT_FALSE(dialog.findChild<QRadioButton*>("male")->isChecked());
}

// Age 130 and height 300 are the highest values the dialog accepts, one below the refused 131 and
// 301; the untouched comment1 and comment3 must come back unchanged.
TEST_F(SubjectDialogTest, OkCopiesEveryFieldAtTheUpperBounds) {
    Edit("name")->setText("Bob Sprinter");
    Edit("age")->setText("130");
    Edit("weight")->setText("200");
    Edit("height")->setText("300");
    Edit("comment2")->setText("wet track");
    // Checking male makes the copied sex 1, while the sample holds 0.
    Radio("male")->setChecked(true);
    dialog.accept();

    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Fields(subject),
              Fields(SubjectInfo{"Bob Sprinter", 1, 130, 300, 200, "club", "wet track", "spikes"}));
    EXPECT_TRUE(prompts.shown.empty());
}

// One refused edit: the object name of the line edit, the text put into it, and the one prompt
// expected. PrintTo prints only the name, so failure output stays short.
struct RefusedField {
    const char* name;
    QString text;
    const char* message;
    friend void PrintTo(const RefusedField& value, std::ostream* out) { *out << value.name; }
};

class RefusedFieldTest : public SubjectDialogTest,
                         public testing::WithParamInterface<RefusedField> {};

TEST_P(RefusedFieldTest, KeepsTheDialogOpenWithTheFocusOnTheFieldAndCopiesNothing) {
    // A field that passes its checks is edited first, to show that a refusal copies nothing back,
    // not even the fields that were accepted.
    Edit("comment1")->setText("changed before the bad field");
    Edit(GetParam().name)->setText(GetParam().text);
    dialog.accept();

    // Exactly one prompt, carrying this case's message.
    EXPECT_EQ(prompts.shown, std::vector<std::string>{GetParam().message});
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(dialog.focusWidget(), Edit(GetParam().name));
    EXPECT_EQ(Fields(subject), Fields(Sample()));
}

INSTANTIATE_TEST_SUITE_P(
    SubjectDialog, RefusedFieldTest,
    testing::Values(
        RefusedField{"age", "131", "Please enter an integer between 0 and 130."},
        RefusedField{"height", "301", "Please enter an integer between 0 and 300."},
        RefusedField{"weight", "", "Please enter an integer."},
        RefusedField{"name", QString(67, 'n'), "Please enter no more than 66 characters."},
        RefusedField{"comment2", QString(67, 'c'), "Please enter no more than 66 characters."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SubjectDialogTest, CancelAfterEditingChangesNothing) {
    Edit("name")->setText("Someone Else");
    Edit("age")->setText("40");
    Radio("male")->setChecked(true);
    // Reject emits finished once but copies nothing, so the edited name, age and sex are all
    // dropped.
    dialog.reject();

    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(Fields(subject), Fields(Sample()));
}

TEST(SubjectDialogTypingTest, StopsTypingAt66CharactersButShowsALongerNameInFull) {
    SubjectInfo subject;
    ScriptedPrompts prompts;
    SubjectDialog dialog(subject, prompts);
    // The dialog is shown so that the key clicks reach the focused line edit.
    dialog.show();
    auto* name = dialog.findChild<QLineEdit*>("name");
    // Of 70 typed characters only the first 66 are kept.
    QTest::keyClicks(name, QString(70, 'a'));
    EXPECT_EQ(name->text(), QString(66, 'a'));
    QTest::keyClick(name, Qt::Key_Home);
    // With the field already full, typing at the start is refused just as at the end.
    QTest::keyClicks(name, "bc");
    EXPECT_EQ(name->text(), QString(66, 'a'));

    // A 70-character name from stored data is shown whole: typing more is refused, but Backspace
    // still works, taking it from 70 to 69.
    subject.subjectName = std::string(70, 'x');
    SubjectDialog longName(subject, prompts);
    longName.show();
    auto* longEdit = longName.findChild<QLineEdit*>("name");
    EXPECT_EQ(longEdit->text(), QString(70, 'x'));
    QTest::keyClick(longEdit, Qt::Key_End);
    QTest::keyClicks(longEdit, "y");
    EXPECT_EQ(longEdit->text(), QString(70, 'x'));
    QTest::keyClick(longEdit, Qt::Key_Backspace);
    EXPECT_EQ(longEdit->text(), QString(69, 'x'));
}

}  // namespace
}  // namespace kd
