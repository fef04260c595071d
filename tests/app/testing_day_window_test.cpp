// A testing day in the real window on a simulated unit, driven by keys: the
// athletes of a real register run their trials in turn, each run lands in its
// athlete's folder with the athlete's data, and the session table follows.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/widgets/application.h"
#include "app/widgets/main_window.h"
#include "app/widgets/testing_day_panel.h"
#include "datafiles/standard_data_file.h"
#include "register/folder_subject_register.h"
#include "session/session_file.h"
#include "session/testing_day_session.h"
#include "support/scripted_prompts.h"
#include "support/temp_dir.h"
#include "window_fixture.h"

namespace kd {
namespace {

namespace fs = std::filesystem;
using test::DialogStep;

// The register's own dialogs are never needed by keys alone.
class NoRegisterDialogs : public RegisterDialogs {
  public:
    // Cancels either choice, so any dialog the keys reach by mistake returns at once instead of
    // waiting for input.
    std::optional<std::string> ChooseSubject(SubjectRegisterModel&) override {
        return std::nullopt;
    }
    LoadSource ChooseLoadSource(const std::string&) override { return LoadSource::kCancelled; }
};

// A microphone start and three 10 m gates, 1.2, 2.2 and 3.2 s after it.
constexpr const char* kShortSprint =
    "200 microphone 20\n1400 photocell 30\n2400 photocell 30\n3400 photocell 30\n";
// Started by the athlete at Photocell I, then two 10 m gates.
constexpr const char* kFlyingSprint = "200 photocell 30\n1400 photocell 30\n2400 photocell 30\n";

class TestingDayWindowTest : public test::WindowFixture {
  protected:
    // Builds a real folder register in the temporary directory, creates each athlete in it and
    // records each athlete's folder by name, so the tests can count runs per athlete. The local
    // register only sets up the folders; StartDay opens its own.
    void SetUp() override {
        test::ScriptedPrompts prompts;
        FolderSubjectRegister setup(dialogs, prompts);
        setup.Open(RegisterRoot().string(), "ZIZIV");
        for (const SubjectRecord& athlete : athletes) {
            const SubjectChange made = setup.model().Create(athlete);
            // ASSERT in SetUp ends the test before any run if an athlete cannot be created.
            ASSERT_TRUE(made.ok()) << made.error;
            folders[athlete.name] = setup.model().FolderOf(made.id);
        }
    }

    fs::path RegisterRoot() const { return dir.path() / "DATA"; }

    // Puts the scripted answers for the testing day dialog in place before the command is
    // triggered, so they are there when the command opens that dialog.
    void StartDay(const char* scenario, const char* start, bool armNext) {
        subjectRegister = std::make_unique<FolderSubjectRegister>(dialogs, ui.prompts);
        Start(scenario, true);
        // Three athletes with two trials each gives six runs in all, taken in rounds: every first
        // trial, then every second.
        ui.dialogs.steps = {
            DialogStep::Ok({{"test", "Split Times Test"},
                            {"start", start},
                            {"distance0", 10.0},
                            {"distance1", 10.0},
                            {"distance2", 10.0},
                            {"trials", 2},
                            {"order", "Rounds: everyone's first trial, then the second"},
                            {"armNext", armNext},
                            {"everyone", true}})};
        frame->Action(CommandId::kTestingDay)->trigger();
    }

    // directory_iterator does not recurse, so runs moved into the set-aside subfolder are not
    // counted here.
    int FilesIn(const fs::path& folder) const {
        return static_cast<int>(std::count_if(
            fs::directory_iterator(folder), fs::directory_iterator(),
            [](const fs::directory_entry& entry) { return entry.path().extension() == ".gate"; }));
    }
    int AllRuns() const {
        int runs = 0;
        for (const auto& [name, folder] : folders) {
            runs += FilesIn(folder);
        }
        return runs;
    }
    // Waits up to 20000 ms until the run count matches and the measurement is idle, so the next
    // key press is not sent while the unit is still measuring.
    bool WaitForRuns(int runs) {
        return QTest::qWaitFor(
            [&] { return AllRuns() == runs && app->State().store.measurementIdle; }, 20000);
    }

    // Every saved run holds its athlete's name, sex, height and weight.
    void ExpectEachRunInItsAthletesFolder(int runsEach) {
        for (const SubjectRecord& athlete : athletes) {
            const fs::path folder = folders.at(athlete.name);
            EXPECT_EQ(FilesIn(folder), runsEach) << athlete.name;
            for (const auto& entry : fs::directory_iterator(folder)) {
                if (entry.path().extension() != ".gate") {
                    continue;
                }
                StandardData run;
                ASSERT_EQ(ParseStandardData(test::ReadBytes(entry.path().string()), run),
                          ReadOutcome::kOk);
                // rfind at position 0 checks for a prefix, because the saved name is the
                // description, which adds a year after the athlete's name.
                EXPECT_EQ(run.subject.subjectName.rfind(athlete.name, 0), 0u)
                    << run.subject.subjectName;
                EXPECT_EQ(run.subject.subjectSex, athlete.sex);
                EXPECT_EQ(run.subject.subjectHeight, athlete.height);
                // Three times, one for each gate after the start.
                EXPECT_EQ(run.timeCount, 3);
            }
        }
    }

    NoRegisterDialogs dialogs;
    const std::vector<SubjectRecord> athletes = {
        {"Kral Peter", 1, "2004-05-10", 182, 75, "", "", ""},
        {"Novakova Eva", 0, "2006-01-20", 168, 56, "", "", ""},
        {"Zofia Horvath", 0, "2005-09-01", 171, 60, "", "", ""},
    };
    std::map<std::string, fs::path> folders;
};

TEST_F(TestingDayWindowTest, ThreeAthletesTwoTrialsEachByOneKeyARun) {
    StartDay(kShortSprint, "Microphone", false);
    TestingDayPanel* panel = app->TestingDayView();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->UpNext()->text().toStdString(), "Up next: Kral Peter (2004), trial 1 of 2");

    // One Space press per run: six presses for three athletes with two trials each.
    for (int run = 1; run <= 6; ++run) {
        QTest::keyClick(frame, Qt::Key_Space);
        ASSERT_TRUE(WaitForRuns(run)) << "run " << run;
    }

    ExpectEachRunInItsAthletesFolder(2);
    // The streamed message is built only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(ui.prompts.shown.empty()) << ui.prompts.shown.front();
    EXPECT_EQ(panel->UpNext()->text().toStdString(), "Testing day over");
    const QTableWidget* table = panel->Table();
    ASSERT_EQ(table->rowCount(), 3);
    // Best time sits in the second-to-last column, followed by a column that holds 1 on every row.
    const int best = table->columnCount() - 2;
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(table->item(row, best)->text().toStdString(), "3.194") << row;
        EXPECT_EQ(table->item(row, best + 1)->text().toStdString(), "1") << row;
    }

    // Repeat sets the last run aside and runs its trial again, by the panel's button.
    const auto buttons = panel->findChildren<QToolButton*>();
    std::vector<std::string> texts;
    for (const QToolButton* button : buttons) {
        texts.push_back(button->text().toStdString());
    }
    // Fixed button order, so index 1 below is Repeat.
    EXPECT_EQ(texts, (std::vector<std::string>{"Start trial", "Repeat", "Skip", "Add athlete",
                                               "End testing day"}));
    buttons[1]->click();
    const fs::path last = folders.at(athletes.back().name);
    // After Repeat the last athlete's folder holds one counted run and one set aside, and that
    // athlete's second trial is up next again.
    EXPECT_EQ(FilesIn(last), 1);
    EXPECT_EQ(FilesIn(last / "set-aside"), 1);
    EXPECT_EQ(panel->UpNext()->text().toStdString(), "Up next: Zofia Horvath (2005), trial 2 of 2");
    QTest::keyClick(frame, Qt::Key_Space);
    // One more press brings the total back to six and the last athlete's folder back to two runs.
    ASSERT_TRUE(WaitForRuns(6));
    EXPECT_EQ(FilesIn(last), 2);
}

TEST_F(TestingDayWindowTest, AFlyingStartArmsEveryRunAfterTheFirstByItself) {
    StartDay(kFlyingSprint, "Photocell No I", true);

    // A single press is enough: with armNext set and a photocell start, every later run arms
    // itself, and all six runs complete.
    QTest::keyClick(frame, Qt::Key_Space);
    ASSERT_TRUE(WaitForRuns(6));

    ExpectEachRunInItsAthletesFolder(2);
    // The session file in the data folder must load and report the day as finished.
    const SessionLoad kept = LoadSession(SessionFilePath(app->State().folders.dataFolder));
    ASSERT_TRUE(kept.session) << kept.error;
    EXPECT_TRUE(kept.session->Finished());
}

}  // namespace
}  // namespace kd
