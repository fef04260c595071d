/*
 * Tests the main window through the fixture's started app. Each test scripts the dialog, prompt
 * and file-dialog answers in ui before the command that needs them. It then sends commands through
 * the router and checks the app state, the calls the subject register recorded, and files in the
 * program folder. Start always uses the simulator unit.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/configuration_file.h"
#include "app/recovery_file.h"
#include "app/widgets/main_view.h"
#include "datafiles/protocol_file.h"
#include "datafiles/standard_data_file.h"
#include "reports/widgets/report_list_view.h"
#include "support/command_id_printing.h"
#include "support/qt_printing.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "window_fixture.h"

namespace kd {
namespace {

namespace fs = std::filesystem;
using test::DialogStep;
using test::ReadBytes;
using Lines = std::vector<std::string>;

class AppWindowTest : public test::WindowFixture {
  protected:
    // registerInUse chooses whether subjects come from the register. commandLine is passed as the
    // app's command line: in the first test, an athlete folder name followed by a file name.
    void Start(bool registerInUse = true, const std::string& commandLine = "") {
        StartWithUnit("simulator", registerInUse, commandLine);
    }
    // Returns the router's answer, which is false for a command that is disabled.
    bool Send(CommandId id) { return app->Router().Send(id); }
};

// The command line's first word selects its folder under DATA in the register, and the second is
// kept as the file name.
TEST_F(AppWindowTest, StartsTheWindowAndWritesTheConfigurationOnExit) {
    Start(true, "Doe_Jane sprint.gate");

    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->windowTitle(), "Tarvenic - Kelvo_Davod");
    EXPECT_TRUE(frame->findChild<QLabel*>("unitLabel")->text().startsWith("Simulated"));
    // The register is opened on DATA before the command line's folder is selected in it.
    EXPECT_EQ(subjects->calls,
              (Lines{"Open " + (dir.path() / "DATA").string() + " ZIZIV",
                     "SelectByDataFolder " + (dir.path() / "DATA" / "Doe_Jane").string()}));
    EXPECT_EQ(app->State().commandLineFileName, "sprint.gate");
    EXPECT_TRUE(fs::is_directory(programFolder / "DATA"));
    EXPECT_TRUE(ui.prompts.shown.empty());

    EXPECT_TRUE(Send(CommandId::kAppExit));
    // Exit writes the configuration file at its fixed size.
    EXPECT_EQ(ReadBytes((programFolder / "default.verured").string()).size(), kConfigFileSize);
}

// A recovery copy left in DATA is offered before anything else. Restoring it loads its single 10 m
// time and switches to the digital view. It also enables Save, because the data are not saved.
TEST_F(AppWindowTest, ACrashCopyIsOfferedAtStartAndClosingAsksBeforeItGoes) {
    StandardData left;
    left.timeCount = 1;
    left.segmentTicks[0] = 1850;
    left.segmentDistance[0] = 10.0f;
    fs::create_directories(programFolder / "DATA");
    const std::string copy =
        RecoveryPath((programFolder / "DATA").string(), DataFileKind::kStandard);
    test::WriteBytes(copy, EncodeStandardData(left));
    // The answer to the restore question: yes.
    ui.prompts.answers = {true};
    Start(false);
    ASSERT_EQ(ui.prompts.shown.size(), 1u);
    EXPECT_TRUE(ui.prompts.shown[0].starts_with("Restore the unsaved results of "));
    EXPECT_EQ(app->State().store.segmentTicks[0], 1850);
    EXPECT_EQ(app->State().viewMode, ViewMode::kDigital);
    EXPECT_TRUE(frame->Action(CommandId::kSave)->isEnabled());

    // The close button and Exit ask alike; Cancel keeps the window and the copy.
    ui.prompts.choices = {Reply::kCancel};
    // Closing the window asks the same question as Exit, and Cancel keeps the window open.
    frame->close();
    EXPECT_TRUE(frame->isVisible());
    ui.prompts.choices = {Reply::kCancel};
    EXPECT_TRUE(Send(CommandId::kAppExit));
    EXPECT_TRUE(frame->isVisible());
    // The settings do not wait for the exit: each command leaves them on disk.
    EXPECT_TRUE(fs::exists(programFolder / "default.verured"));
    EXPECT_TRUE(fs::exists(copy));

    // No closes without saving, and the recovery copy goes with it.
    ui.prompts.choices = {Reply::kNo};
    EXPECT_TRUE(Send(CommandId::kAppExit));
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(fs::exists(programFolder / "default.verured"));
    EXPECT_FALSE(fs::exists(copy));
    // The restore question, two cancelled closing questions and the closing question answered No.
    EXPECT_EQ(ui.prompts.shown.size(), 4u);
}

// The report list starts at its report's place, then grows with the view while keeping its
// margins.
TEST_F(AppWindowTest, TheReportListGrowsWithTheWindowFromItsPlace) {
    StandardData left;
    left.timeCount = 1;
    left.segmentTicks[0] = 1850;
    left.segmentDistance[0] = 10.0f;
    fs::create_directories(programFolder / "DATA");
    test::WriteBytes(RecoveryPath((programFolder / "DATA").string(), DataFileKind::kStandard),
                     EncodeStandardData(left));
    ui.prompts.answers = {true};
    Start(false);
    const ReportListView* list = app->View()->List();
    ASSERT_EQ(app->State().viewMode, ViewMode::kDigital);
    // The digital report's place is (10, 70) and 700 x 390; the list keeps a
    // margin of 10 to the view's right and bottom edges.
    const auto placed = [&](int y, int width, int height) {
        // The expected rectangle keeps x at 10. Width and height are the report's own, or as far
        // as the margins allow when that is larger. For example, a view 1500 wide gives a width of
        // 1480.
        const QRect view = app->View()->rect();
        return QRect(10, y, std::max(width, view.width() - 20),
                     std::max(height, view.height() - y - 10));
    };
    EXPECT_EQ(list->geometry(), placed(70, 700, 390));

    frame->resize(1600, 1000);
    // Lets the resize reach the view's layout before the geometry is read.
    QCoreApplication::processEvents();
    ASSERT_GT(app->View()->width(), 1500);
    EXPECT_EQ(list->geometry(), placed(70, 700, 390));
    EXPECT_GT(list->height(), 800);

    // A report chosen in the large window takes its room at once.
    ASSERT_TRUE(Send(CommandId::kGraph));
    EXPECT_EQ(list->geometry(), placed(260, 720, 190));
}

TEST_F(AppWindowTest, TheSubjectAndTheProtocolComeBackAfterARestart) {
    Protocol team;
    team.protocolName = "Team";
    team.protocolDistance = 30.0f;
    const std::string protocolFile = dir.File("team.zoradoru");
    ASSERT_TRUE(WriteProtocolFile(protocolFile, team, ui.prompts));
    const std::string subjectFolder = (dir.path() / "DATA" / "Doe_Jane").string();
    Start();
    // The register now reports a valid selection, so opening the protocol and exiting save both
    // for the next start.
    subjects->valid = true;
    subjects->subjectFolder = subjectFolder;
    ui.fileDialogs.answers = {protocolFile};
    ASSERT_TRUE(Send(CommandId::kOpenProtocol));
    ASSERT_TRUE(Send(CommandId::kAppExit));

    // Destroying the app and starting again makes the second Start read back what the exit wrote.
    app.reset();
    Start();

    EXPECT_EQ(subjects->calls.back(), "SelectByDataFolder " + subjectFolder);
    EXPECT_EQ(app->State().currentProtocol.protocolName, "Team");
    EXPECT_TRUE(app->State().store.playerNamesValid);
    EXPECT_TRUE(ui.prompts.shown.empty());
}

// An out-of-range field makes the dialog show a message and run again. The second pass changes
// only the refractory field, yet the sensitivity from the first pass is kept.
TEST_F(AppWindowTest, SetupRunsTheConfigurationDialogUntilItsFieldsAreGood) {
    Start();
    ui.dialogs.steps = {
        DialogStep::Ok({{"sensitivityBar", 4}, {"refractoryEdit", "10001"}}),
        DialogStep::Ok({{"refractoryEdit", "900"}}),
    };
    ASSERT_TRUE(Send(CommandId::kCommSetup));

    EXPECT_EQ(ui.dialogs.titles, Lines{"Configuration"});
    EXPECT_EQ(ui.prompts.shown, Lines{"Please enter an integer between 0 and 10000."});
    EXPECT_EQ(app->State().store.sensitivity, 4);
    EXPECT_EQ(app->State().store.refractoryTicks, 900);
    // The link is not left busy after the dialog closes.
    EXPECT_FALSE(app->Link().LinkBusy());
}

// Without the register, the subject dialog edits the fields itself. An age of 131 is refused, and
// the next pass corrects it.
TEST_F(AppWindowTest, SubjectInfoEditsTheFieldsWhenTheRegisterIsNotInUse) {
    Start(false);
    ui.dialogs.steps = {
        DialogStep::Ok({{"name", "Eva Novak"}, {"age", "131"}, {"male", true}}),
        DialogStep::Ok({{"age", "31"}}),
    };
    ASSERT_TRUE(Send(CommandId::kSubjectInfo));

    EXPECT_EQ(ui.dialogs.titles, Lines{"Subject dialog"});
    EXPECT_EQ(ui.prompts.shown, Lines{"Please enter an integer between 0 and 130."});
    EXPECT_EQ(app->State().subject.subjectName, "Eva Novak");
    EXPECT_EQ(app->State().subject.subjectAge, 31);
    // The male box gives subjectSex 1.
    EXPECT_EQ(app->State().subject.subjectSex, 1);
    EXPECT_TRUE(subjects->calls.empty());
}

// With the register in use, no dialog is shown, and the name is taken from the register only when
// it is confirmed and the data are unsaved.
TEST_F(AppWindowTest, SubjectInfoLabelsUnsavedDataOnlyWhenConfirmed) {
    Start();
    app->State().subject.subjectName = "Before";
    subjects->description = "Doe Jane (1990)";
    // Not confirmed: the name stays.
    ASSERT_TRUE(Send(CommandId::kSubjectInfo));
    EXPECT_EQ(app->State().subject.subjectName, "Before");

    subjects->confirmDialog = true;
    ASSERT_TRUE(Send(CommandId::kSubjectInfo));
    EXPECT_EQ(app->State().subject.subjectName, "Before");  // saved data keep their subject

    app->State().store.dataSaved = false;
    ASSERT_TRUE(Send(CommandId::kSubjectInfo));
    EXPECT_EQ(app->State().subject.subjectName, "Doe Jane (1990)");
    EXPECT_TRUE(ui.dialogs.titles.empty());
}

TEST_F(AppWindowTest, AboutShowsItsBox) {
    Start();
    ui.dialogs.steps = {DialogStep::Ok()};
    ASSERT_TRUE(Send(CommandId::kAppAbout));
    EXPECT_EQ(ui.dialogs.titles, Lines{"About Kelvo_Davod"});
}

TEST_F(AppWindowTest, SetupAndSubjectInfoAreDisabledWhileAMeasurementRuns) {
    Start();
    app->State().store.measurementIdle = false;
    // Recomputes the actions' enabled state from the store that was changed by hand.
    frame->UpdateCommandStates();

    for (const CommandId id : {CommandId::kCommSetup, CommandId::kSubjectInfo}) {
        EXPECT_FALSE(frame->Action(id)->isEnabled()) << id;
        EXPECT_FALSE(Send(id)) << id;
    }
    EXPECT_TRUE(frame->Action(CommandId::kAppAbout)->isEnabled());
    EXPECT_TRUE(ui.dialogs.titles.empty());
}

}  // namespace
}  // namespace kd
