// The real main window driven as a user drives it: menu items, shortcuts and
// keys, with every question and file dialog answered from a script, and a
// simulated unit that plays a short sprint or a replayed recording.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/widgets/application.h"
#include "app/widgets/main_view.h"
#include "app/widgets/main_window.h"
#include "datafiles/standard_data_file.h"
#include "link/timing_decoder.h"
#include "register/subject_fields_of_record.h"
#include "reports/sprint_profile_report.h"
#include "support/recording_register.h"
#include "support/scripted_ui.h"
#include "support/status_stream.h"
#include "support/temp_dir.h"
#include "window_fixture.h"

namespace kd {
namespace {

namespace fs = std::filesystem;
using test::DialogStep;

using test::kSprint;
// The same start, but the athlete never reaches the third gate.
constexpr const char* kSprintCutShort = "300 microphone 20\n2150 photocell 30\n";
// Well past the built-in unit's beams, which a runner interrupts for 30 ms.
constexpr int kLeftTheGateMs = 300;

// Adds to the window fixture a way to choose a subject through the register, and readers for the
// status bar and the report.
class WindowRunTest : public test::WindowFixture {
  protected:
    // Kral Peter, male, 182 cm, 75 kg, chosen in the register through Subject Info.
    fs::path ChooseSubject() {
        // The folder sits under the temporary DATA folder. It is handed to the recording register
        // together with the record, the description later saved as the subject's name, and a
        // confirmed dialog, and then Subject Info is triggered. The caller saves into the returned
        // folder.
        const fs::path folder = dir.path() / "DATA" / "Kral_Peter";
        fs::create_directories(folder);
        subjects->subject = {"Kral Peter", 1, "2004-05-10", 182, 75, "", "", ""};
        subjects->description = "Kral Peter (2004)";
        subjects->subjectFolder = folder.string();
        subjects->confirmDialog = true;
        frame->Action(CommandId::kSubjectInfo)->trigger();
        return folder;
    }

    std::string StatusText() const { return frame->statusBar()->currentMessage().toStdString(); }

    // Reads a cell straight from the report model behind the views, as text with its padding.
    std::string Cell(int row, int column) const {
        return std::string(app->State().report.Cell(row, column));
    }
};

TEST_F(WindowRunTest, AScenarioThatCannotBeReadIsReportedInAMessageBox) {
    // An event kind that the scenario reader does not know stops the start with one message box
    // that carries the stop icon.
    Start("300 trumpet 20\n");

    ASSERT_EQ(ui.prompts.shown.size(), 1u);
    // rfind with position 0 is a starts-with test on the message.
    EXPECT_EQ(ui.prompts.shown[0].rfind("No timing unit: ", 0), 0u) << ui.prompts.shown[0];
    EXPECT_EQ(ui.prompts.icons, std::vector<MessageIcon>{MessageIcon::kStop});
}

TEST_F(WindowRunTest, SplitTestThenDigitalExportGraphPreviewPdfSaveAndOpen) {
    Start(kSprint);
    StartSplitTest();
    // While measuring, opening a file and starting another test are disabled.
    ASSERT_FALSE(app->State().store.measurementIdle);
    EXPECT_FALSE(frame->Action(CommandId::kFileOpen)->isEnabled());
    EXPECT_FALSE(frame->Action(CommandId::kShuttleTest)->isEnabled());

    ASSERT_TRUE(WaitUntilIdle(15000));
    // The whole run ends with one END of TEST message and three report rows.
    EXPECT_EQ(ui.prompts.shown, (std::vector<std::string>{"END of TEST"}));
    EXPECT_TRUE(frame->Action(CommandId::kDigital)->isEnabled());
    EXPECT_EQ(app->State().report.RowCount(), 3);
    EXPECT_EQ(Cell(0, 2), "   1.844");  // the microphone start is 6 ticks early

    // Digital from the toolbar puts up the export bar.
    frame->MainToolBar()->widgetForAction(frame->Action(CommandId::kDigital))->setFocus();
    frame->Action(CommandId::kDigital)->trigger();
    EXPECT_EQ(app->State().viewMode, ViewMode::kDigital);
    ASSERT_NE(frame->CurrentDialogBar(), nullptr);
    // The bar's buttons are found by their object names.
    EXPECT_NE(frame->CurrentDialogBar()->findChild<QPushButton*>("barButton1043"), nullptr);

    // The bar's Export xml writes the spreadsheet and hands it to the desktop.
    QTest::mouseClick(frame->CurrentDialogBar()->findChild<QPushButton*>("barButton1043"),
                      Qt::LeftButton);
    // With nothing saved yet, the export goes to the DATA folder inside the program folder under a
    // default name, and it is handed once to the file opener.
    ASSERT_EQ(ui.fileOpener.opened.size(), 1u);
    const fs::path xml = programFolder / "DATA" / "noname.xml";
    EXPECT_TRUE(fs::is_regular_file(xml));
    EXPECT_EQ(StatusText(), "Exported to " + xml.string());

    // The graph, its preview and its PDF.
    frame->Action(CommandId::kGraph)->trigger();
    EXPECT_EQ(app->State().viewMode, ViewMode::kGraph);
    // The scripted Ok closes the preview dialog.
    ui.dialogs.steps = {DialogStep::Ok()};
    frame->Action(CommandId::kPrintPreview)->trigger();
    EXPECT_EQ(ui.dialogs.titles.back(), "Print Preview");
    const fs::path pdf = dir.path() / "graph.pdf";
    ui.fileDialogs.answers = {pdf.string()};
    frame->Action(CommandId::kExportPdf)->trigger();
    // A size over 1000 bytes shows that the graph was written, and the status bar names the file.
    EXPECT_GT(fs::file_size(pdf), 1000u);
    EXPECT_EQ(StatusText(), "Exported to " + pdf.string());
    const fs::path csv = dir.path() / "graph.csv";
    ui.fileDialogs.answers = {csv.string()};
    frame->Action(CommandId::kExportCsv)->trigger();
    EXPECT_EQ(StatusText(), "Exported to " + csv.string());

    // Ctrl+S saves, with the extension appended.
    const fs::path saved = programFolder / "DATA" / "sprint";
    // The file dialog answers with a name that has no extension.
    ui.fileDialogs.answers = {saved.string()};
    QTest::keyClick(frame, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(fs::is_regular_file(saved.string() + ".gate"));
    EXPECT_TRUE(app->State().store.dataSaved);
    EXPECT_EQ(StatusText(), "Saved to " + saved.string() + ".gate");
    EXPECT_TRUE(frame->windowTitle().startsWith("sprint.gate - "));

    // Ctrl+O opens it again and shows its digital report at once.
    ui.fileDialogs.answers = {saved.string() + ".gate"};
    // Opening goes straight to the digital report; row 2, column 5 holds the third gate's running
    // time, 1.844 + 1.200 + 1.150 = 4.194 s.
    QTest::keyClick(frame, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(app->State().viewMode, ViewMode::kDigital);
    EXPECT_EQ(app->State().currentDataPath, saved.string() + ".gate");
    EXPECT_EQ(Cell(2, 5), "   4.194");
    // Saving and reopening added no message beyond the END of TEST of the run.
    EXPECT_EQ(ui.prompts.shown.size(), 1u);
}

TEST_F(WindowRunTest, TheChosenSubjectIsSavedWithTheSprint) {
    // The second argument marks the register as in use, so the chosen subject is taken into the
    // saved file.
    Start(kSprint, true);
    const fs::path folder = ChooseSubject();

    StartSplitTest();
    ASSERT_TRUE(WaitUntilIdle(15000));
    ui.fileDialogs.answers = {(folder / "sprint").string()};
    QTest::keyClick(frame, Qt::Key_S, Qt::ControlModifier);

    StandardData saved;
    ASSERT_EQ(ParseStandardData(test::ReadBytes((folder / "sprint.gate").string()), saved),
              ReadOutcome::kOk);
    // The saved name is the register's description, not the record's name, and the age is computed
    // from the birth date at the run's start time.
    EXPECT_EQ(saved.subject.subjectName, "Kral Peter (2004)");
    EXPECT_EQ(saved.subject.subjectSex, 1);
    EXPECT_GE(saved.subject.subjectAge, 22);
    EXPECT_EQ(saved.subject.subjectAge, AgeOnTestDay("2004-05-10", saved.startTime));
    EXPECT_EQ(saved.subject.subjectHeight, 182);
    EXPECT_EQ(saved.subject.subjectWeight, 75);
}

TEST_F(WindowRunTest, AReplayedSprintIsSavedWithItsSubjectAndReopenedGivesTheForceProfile) {
    // A recorded 40 m sprint: the microphone, then gates at 10, 20, 30 and 40 m.
    test::StatusStream stream;
    // Between 200 idle bytes at each end, the microphone bit starts the run and four photocell
    // events follow.
    stream.Repeat(0x00, 200).Then(kMicrophoneBit);
    for (const int ticks : {1906, 1200, 1100, 1000}) {
        stream.EventAfter(ticks, kPhotocellBit);
    }
    stream.Repeat(0x00, 200);
    const fs::path recording = dir.path() / "sprint-40m.stream";
    test::WriteBytes(recording.string(), {stream.Bytes().begin(), stream.Bytes().end()});
    // The replay unit plays the recorded bytes in place of the simulator.
    StartWithUnit("replay:" + recording.string(), true);
    const fs::path folder = ChooseSubject();

    StartSplitTest({"10", "10", "10", "10"});
    ASSERT_TRUE(WaitUntilIdle(20000));
    ui.fileDialogs.answers = {(folder / "sprint").string()};
    frame->Action(CommandId::kSave)->trigger();

    const fs::path file = folder / "sprint.gate";
    EXPECT_TRUE(frame->windowTitle().startsWith("sprint.gate - "))
        << frame->windowTitle().toStdString();
    EXPECT_TRUE(frame->windowTitle().endsWith("Tarvenic - Kelvo_Davod"));
    StandardData saved;
    ASSERT_EQ(ParseStandardData(test::ReadBytes(file.string()), saved), ReadOutcome::kOk);
    EXPECT_EQ(saved.timeCount, 4);
    // The first split is saved as 1900 ticks, although the stream has 1906 ticks between the
    // microphone and the first gate; the next three splits keep their recorded counts.
    EXPECT_EQ(std::vector<int32_t>(saved.segmentTicks.begin(), saved.segmentTicks.begin() + 4),
              (std::vector<int32_t>{1900, 1200, 1100, 1000}));
    EXPECT_EQ(saved.subject.subjectSex, 1);
    EXPECT_EQ(saved.subject.subjectAge, AgeOnTestDay("2004-05-10", saved.startTime));
    EXPECT_EQ(saved.subject.subjectHeight, 182);
    EXPECT_EQ(saved.subject.subjectWeight, 75);

    // Opened again, the file's own body carries the force-velocity part.
    subjects->loadAnswer = LoadSource::kSubjectFolder;
    ui.fileDialogs.answers = {file.string()};
    frame->Action(CommandId::kFileOpen)->trigger();
    EXPECT_EQ(app->State().viewMode, ViewMode::kDigital);
    frame->Action(CommandId::kSprintProfile)->trigger();
    EXPECT_EQ(app->State().viewMode, ViewMode::kSprintProfile);
    // The shown profile must carry a fit, or its error is printed, and a force-velocity part with
    // a positive maximum force, or its note is printed.
    const SprintProfileResult shown = CurrentSprintProfile(app->State().Reports());
    ASSERT_TRUE(shown.profile) << shown.error;
    ASSERT_TRUE(shown.profile->forceVelocity) << shown.profile->forceVelocityNote;
    EXPECT_GT(shown.profile->forceVelocity->maxForce, 0.0);
    // Over the whole flow, the only message is the END of TEST of the run.
    EXPECT_EQ(ui.prompts.shown, (std::vector<std::string>{"END of TEST"}));
}

TEST_F(WindowRunTest, TheDigitalReportBetweenSpecialShuttlesKeepsTheRunBarForTheNextShuttle) {
    // The built-in simulator needs no scenario file.
    StartWithUnit("simulator");
    // Short events keep the built-in shuttles quick.
    app->State().store.refractoryTicks = 100;
    // The dialog asks for three shuttles of 0.5 m each way for the named athlete.
    ui.dialogs.steps = {DialogStep::Ok(
        {{"name", "Ann"}, {"shuttleCount", "3"}, {"distanceI", "0.5"}, {"distanceII", "0.5"}})};
    frame->Action(CommandId::kSpecialShuttleTest)->trigger();
    ASSERT_EQ(app->State().viewMode, ViewMode::kSpecialShuttleLive);
    ASSERT_TRUE(WaitUntilIdle(20000));
    // After the shuttles, the run bar is up.
    ASSERT_EQ(frame->DialogBarTemplate(), kRunBarTemplate);

    frame->Action(CommandId::kDigital)->trigger();
    EXPECT_EQ(app->State().viewMode, ViewMode::kDigital);
    // Switching to the digital report keeps the run bar and leaves the link busy, so the next
    // shuttle can start from the bar.
    EXPECT_EQ(Cell(1, 1), " Total time:");
    EXPECT_EQ(frame->DialogBarTemplate(), kRunBarTemplate);
    EXPECT_TRUE(app->Link().LinkBusy());

    // Bar buttons are named barButton followed by their command id.
    auto* start = frame->CurrentDialogBar()->findChild<QPushButton*>(
        QStringLiteral("barButton%1").arg(static_cast<int>(CommandId::kBarStart)));
    ASSERT_NE(start, nullptr);
    // The coach presses Start once the athlete has left the gate: pressed while
    // the last beam is still held, the decoder would start on that beam.
    QTest::qWait(kLeftTheGateMs);
    QTest::mouseClick(start, Qt::LeftButton);
    // Start returns to the live view with two rows, the first naming the athlete.
    EXPECT_EQ(app->State().viewMode, ViewMode::kSpecialShuttleLive);
    EXPECT_EQ(app->State().report.RowCount(), 2);
    EXPECT_EQ(Cell(0, 0), "Ann");
    ASSERT_TRUE(WaitUntilIdle(20000));
    // The second shuttle fills row 1, cell 9 included, without showing any message.
    EXPECT_EQ(app->State().store.shuttleRow.load(), 1);
    EXPECT_NE(Cell(1, 9), "");
    EXPECT_EQ(frame->DialogBarTemplate(), kRunBarTemplate);
    EXPECT_TRUE(ui.prompts.shown.empty());
}

TEST_F(WindowRunTest, EscapeEndsAnIncompleteRunAndKeepsTheTimesMeasured) {
    // The unit sends the start and one gate only, so the run waits for gates that never come.
    Start(kSprintCutShort);
    StartSplitTest();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->State().store.timeCount.load() == 1; }, 10000));
    QTest::qWait(200);

    // Escape on the view ends the run within two seconds.
    QTest::keyClick(app->View(), Qt::Key_Escape);
    ASSERT_TRUE(WaitUntilIdle(2000));

    // The abort message comes first, then the usual END of TEST.
    EXPECT_EQ(ui.prompts.shown, (std::vector<std::string>{
                                    "End of TEST - ESC or ERROR in communication", "END of TEST"}));
    // The one measured time stays in the store and in the report, and opening files is enabled
    // again.
    EXPECT_EQ(app->State().store.timeCount.load(), 1);
    EXPECT_EQ(app->State().report.RowCount(), 1);
    EXPECT_TRUE(frame->Action(CommandId::kFileOpen)->isEnabled());
}

}  // namespace
}  // namespace kd
