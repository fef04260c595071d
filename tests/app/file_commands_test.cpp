#include "app/file_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "datafiles/standard_data_file.h"
#include "scripted_register.h"
#include "support/scripted_file_dialogs.h"
#include "support/scripted_prompts.h"
#include "support/state_snapshot.h"
#include "support/temp_dir.h"

namespace kd {
namespace {

using test::ScriptedFileDialogs;
using test::ScriptedPrompts;
using test::ScriptedRegister;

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
        state->subjectRegisterInUse = false;
        state->store.timeCount = 1;
        state->store.segmentTicks[0] = 1850;
        state->store.segmentDistance[0] = 10.0f;
        state->subject.subjectName = "Ann";
    }

    StandardData ReadStandard(const std::string& path) {
        StandardData data;
        EXPECT_EQ(ParseStandardData(test::ReadBytes(path), data), ReadOutcome::kOk);
        return data;
    }

    // A standard data file holding one split of 1234 ms for "From file".
    std::string StandardFile(const std::string& name) {
        StandardData data;
        data.subject.subjectName = "From file";
        data.timeCount = 1;
        data.segmentTicks[0] = 1234;
        data.segmentDistance[0] = 10.0f;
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
    FileCommands commands{*state, subjects, dialogs, prompts, view};
};

struct UnsavedOpenCase {
    const char* what;
    bool saveFirst;
    std::optional<std::string> savedAs;  // the Save dialog's answer on Yes
    bool opens;
};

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
        state->store.dataSaved = 0;
        state->store.segmentTicks[0] = 1850;
        prompts.answers = {c.saveFirst};
        dialogs.answers.clear();
        if (c.saveFirst) {
            dialogs.answers.push_back(c.savedAs);
        }
        dialogs.answers.push_back(opened);

        commands.Open();

        EXPECT_EQ(prompts.shown, std::vector<std::string>{"Data not saved. Save?"});
        const size_t asked = (c.saveFirst ? 1u : 0u) + (c.opens ? 1u : 0u);
        ASSERT_EQ(dialogs.asked.size(), asked);
        EXPECT_EQ(dialogs.asked[0].save, c.saveFirst);
        if (c.savedAs) {
            EXPECT_EQ(ReadStandard(dir.File("kept.gate")).segmentTicks[0], 1850);
        }
        EXPECT_EQ(view.resets, c.opens ? 1 : 0);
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
    const std::vector<ExtensionCase> cases{
        {0, 0, 0, "run", "run.gate", gate},
        {0, 0, 0, "typed.gate", "typed.gate", gate},
        {0, 0, 0, "runs.gate/run", "runs.gate/run.gate", gate},
        {0, 5, 5, "shuttle.gate", "shuttle.gate.gate3", "VivedOzoro Files (*.gate3)|*.gate3||"},
        {1, 2, 5, "team", "team.gate2", "VivedOzoro files - players (*.gate2)|*.gate2||"},
        // A shuttle run measured after a special shuttle is no special shuttle.
        {0, 2, 5, "later", "later.gate", gate},
    };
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
    EXPECT_EQ(view.repaints, static_cast<int>(cases.size()));
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(FileCommandsTest, SaveKeepsThePathOfTheLastOpenedFileAndCancelEmptiesIt) {
    const std::string opened = StandardFile("opened.gate");
    dialogs.answers = {opened, dir.File("saved")};
    commands.Open();
    ASSERT_EQ(state->currentDataPath, opened);

    ASSERT_TRUE(commands.Save());
    EXPECT_EQ(dialogs.asked[1].request.proposedName, opened);
    EXPECT_EQ(dialogs.asked[1].request.initialFolder, state->folders.dataFolder);
    EXPECT_EQ(state->currentDataPath, opened);

    dialogs.answers = {std::nullopt};
    commands.Open();
    EXPECT_EQ(state->currentDataPath, "");
    EXPECT_EQ(view.resets, 1);
}

TEST_F(FileCommandsTest, SavingOutsideTheSubjectsFolderWarnsAndStillSaves) {
    state->subjectRegisterInUse = true;
    subjects.subjectFolder = dir.File("Subjects/Ann");
    std::filesystem::create_directories(subjects.subjectFolder);
    std::filesystem::create_directory(dir.File("elsewhere"));

    for (const std::string typed : {"SUBJECTS/Ann/a", "Subjects/Ann/b", "elsewhere/c"}) {
        std::filesystem::create_directories(dir.File(typed).substr(0, dir.File(typed).rfind('/')));
        dialogs.answers = {dir.File(typed)};
        prompts.shown.clear();
        EXPECT_TRUE(commands.Save());
        const bool outside = typed.starts_with("elsewhere");
        EXPECT_EQ(prompts.shown.size(), outside ? 1u : 0u) << typed;
        EXPECT_TRUE(std::filesystem::exists(dir.File(typed + ".gate"))) << typed;
    }
    EXPECT_EQ(prompts.shown.at(0), "You are about to store data outside of predefined directory.");
    EXPECT_EQ(dialogs.asked[0].request.initialFolder, subjects.subjectFolder);
}

TEST_F(FileCommandsTest, SaveWithoutASubjectAsksTheRegisterAndStopsWhenItIsRefused) {
    state->subjectRegisterInUse = true;
    subjects.valid = false;
    subjects.dialogConfirms = false;

    EXPECT_FALSE(commands.Save());

    EXPECT_EQ(subjects.calls, (std::vector<std::string>{"Platny", "SubjectDialog"}));
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(view.repaints, 0);
}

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

TEST_F(FileCommandsTest, AnOpenedFileTakesTheRegistersSubjectWhenOneIsSelected) {
    state->subjectRegisterInUse = true;
    subjects.subjectFolder = dir.File("Subjects/Ann");
    const std::string path = StandardFile("outside.gate");

    for (const bool valid : {true, false}) {
        subjects.valid = valid;
        subjects.calls.clear();
        dialogs.answers = {path};

        commands.Open();

        EXPECT_EQ(dialogs.asked.back().request.initialFolder, subjects.subjectFolder);
        EXPECT_EQ(state->subject.subjectName, valid ? "Register's subject" : "From file");
        EXPECT_EQ(subjects.calls,
                  (std::vector<std::string>{"LoadDialog", "Dir", "PodlaDat " + path, "Platny",
                                            valid ? "NaplnSD" : "KonvertSD"}));
        EXPECT_EQ(state->store.segmentTicks[0], 1234);
    }
    EXPECT_EQ(view.resets, 2);
}

TEST_F(FileCommandsTest, CancellingTheRegistersLoadDialogOpensNothing) {
    state->subjectRegisterInUse = true;
    subjects.loadAnswer = kLoadCancelled;
    state->currentDataPath = "previous";

    commands.OpenPlayersData();

    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(state->currentDataPath, "previous");
}

}  // namespace
}  // namespace kd
