// The four setup dialogs as the user drives them: typing, choosing and OK.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstring>
#include <functional>
#include <string>

#include "app/app_state.h"
#include "datafiles/athlete_name.h"
#include "datafiles/protocol_file.h"
#include "measure/widgets/players_setup_dialog.h"
#include "measure/widgets/qt_setup_dialogs.h"
#include "measure/widgets/shuttle_setup_dialog.h"
#include "measure/widgets/special_shuttle_dialog.h"
#include "measure/widgets/split_setup_dialog.h"
#include "support/scripted_file_dialogs.h"
#include "support/scripted_prompts.h"
#include "support/temp_dir.h"

namespace kd {
namespace {

using test::ScriptedFileDialogs;
using test::ScriptedPrompts;
using test::TempDir;

// The start-block hint label holds exactly these 31 spaces whenever no hint applies, so changing
// the dialog's padding width breaks every comparison against it below.
const QString kBlankHint(31, QLatin1Char(' '));

// Uses EXPECT rather than ASSERT because gtest's fatal assertions only work in functions returning
// void; the object name is streamed so a failure names the missing widget, and the caller still
// receives the null pointer.
template <class Widget>
Widget* Child(QWidget& dialog, const char* objectName) {
    auto* child = dialog.findChild<Widget*>(QString::fromLatin1(objectName));
    EXPECT_NE(child, nullptr) << objectName;
    return child;
}

QLineEdit* Edit(QWidget& dialog, const char* objectName) {
    return Child<QLineEdit>(dialog, objectName);
}

// Clears the field and then sends one key event per character, so the field's validator and
// maximum length act as they would on real typing; the 66 letters typed at the name field below
// end up as 65.
void Type(QLineEdit* edit, const QString& text) {
    edit->clear();
    for (const QChar c : text) {
        // QTest maps only ASCII to keys; other letters arrive as text alone.
        if (c.unicode() < 0x80) {
            QTest::keyClick(edit, c.toLatin1());
        } else {
            // Key_unknown with the character as event text still makes QLineEdit insert it, which
            // is how the Ωmega name reaches the field.
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

// Clicks the real OK button instead of calling accept(), so the dialog's own validation runs and
// can refuse the click.
void ClickOk(QDialog& dialog) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

// OK was refused: the dialog is still up, showing why, with the focus on the field.
void ExpectRefused(QDialog& dialog, const ScriptedPrompts& prompts, const std::string& message,
                   QLineEdit* focused) {
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // Asserted first so that back() is never read from an empty prompt list.
    ASSERT_FALSE(prompts.shown.empty());
    EXPECT_EQ(prompts.shown.back(), message);
    // A null field skips the focus check, for refusals that point at no field, such as the one for
    // a missing protocol.
    if (focused != nullptr) {
        EXPECT_EQ(dialog.focusWidget(), focused);
    }
}

void ExpectAccepted(QDialog& dialog) {
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(SplitDialogWidgets, HintFollowsTheChosenStartConfiguration) {
    TestSetup setup;
    ScriptedPrompts prompts;
    SplitSetupDialog dialog(setup, prompts);
    auto* list = Child<QComboBox>(dialog, "startConfiguration");
    auto* hint = Child<QLabel>(dialog, "startBlockHint");
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->itemText(3), QStringLiteral("Microphone + Start block"));
    EXPECT_EQ(hint->text(), kBlankHint);

    // Two Down presses move the selection from index 0 to index 2, which is Start block.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentText(), QStringLiteral("Start block"));
    EXPECT_EQ(hint->text(), QStringLiteral("Take position in starting block"));

    // A programmatic index change also updates the hint, so the hint follows the selection and not
    // only key events.
    list->setCurrentIndex(0);
    EXPECT_EQ(hint->text(), kBlankHint);
}

TEST(SplitDialogWidgets, PhotocellStartDisablesTheStartFieldAndNeedsAFirstSplit) {
    TestSetup setup;
    ScriptedPrompts prompts;
    SplitSetupDialog dialog(setup, prompts);
    dialog.show();
    // Index 1 is the photocell start, as the startConfig check after OK confirms.
    Child<QComboBox>(dialog, "startConfiguration")->setCurrentIndex(1);
    EXPECT_FALSE(Edit(dialog, "distance1")->isEnabled());

    Type(Edit(dialog, "distance2"), QStringLiteral("0.05"));
    ClickOk(dialog);
    ExpectRefused(dialog, prompts, "Please enter a number between 0.1 and 100.",
                  Edit(dialog, "distance2"));
    // The refused OK left the setup untouched; the second split is still 0.
    EXPECT_EQ(setup.splitDistance[1], 0.0f);

    // 0.1 is the lowest distance accepted for the first usable split, so it passes exactly at the
    // bound.
    Type(Edit(dialog, "distance2"), QStringLiteral("0.1"));
    ClickOk(dialog);
    ExpectAccepted(dialog);
    EXPECT_EQ(setup.startConfig, kPhotocellStart);
    EXPECT_EQ(setup.splitDistance[1], 0.1f);
}

TEST(SplitDialogWidgets, OpensAsMicrophoneAfterTheSpecialShuttleWithTheLastDistances) {
    TestSetup setup;
    setup.startConfig = kSpecialShuttle;
    setup.splitDistance[0] = 20.0f;
    setup.splitDistance[5] = 12.5f;
    ScriptedPrompts prompts;
    SplitSetupDialog dialog(setup, prompts);
    // A setup saved by the special shuttle reopens here as Microphone rather than as an entry of
    // its own.
    EXPECT_EQ(Child<QComboBox>(dialog, "startConfiguration")->currentText(),
              QStringLiteral("Microphone"));
    EXPECT_TRUE(Edit(dialog, "distance1")->isEnabled());
    // Distances are shown without trailing zeros: 20.0f becomes "20", and splitDistance[5] at
    // 12.5f fills distance6 as "12.5".
    EXPECT_EQ(Edit(dialog, "distance1")->text(), QStringLiteral("20"));
    EXPECT_EQ(Edit(dialog, "distance6")->text(), QStringLiteral("12.5"));
}

TEST(SplitDialogWidgets, BadDistanceKeepsTheDialogOpenWithTheFocusOnIt) {
    struct Case {
        const char* field;
        const char* text;
        std::string message;
    };
    // The first distance needs 0.1 to 100, a later split may be 0 to 100, and text that is not a
    // number gets its own message.
    const Case cases[] = {
        {"distance1", "0", "Please enter a number between 0.1 and 100."},
        {"distance3", "ten", "Please enter a number."},
        {"distance6", "100.5", "Please enter a number between 0 and 100."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        TestSetup setup;
        setup.splitDistance[0] = 20.0f;
        // A start-block start keeps distance1 enabled; the photocell start would disable it.
        setup.startConfig = kStartBlockStart;
        const TestSetup before = setup;
        ScriptedPrompts prompts;
        SplitSetupDialog dialog(setup, prompts);
        dialog.show();
        Type(Edit(dialog, c.field), QString::fromLatin1(c.text));
        ClickOk(dialog);
        ExpectRefused(dialog, prompts, c.message, Edit(dialog, c.field));
        // The byte comparison with the copy taken before shows that a refused OK writes no field
        // of the setup.
        EXPECT_EQ(std::memcmp(&setup, &before, sizeof setup), 0);
    }
}

TEST(ShuttleDialogWidgets, ShowsTheLastValuesAndRefusesAnOutOfRangeSegmentCount) {
    TestSetup setup;
    setup.shuttleDistance = 10.0f;
    setup.shuttleSegments = 5;
    ScriptedPrompts prompts;
    ShuttleSetupDialog dialog(setup, prompts);
    dialog.show();
    EXPECT_EQ(Edit(dialog, "shuttleDistance")->text(), QStringLiteral("10"));
    EXPECT_EQ(Edit(dialog, "segments")->text(), QStringLiteral("5"));

    Type(Edit(dialog, "shuttleDistance"), QStringLiteral("7.5"));
    Type(Edit(dialog, "segments"), QStringLiteral("51"));
    ClickOk(dialog);
    ExpectRefused(dialog, prompts, "Please enter an integer between 1 and 50.",
                  Edit(dialog, "segments"));
    // The 7.5 typed into the distance field is not stored, because one refused field stops every
    // value from being committed.
    EXPECT_EQ(setup.shuttleDistance, 10.0f);

    // 50 is the top of the accepted segment range, so this OK succeeds and both typed values land
    // together.
    Type(Edit(dialog, "segments"), QStringLiteral("50"));
    ClickOk(dialog);
    ExpectAccepted(dialog);
    EXPECT_EQ(setup.shuttleDistance, 7.5f);
    EXPECT_EQ(setup.shuttleSegments, 50);
}

// A three-player protocol, written to a file in one test and preloaded into the state in another.
Protocol Juniors() {
    Protocol protocol;
    protocol.protocolName = "Juniors";
    protocol.protocolDistance = 30.5f;
    protocol.playerCount = 3;
    protocol.playerNames[0] = "Ann";
    protocol.playerNames[1] = "Bo";
    protocol.playerNames[2] = "Cy";
    return protocol;
}

TEST(PerformDialogWidgets, RefusesOkUntilAProtocolIsLoaded) {
    TempDir dir;
    ScriptedPrompts prompts;
    ASSERT_TRUE(WriteProtocolFile(dir.File("juniors.zoradoru"), Juniors(), prompts));
    std::string otherMagic = EncodeProtocolFile(Juniors());
    // Altering the second byte of a valid encoding gives a file the loader turns away with
    // kIncompatibleProtocol.
    otherMagic[1] = 'X';
    test::WriteBytes(dir.File("broken.zoradoru"), otherMagic);
    AppState state;
    state.folders.programFolder = dir.path().string();
    ScriptedFileDialogs files;
    // Answers are consumed in order, one per Load click: nullopt cancels, then the altered file,
    // then the valid one.
    files.answers = {std::nullopt, dir.File("broken.zoradoru"), dir.File("juniors.zoradoru")};
    PlayersSetupDialog dialog(state.Protocols(), prompts, files);
    dialog.show();
    auto* name = Edit(dialog, "protocolName");
    auto* distance = Edit(dialog, "protocolDistance");
    auto* players = Edit(dialog, "playerCount");
    EXPECT_EQ(name->text(), QStringLiteral("no protocol loaded"));
    EXPECT_TRUE(name->isReadOnly());
    EXPECT_FALSE(distance->isEnabled());
    EXPECT_FALSE(players->isEnabled());

    // Before any protocol is loaded, OK is refused with a message and no field gets the focus.
    ClickOk(dialog);
    ExpectRefused(dialog, prompts, "No protocol loaded", nullptr);

    auto* load = Child<QPushButton>(dialog, "loadProtocol");
    QTest::mouseClick(load, Qt::LeftButton);  // cancelled
    QTest::mouseClick(load, Qt::LeftButton);  // another magic
    EXPECT_EQ(prompts.shown.back(), kIncompatibleProtocol);
    EXPECT_EQ(name->text(), QStringLiteral("no protocol loaded"));
    // A failed load leaves the player names marked invalid and the placeholder text in place.
    EXPECT_FALSE(state.store.playerNamesValid);

    QTest::mouseClick(load, Qt::LeftButton);
    EXPECT_EQ(name->text(), QStringLiteral("Juniors"));
    EXPECT_EQ(distance->text(), QStringLiteral("30.5"));
    EXPECT_EQ(players->text(), QStringLiteral("3"));
    // All three clicks asked for a file, and the last request was an open, not a save, with the
    // protocol filter and the program folder.
    ASSERT_EQ(files.asked.size(), 3u);
    const FileDialogRequest& request = files.asked.back().request;
    EXPECT_FALSE(files.asked.back().save);
    EXPECT_EQ(request.filter, "ZIZIV protocol Files (*.zoradoru)|*.zoradoru||");
    EXPECT_EQ(request.defaultExtension, ".zoradoru");
    EXPECT_EQ(request.initialFolder, state.folders.programFolder);

    ClickOk(dialog);
    ExpectAccepted(dialog);
    // Accepting copies the loaded protocol into the application's current protocol.
    EXPECT_EQ(state.currentProtocol.playerNames[2], "Cy");
}

TEST(PerformDialogWidgets, ShowsTheProtocolAlreadyLoaded) {
    AppState state;
    state.currentProtocol = Juniors();
    // With valid player names and a current protocol, the dialog fills its fields at construction,
    // without show() being called.
    state.store.playerNamesValid = true;
    ScriptedPrompts prompts;
    ScriptedFileDialogs files;
    PlayersSetupDialog dialog(state.Protocols(), prompts, files);
    EXPECT_EQ(Edit(dialog, "protocolName")->text(), QStringLiteral("Juniors"));
    EXPECT_EQ(Edit(dialog, "playerCount")->text(), QStringLiteral("3"));
}

TEST(SpecialShuttleDialogWidgets, OpensWithTheGivenNameAndTheLastValues) {
    ResultsStore store;
    store.specialShuttleSetup.shuttleCount = 4;
    store.specialShuttleSetup.distanceIa = 7.5f;
    store.specialShuttleSetup.distanceIIa = 15.0f;
    ASSERT_EQ(SetAthleteName(store.specialShuttleSetup, "Last One"), AthleteNameResult::kSet);
    ScriptedPrompts prompts;
    // The name field shows the name passed to the constructor, not the athlete name already stored
    // in the setup ("Last One").
    SpecialShuttleDialog dialog(store, "Kral Peter", prompts);
    EXPECT_EQ(Edit(dialog, "name")->text(), QStringLiteral("Kral Peter"));
    EXPECT_EQ(Edit(dialog, "shuttleCount")->text(), QStringLiteral("4"));
    EXPECT_EQ(Edit(dialog, "distanceI")->text(), QStringLiteral("7.5"));
    // 15.0f is shown as "15", with no trailing zero.
    EXPECT_EQ(Edit(dialog, "distanceII")->text(), QStringLiteral("15"));
}

TEST(SpecialShuttleDialogWidgets, TakesAtMost65TypedCharacters) {
    ResultsStore store;
    ScriptedPrompts prompts;
    SpecialShuttleDialog dialog(store, "", prompts);
    dialog.show();
    Type(Edit(dialog, "name"), QString(66, QLatin1Char('a')));
    EXPECT_EQ(Edit(dialog, "name")->text().size(), 65);
    ClickOk(dialog);
    ExpectAccepted(dialog);
    EXPECT_EQ(AthleteNameUtf8(store.specialShuttleSetup), std::string(65, 'a'));
    // Accepting also switches the test setup to the special shuttle start, and the second Ia
    // distance is copied from the first.
    EXPECT_EQ(store.setup.startConfig, kSpecialShuttle);
    EXPECT_EQ(store.specialShuttleSetup.distanceIb, store.specialShuttleSetup.distanceIa);
}

TEST(SpecialShuttleDialogWidgets, RefusesANameTheDataFileCannotHold) {
    ResultsStore store;
    const SpecialShuttleSetup before = store.specialShuttleSetup;
    ScriptedPrompts prompts;
    SpecialShuttleDialog dialog(store, "", prompts);
    dialog.show();
    // Ω has no Windows-1252 code, so the name cannot be stored in the data file.
    Type(Edit(dialog, "name"), QStringLiteral("Ωmega"));
    ClickOk(dialog);
    ExpectRefused(dialog, prompts,
                  "The name may hold only Western European (Windows-1252) characters.",
                  Edit(dialog, "name"));
    EXPECT_EQ(std::memcmp(&store.specialShuttleSetup, &before, sizeof before), 0);
    // After the refusal a fresh store still has the Microphone start; the start is switched only
    // by an accepted OK.
    EXPECT_EQ(store.setup.startConfig, kMicrophoneStart);
}

// Answers each dialog with the given action and records its title.
class ScriptedDialogRunner : public DialogRunner {
  public:
    // Records the title before the scripted action runs, then returns whatever result that action
    // left; an action that neither accepts nor rejects leaves the result as the dialog had it.
    int Run(QDialog& dialog) override {
        titles.push_back(dialog.windowTitle());
        action(dialog);
        return dialog.result();
    }
    std::function<void(QDialog&)> action;
    QStringList titles;
};

TEST(QtSetupDialogs, RunsEachDialogThroughTheRunnerAndReportsCancel) {
    ScriptedPrompts prompts;
    ScriptedFileDialogs files;
    ScriptedDialogRunner runner;
    // Types 7 into every field and then cancels, to show that a cancel throws away what was typed.
    runner.action = [](QDialog& dialog) {
        for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
            Type(edit, QStringLiteral("7"));
        }
        dialog.reject();
    };
    const UiPorts ports{&prompts, &files, &runner, nullptr};
    QWidget* parent = nullptr;
    // The lambda supplies the name the special shuttle dialog opens with, which is read back at
    // the end of the test.
    QtSetupDialogs dialogs(parent, ports, [] { return std::string("Kral Peter"); });
    AppState state;
    EXPECT_FALSE(dialogs.ShowSplitDialog(state.store));
    EXPECT_FALSE(dialogs.ShowShuttleDialog(state.store));
    EXPECT_FALSE(dialogs.ShowPerformDialog(state.Protocols()));
    EXPECT_FALSE(dialogs.ShowSpecialShuttleDialog(state.store));
    const AppState untouched;
    // Both setups match a fresh state byte for byte, so none of the four cancelled dialogs wrote
    // anything.
    EXPECT_EQ(std::memcmp(&state.store.setup, &untouched.store.setup, sizeof(TestSetup)), 0);
    EXPECT_EQ(std::memcmp(&state.store.specialShuttleSetup, &untouched.store.specialShuttleSetup,
                          sizeof(SpecialShuttleSetup)),
              0);
    // One title for each dialog, in call order, showing each ran through the runner.
    EXPECT_EQ(runner.titles,
              (QStringList{"Split options", "Shuttle options", "Perform", "Shuttle (Zivedi)"}));

    runner.action = [](QDialog& dialog) {
        Type(Edit(dialog, "distance1"), QStringLiteral("20"));
        Type(Edit(dialog, "distance2"), QStringLiteral("10"));
        dialog.accept();
    };
    EXPECT_TRUE(dialogs.ShowSplitDialog(state.store));
    EXPECT_EQ(state.store.setup.splitDistance[0], 20.0f);
    EXPECT_EQ(state.store.setup.splitDistance[1], 10.0f);
    // No prompt was shown, so the 20 and 10 passed validation on the first OK.
    EXPECT_TRUE(prompts.shown.empty());

    QString shownName;
    runner.action = [&shownName](QDialog& dialog) {
        shownName = Edit(dialog, "name")->text();
        dialog.reject();
    };
    EXPECT_FALSE(dialogs.ShowSpecialShuttleDialog(state.store));
    EXPECT_EQ(shownName, QStringLiteral("Kral Peter"));
}

}  // namespace
}  // namespace kd
