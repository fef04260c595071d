/*
 * Checks FileCommands' Open, Save and OpenPlayersData with a scripted subject register, scripted
 * file dialogs and prompts, a view that counts resets and repaints, and a status line that records
 * its texts. The fixture builds an AppState holding one 1850-tick split for "Ann" and a data
 * folder inside a temporary directory, and passes each collaborator by reference into a single
 * FileCommands. A test steers a command by filling the scripts' answers before calling it, then
 * checks the recorded calls, the files written and the state. Files written by StandardFile and by
 * Save are read back with ParseStandardData.
 */
#include "app/file_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "datafiles/standard_data_file.h"
#include "scripted_register.h"
#include "support/recording_status_line.h"
#include "support/scripted_file_dialogs.h"
#include "support/scripted_prompts.h"
#include "support/state_snapshot.h"
#include "support/temp_dir.h"

namespace kd {
namespace {

using test::ScriptedFileDialogs;
using test::ScriptedPrompts;
using test::ScriptedRegister;

// Counts instead of drawing, so a test can tell a reset of the view, which follows a load, from a
// repaint, which follows a save.
class CountingView : public ViewRequests {
  public:
    void ResetView() override { ++resets; }
    void RepaintNow() override { ++repaints; }
    int resets = 0;
    int repaints = 0;
};

class FileCommandsTest : public ::testing::Test {
  protected:
    FileCommandsTest() {
        state->folders.dataFolder = dir.File("DATA");
        std::filesystem::create_directory(state->folders.dataFolder);
        // The register is off by default; the tests that need it turn it on.
        state->subjectRegisterInUse = false;
        state->store.timeCount = 1;
        state->store.segmentTicks[0] = 1850;
        state->store.segmentDistance[0] = 10.0f;
        state->subject.subjectName = "Ann";
    }

    // Fails the current test if the file does not parse, but still returns whatever the parser
    // filled in.
    StandardData ReadStandard(const std::string& path) {
        StandardData data;
        EXPECT_EQ(ParseStandardData(test::ReadBytes(path), data), ReadOutcome::kOk);
        return data;
    }

    // A standard data file holding one split of 1234 ms for "From file".
    std::string StandardFile(const std::string& name) {
        StandardData data;
        // Sex 0, age 20, height 170 and weight 60, the measures the opened-subject test expects
        // back after a load.
        data.subject = {"From file", 0, 20, 170, 60, "", "", ""};
        data.timeCount = 1;
        data.segmentTicks[0] = 1234;
        data.segmentDistance[0] = 10.0f;
        // The name may hold a subfolder such as "Subjects/Ann/run.gate", which must already exist.
        const std::string path = dir.File(name);
        test::WriteBytes(path, EncodeStandardData(data));
        return path;
    }

    test::TempDir dir;
    std::unique_ptr<AppState> state = std::make_unique<AppState>();
    ScriptedRegister subjects;
    ScriptedFileDialogs dialogs;
    ScriptedPrompts prompts;
    CountingView view;
    test::RecordingStatusLine status;
    FileCommands commands{*state, subjects, dialogs, prompts, view, status};
};

struct UnsavedOpenCase {
    const char* what;
    bool saveFirst;
    std::optional<std::string> savedAs;  // the Save dialog's answer on Yes
    bool opens;
};

// The prompt takes one answer per case. The dialog answers are queued in the order they are asked:
// the Save dialog's answer first, on Yes only, and then the file for Open.
TEST_F(FileCommandsTest, UnsavedDataAskFirstAndOpenUnlessASaveFailed) {
    const std::string opened = StandardFile("opened.gate");
    const UnsavedOpenCase cases[] = {
        {"No lets the data go", false, std::nullopt, true},
        {"Yes saves, then opens", true, dir.File("kept"), true},
        {"Yes, but the save was cancelled", true, std::nullopt, false},
    };
    for (const UnsavedOpenCase& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.asked.clear();
        prompts.shown.clear();
        view.resets = 0;
        state->store.dataSaved = false;
        state->store.segmentTicks[0] = 1850;
        prompts.answers = {c.saveFirst};
        dialogs.answers.clear();
        if (c.saveFirst) {
            dialogs.answers.push_back(c.savedAs);
        }
        // In the cancelled-save case this answer is never used, because Open stops before showing
        // its own dialog.
        dialogs.answers.push_back(opened);

        commands.Open();

        EXPECT_EQ(prompts.shown, std::vector<std::string>{"Data not saved. Save?"});
        // Yes followed by an open asks 2 dialogs; No asks 1 (Open); a cancelled save asks 1
        // (Save).
        const size_t asked = (c.saveFirst ? 1u : 0u) + (c.opens ? 1u : 0u);
        ASSERT_EQ(dialogs.asked.size(), asked);
        // The first dialog is a Save dialog exactly when the answer was Yes.
        EXPECT_EQ(dialogs.asked[0].save, c.saveFirst);
        if (c.savedAs) {
            // The typed name "kept" is written as "kept.gate" and holds the 1850-tick split the
            // store had before the open.
            EXPECT_EQ(ReadStandard(dir.File("kept.gate")).segmentTicks[0], 1850);
        }
        EXPECT_EQ(view.resets, c.opens ? 1 : 0);
        // The opened file's 1234 replaces 1850 only when the open goes ahead, and loaded data
        // counts as saved.
        EXPECT_EQ(state->store.segmentTicks[0], c.opens ? 1234 : 1850);
        EXPECT_EQ(state->store.dataSaved, c.opens ? 1 : 0);
    }
}

struct ExtensionCase {
    int32_t playersTest;
    int32_t testKind;
    int32_t startConfig;
    std::string typed;  // relative to the test folder
    std::string written;
    std::string filter;
};

TEST_F(FileCommandsTest, SaveAppendsTheKindsExtensionUnlessTheFileNameHoldsIt) {
    const std::string gate = "VivedOzoro Files (*.gate)|*.gate||";
    // A bare name gets .gate, and a name already ending in .gate is kept. For "runs.gate/run" only
    // the file name counts, not the folder. testKind 5 with startConfig 5 gets .gate3, even after
    // a typed .gate. A players test gets .gate2. startConfig 5 alone, with testKind 2, still gives
    // .gate, so testKind decides.
    const std::vector<ExtensionCase> cases{
        {0, 0, 0, "run", "run.gate", gate},
        {0, 0, 0, "typed.gate", "typed.gate", gate},
        {0, 0, 0, "runs.gate/run", "runs.gate/run.gate", gate},
        {0, 5, 5, "shuttle.gate", "shuttle.gate.gate3", "VivedOzoro Files (*.gate3)|*.gate3||"},
        {1, 2, 5, "team", "team.gate2", "VivedOzoro files - players (*.gate2)|*.gate2||"},
        // A shuttle run measured after a special shuttle is no special shuttle.
        {0, 2, 5, "later", "later.gate", gate},
    };
    // This folder must exist so that the third case can save inside it.
    std::filesystem::create_directory(dir.File("runs.gate"));
    for (const ExtensionCase& c : cases) {
        SCOPED_TRACE(c.typed);
        state->store.playersTest = c.playersTest;
        state->store.testKind = c.testKind;
        state->store.setup.startConfig = c.startConfig;
        dialogs.answers = {dir.File(c.typed)};

        EXPECT_TRUE(commands.Save());

        EXPECT_TRUE(std::filesystem::is_regular_file(dir.File(c.written)));
        EXPECT_EQ(dialogs.asked.back().request.filter, c.filter);
    }
    // Each successful save repaints once and adds one status text; the last names the full path
    // written.
    EXPECT_EQ(view.repaints, static_cast<int>(cases.size()));
    EXPECT_EQ(status.shown.back(), "Saved to " + dir.File("later.gate"));
    EXPECT_EQ(status.shown.size(), cases.size());
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(FileCommandsTest, SaveProposesTheLastOpenedFileAndMakesItsOwnFileTheCurrentOne) {
    const std::string opened = StandardFile("opened.gate");
    // The Open dialog's answer comes first, then the Save dialog's.
    dialogs.answers = {opened, dir.File("saved")};
    commands.Open();
    ASSERT_EQ(state->currentDataPath, opened);

    ASSERT_TRUE(commands.Save());
    // The Save dialog proposes the file just opened and starts in the data folder; afterwards the
    // new file, with its extension added, becomes the current one.
    EXPECT_EQ(dialogs.asked[1].request.proposedName, opened);
    EXPECT_EQ(dialogs.asked[1].request.initialFolder, state->folders.dataFolder);
    EXPECT_EQ(state->currentDataPath, dir.File("saved.gate"));

    // Cancelling the Open dialog clears currentDataPath but does not reset the view: the single
    // reset counted comes from the first Open.
    dialogs.answers = {std::nullopt};
    commands.Open();
    EXPECT_EQ(state->currentDataPath, "");
    EXPECT_EQ(view.resets, 1);
}

// The match with the subject's folder ignores the case of "SUBJECTS", so only "elsewhere/c" shows
// the warning, and that file is written anyway.
TEST_F(FileCommandsTest, SavingOutsideTheSubjectsFolderWarnsAndStillSaves) {
    state->subjectRegisterInUse = true;
    subjects.subjectFolder = dir.File("Subjects/Ann");
    std::filesystem::create_directories(subjects.subjectFolder);
    std::filesystem::create_directory(dir.File("elsewhere"));

    for (const std::string typed : {"SUBJECTS/Ann/a", "Subjects/Ann/b", "elsewhere/c"}) {
        // Creates the parent folder of each typed path, everything before the last '/'.
        std::filesystem::create_directories(dir.File(typed).substr(0, dir.File(typed).rfind('/')));
        dialogs.answers = {dir.File(typed)};
        prompts.shown.clear();
        EXPECT_TRUE(commands.Save());
        const bool outside = typed.starts_with("elsewhere");
        EXPECT_EQ(prompts.shown.size(), outside ? 1u : 0u) << typed;
        EXPECT_TRUE(std::filesystem::exists(dir.File(typed + ".gate"))) << typed;
    }
    EXPECT_EQ(prompts.shown.at(0), "You are about to store data outside of predefined directory.");
    // With the register in use, the first Save dialog starts in the selected subject's folder.
    EXPECT_EQ(dialogs.asked[0].request.initialFolder, subjects.subjectFolder);
}

// With no subject selected and the register's dialog refused, Save returns false before any file
// dialog and without a repaint; the recorded calls show the order of the register calls.
TEST_F(FileCommandsTest, SaveWithoutASubjectAsksTheRegisterAndStopsWhenItIsRefused) {
    state->subjectRegisterInUse = true;
    subjects.valid = false;
    subjects.dialogConfirms = false;

    EXPECT_FALSE(commands.Save());

    EXPECT_EQ(subjects.calls, (std::vector<std::string>{"HasSelection", "ChooseInDialog"}));
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(view.repaints, 0);
}

// A file with a foreign header shows "Incompatible data", keeps the store, the subject and the
// view, yet still becomes the current path.
TEST_F(FileCommandsTest, AFailedReadChangesNothingAndKeepsTheView) {
    const std::string broken = dir.File("broken.gate");
    test::WriteBytes(broken, "\x0FVivedOzoro_V1.1");
    const std::string before = test::Snapshot(state->store, state->subject);
    dialogs.answers = {broken};

    commands.Open();

    EXPECT_EQ(prompts.shown, std::vector<std::string>{"Incompatible data"});
    EXPECT_EQ(test::Snapshot(state->store, state->subject), before);
    EXPECT_EQ(state->currentDataPath, broken);
    EXPECT_EQ(view.resets, 0);
}

struct OpenedSubjectCase {
    LoadSource loadAnswer;
    bool inSubjectsFolder;
    std::vector<std::string>
        calls;      // after AskLoadSource; "SelectByDataFolder" stands for it with the path
    bool selected;  // afterwards
};

// From the subject-folder source, a file inside the selected folder skips SelectByDataFolder. A
// file outside it, or any file from the data-folder source, goes through SelectByDataFolder with
// its path. A remaining selection then names the subject through DescribeSelection; with none,
// SelectByDescription follows, which leaves this register without a selection.
TEST_F(FileCommandsTest, AnOpenedFileKeepsItsSubjectAndSelectsOnlyItsFoldersSubject) {
    state->subjectRegisterInUse = true;
    subjects.subjectFolder = dir.File("Subjects/Ann");
    std::filesystem::create_directories(subjects.subjectFolder);
    const std::vector<OpenedSubjectCase> cases{
        {LoadSource::kSubjectFolder,
         true,
         {"SelectedFolder", "HasSelection", "DescribeSelection"},
         true},
        {LoadSource::kSubjectFolder,
         false,
         {"SelectedFolder", "SelectByDataFolder", "HasSelection", "SelectByDescription"},
         false},
        {LoadSource::kDataFolder,
         true,
         {"SelectByDataFolder", "HasSelection", "DescribeSelection"},
         true},
        {LoadSource::kDataFolder,
         false,
         {"SelectByDataFolder", "HasSelection", "SelectByDescription"},
         false},
    };
    for (const OpenedSubjectCase& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.loadAnswer)) +
                     (c.inSubjectsFolder ? " inside" : " outside"));
        const std::string path =
            StandardFile(c.inSubjectsFolder ? "Subjects/Ann/run.gate" : "run.gate");
        subjects.valid = true;  // someone else was selected before
        subjects.loadAnswer = c.loadAnswer;
        subjects.calls.clear();
        dialogs.answers = {path};

        commands.Open();

        std::vector<std::string> expected{"AskLoadSource"};
        for (const std::string& call : c.calls) {
            expected.push_back(call == "SelectByDataFolder" ? "SelectByDataFolder " + path : call);
        }
        EXPECT_EQ(subjects.calls, expected);
        EXPECT_EQ(subjects.valid, c.selected);
        // The name comes from the register only while a subject stays selected; otherwise the
        // file's own name remains.
        EXPECT_EQ(state->subject.subjectName, c.selected ? "Register's subject" : "From file");
        // The measures of the day of the test, not the register's of today.
        EXPECT_EQ(state->subject.subjectSex, 0);
        EXPECT_EQ(state->subject.subjectAge, 20);
        EXPECT_EQ(state->subject.subjectHeight, 170);
        EXPECT_EQ(state->subject.subjectWeight, 60);
        EXPECT_EQ(state->store.segmentTicks[0], 1234);
    }
    // Every open that loaded a file reset the view once.
    EXPECT_EQ(view.resets, static_cast<int>(cases.size()));
}

// Unsaved data is written with the subject chosen in the register's dialog, named by its
// description; already loaded data keeps the subject it came with. Either way the state's subject
// ends up matching what was written.
TEST_F(FileCommandsTest, SaveLabelsUnsavedDataWithTheSubjectItsDialogChose) {
    state->subjectRegisterInUse = true;
    subjects.subjectFolder = dir.File("Smith");
    std::filesystem::create_directories(subjects.subjectFolder);
    subjects.subject = {"Smith John", 1, "1990-01-01", 182, 75, "c1", "c2", "c3"};
    subjects.description = "Smith John (1990)";
    subjects.dialogConfirms = true;
    state->store.startTime = 1'718'000'000;  // June 2024

    for (const int32_t saved : {0, 1}) {
        SCOPED_TRACE(saved ? "loaded data" : "unsaved data");
        subjects.valid = false;
        state->store.dataSaved = saved;
        state->subject = {"From file", 0, 20, 170, 60, "", "", ""};
        const std::string path = dir.File(saved ? "Smith/loaded" : "Smith/new");
        dialogs.answers = {path};

        ASSERT_TRUE(commands.Save());

        StandardData written;
        ASSERT_EQ(ParseStandardData(test::ReadBytes(path + ".gate"), written), ReadOutcome::kOk);
        const SubjectInfo& subject = written.subject;
        if (saved) {
            EXPECT_EQ(subject.subjectName, "From file");
            EXPECT_EQ(subject.subjectAge, 20);
            EXPECT_EQ(subject.subjectHeight, 170);
        } else {
            EXPECT_EQ(subject.subjectName, "Smith John (1990)");
            EXPECT_EQ(subject.subjectSex, 1);
            // 34 follows from the birth date and the startTime set above, not from the current
            // clock.
            EXPECT_EQ(subject.subjectAge, 34);
            EXPECT_EQ(subject.subjectHeight, 182);
            EXPECT_EQ(subject.subjectWeight, 75);
            EXPECT_EQ(subject.subjectComment3, "c3");
        }
        EXPECT_EQ(state->subject.subjectName, subject.subjectName);
    }
}

// Cancelling the register's choice of source shows no file dialog and keeps the previous current
// path.
TEST_F(FileCommandsTest, CancellingTheRegistersLoadDialogOpensNothing) {
    state->subjectRegisterInUse = true;
    subjects.loadAnswer = LoadSource::kCancelled;
    state->currentDataPath = "previous";

    commands.OpenPlayersData();

    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(state->currentDataPath, "previous");
}

}  // namespace
}  // namespace kd
