/*
 * Drives the graph setup dialog through real widget events on a shown window and checks what it
 * writes back into the GraphSetup it edits. Each test gets a fresh fixture. Its dialog is bound to
 * a default GraphSetup and to a ScriptedPrompts that records each message the dialog shows. Fields
 * are found by object name, retyped with key clicks and confirmed by clicking the button box's Ok
 * button. The tests therefore depend on those names. A refusal is checked three ways: the setup is
 * unchanged, one message is recorded, and focus is on the offending field.
 */
#include "reports/widgets/graph_setup_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "support/scripted_prompts.h"

namespace kd {
namespace {

// Compares every field the tests touch, automaticRange included. EXPECT_TRUE can then check a
// whole setup in one go.
bool operator==(const GraphSetup& a, const GraphSetup& b) {
    return a.graphYParameter == b.graphYParameter && a.speedAxisMin == b.speedAxisMin &&
           a.speedAxisMax == b.speedAxisMax && a.speedAxisStep == b.speedAxisStep &&
           a.timeAxisMin == b.timeAxisMin && a.timeAxisMax == b.timeAxisMax &&
           a.timeAxisStep == b.timeAxisStep && a.automaticRange == b.automaticRange;
}

class GraphSetupDialogTest : public ::testing::Test {
  protected:
    // The window has to be exposed before clicks and key presses are sent. Otherwise the focus
    // checks would have no focus widget to compare.
    void SetUp() override {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }

    QLineEdit* Edit(const char* name) {
        return dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
    }

    // Clears first so the typed text replaces the field's value instead of being appended. Typing
    // "15" into "20" would otherwise leave "2015".
    void Type(const char* name, const char* text) {
        QLineEdit* edit = Edit(name);
        edit->clear();
        QTest::keyClicks(edit, QString::fromLatin1(text));
    }

    void PressOk() {
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    }

    // Declared before dialog so it is built first, because members are initialized in declaration
    // order and the dialog is constructed from setup and prompts.
    GraphSetup setup;
    test::ScriptedPrompts prompts;
    GraphSetupDialog dialog{setup, prompts};
};

TEST_F(GraphSetupDialogTest, ShowsTheSetupAndStoresTheEditedValuesOnOk) {
    EXPECT_TRUE(dialog.findChild<QRadioButton*>(QStringLiteral("time"))->isChecked());
    EXPECT_EQ(Edit("speedMax")->text(), QStringLiteral("20"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Graph setup"));

    auto* speed = dialog.findChild<QRadioButton*>(QStringLiteral("speed"));
    QTest::mouseClick(speed, Qt::LeftButton, {}, QPoint(5, speed->height() / 2));  // the circle
    Type("speedMin", "5");
    Type("speedMax", "15");
    Type("timeStep", "1");
    PressOk();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(prompts.shown.empty());
    // In field order this reads: quantity 0, which the dialog stores once the speed button is
    // chosen; speed 5 to 15 with the default step 2; time 0 to 20 with the new step 1.
    // automaticRange keeps its default.
    EXPECT_TRUE((setup == GraphSetup{0, 5, 15, 2, 0, 20, 1}));
}

struct RefusedField {
    const char* field;
    const char* text;
    const char* message;
};

class GraphSetupDialogRefusal : public GraphSetupDialogTest,
                                public ::testing::WithParamInterface<RefusedField> {};

TEST_P(GraphSetupDialogRefusal, KeepsTheDialogOpenWithTheFocusOnTheField) {
    const RefusedField& refused = GetParam();
    Type("timeMax", "7");  // a valid change that must not be stored either
    Type(refused.field, refused.text);

    PressOk();

    // Exactly one message, so checking stops at the bad field.
    EXPECT_EQ(prompts.shown, std::vector<std::string>{refused.message});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), Edit(refused.field));
    // The setup stays at its defaults, so the earlier timeMax of 7 is dropped along with the bad
    // value.
    EXPECT_TRUE(setup == GraphSetup{});
}

// The last case passes speedMin's own range check: 20 is within 0 to 100. It is refused only
// because it equals the default speedMax of 20.
INSTANTIATE_TEST_SUITE_P(
    Fields, GraphSetupDialogRefusal,
    ::testing::Values(RefusedField{"speedMin", "-1", "Please enter an integer between 0 and 100."},
                      RefusedField{"speedMax", "101", "Please enter an integer between 1 and 100."},
                      RefusedField{"speedStep", "2.5", "Please enter an integer."},
                      RefusedField{"timeMin", "", "Please enter an integer."},
                      RefusedField{"timeStep", "0", "Please enter an integer between 1 and 100."},
                      RefusedField{"speedMin", "20",
                                   "The minimum must be less than the maximum."}));

// timeMin "x" is bad as well, but the speed fields come first in the dialog. Only speedStep's
// out-of-range 200 is reported, and focus goes to it.
TEST_F(GraphSetupDialogTest, ReportsOnlyTheFirstBadFieldInTheOrderOfTheDialog) {
    Type("timeMin", "x");
    Type("speedStep", "200");

    PressOk();

    EXPECT_EQ(prompts.shown,
              std::vector<std::string>{"Please enter an integer between 1 and 100."});
    EXPECT_EQ(dialog.focusWidget(), Edit("speedStep"));
}

TEST_F(GraphSetupDialogTest, AutomaticGreysTheFixedScalesKeepsThemAndIsStoredOnOk) {
    auto* automatic = dialog.findChild<QCheckBox*>(QStringLiteral("automaticRange"));
    ASSERT_NE(automatic, nullptr);
    EXPECT_FALSE(automatic->isChecked());
    EXPECT_TRUE(Edit("timeMax")->isEnabled());

    automatic->click();
    EXPECT_FALSE(Edit("timeMax")->isEnabled());
    EXPECT_FALSE(Edit("speedMin")->isEnabled());
    PressOk();

    GraphSetup expected;
    expected.automaticRange = true;
    EXPECT_TRUE(setup == expected);

    // A second dialog, built from the stored setup and never shown, must restore the box as
    // checked and grey the scale fields from the start.
    GraphSetupDialog reopened(setup, prompts);
    EXPECT_TRUE(reopened.findChild<QCheckBox*>(QStringLiteral("automaticRange"))->isChecked());
    EXPECT_FALSE(reopened.findChild<QLineEdit*>(QStringLiteral("timeMax"))->isEnabled());
}

TEST_F(GraphSetupDialogTest, CancelStoresNothing) {
    Type("speedMin", "3");

    // Calls reject() directly instead of clicking Cancel. The typed speedMin of 3 must not reach
    // the setup.
    dialog.reject();

    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(setup == GraphSetup{});
}

}  // namespace
}  // namespace kd
