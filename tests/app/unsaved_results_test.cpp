// Nothing unsaved is lost on the way out or in: the copy of finished results
// that follows them between runs and saves, its offer at the next start, and
// the question before the program ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/recovery_file.h"
#include "app/startup.h"
#include "datafiles/file_messages.h"
#include "datafiles/standard_data_file.h"
#include "measure/run_rig.h"
#include "reports/date_line.h"
#include "support/status_stream.h"
#include "support/temp_dir.h"

namespace kd {
namespace {

namespace fs = std::filesystem;
using test::ScriptedPrompts;
using test::TempDir;

// A microphone start and three gates.
std::vector<uint8_t> Sprint() {
    test::StatusStream stream;
    stream.Repeat(0x00, 20).Then(kMicrophoneBit);
    for (const int ticks : {1500, 1250, 1300}) {
        stream.EventAfter(ticks);
    }
    return stream.Repeat(0x00, 200).Bytes();
}

// Finished, unsaved results of one split as a run leaves them.
void HoldUnsavedSplit(AppState& app, int32_t ticks) {
    app.store.testKind = kMicrophoneStart;
    app.store.startTime = 1'700'000'000;
    app.store.timeCount = 1;
    app.store.segmentTicks[0] = ticks;
    app.store.segmentDistance[0] = 10.0f;
    app.store.dataPresent = true;
    app.store.dataSaved = false;
    app.subject.subjectName = "Ann";
}

// Each test gets a fresh temporary data folder, an empty state pointed at it, and a scripted
// prompt source whose replies the tests set and whose shown messages they read.
class UnsavedResultsTest : public testing::Test {
  protected:
    // Pointing the data folder into the temporary folder keeps every recovery copy the tests write
    // inside it.
    UnsavedResultsTest() { app->folders.dataFolder = dir.path().string(); }

    std::string StandardCopy() const {
        return RecoveryPath(app->folders.dataFolder, DataFileKind::kStandard);
    }
    // Returns true if a recovery copy of any known data file kind exists, so a check that all
    // copies are gone also covers kinds the test did not write.
    bool AnyCopy() const {
        for (const DataFileFormat& format : DataFileFormats()) {
            if (fs::exists(RecoveryPath(app->folders.dataFolder, format.kind))) {
                return true;
            }
        }
        return false;
    }

    // Declared first, so by the language's rule it is destroyed last, after the state and the
    // prompts.
    TempDir dir;
    std::unique_ptr<AppState> app = std::make_unique<AppState>();
    ScriptedPrompts prompts;
};

TEST_F(UnsavedResultsTest, EachEndOfARunLeavesACopyThatANewTestDrops) {
    test::RunRig rig;
    rig.state->folders.dataFolder = dir.path().string();
    // The controller's results-changed hook writes the recovery copy, which is how each finished
    // run reaches the disk in this test.
    rig.controller.SetResultsChanged([&] { KeepUnsavedResults(*rig.state); });
    // The setup dialog is answered with a microphone start and exactly three 10 m splits, with the
    // rest cleared to zero, to match the three gate events of Sprint.
    rig.dialogs.edit = [](AppState& state) {
        state.store.setup.startConfig = kMicrophoneStart;
        std::fill(std::begin(state.store.setup.splitDistance),
                  std::end(state.store.setup.splitDistance), 0.0f);
        std::fill_n(state.store.setup.splitDistance, 3, 10.0f);
    };
    const std::string copy = RecoveryPath(dir.path().string(), DataFileKind::kStandard);

    // Before any stream arrives there are no results, so no copy is written.
    rig.controller.SplitTest();
    EXPECT_FALSE(fs::exists(copy));
    // Killed while "END of TEST" is up, the run must already be on disk.
    std::vector<bool> copyWhileShown;
    // Records, for each message shown, whether the copy already existed at that moment; the
    // expected single true means there was one message and the copy was written before it.
    rig.prompts.onMessage = [&](const std::string&) { copyWhileShown.push_back(fs::exists(copy)); };
    rig.Stream(Sprint());
    ASSERT_FALSE(rig.controller.Measuring());
    EXPECT_EQ(rig.prompts.shown, std::vector<std::string>{kEndOfTest});
    EXPECT_EQ(copyWhileShown, std::vector<bool>{true});

    StandardData kept;
    // The copy is a full standard data file: it parses, and it holds three times, the 1250-tick
    // second split of Sprint, and the start time of the results in memory.
    ASSERT_EQ(ParseStandardData(test::ReadBytes(copy), kept), ReadOutcome::kOk);
    EXPECT_EQ(kept.timeCount, 3);
    EXPECT_EQ(kept.segmentTicks[1], 1250);
    EXPECT_EQ(kept.startTime, rig.state->store.startTime);

    // Answering No lets these results go: the next run has nothing to restore.
    rig.prompts.choices = {Reply::kNo};
    // Starting again with unsaved results asks first, and the scripted No discards them and
    // removes their copy.
    rig.controller.SplitTest();
    EXPECT_FALSE(fs::exists(copy));
}

TEST_F(UnsavedResultsTest, TheCopyFollowsTheResultsUntilTheyAreSaved) {
    HoldUnsavedSplit(*app, 1850);
    ASSERT_TRUE(KeepUnsavedResults(*app));
    ASSERT_TRUE(fs::exists(StandardCopy()));

    // Unsaved results keep their copy through any other command.
    ForgetSavedResults(*app);
    EXPECT_TRUE(fs::exists(StandardCopy()));

    // Results of another kind replace the copy rather than sit beside it.
    app->store.testKind = kSpecialShuttle;
    // Writing the special shuttle copy also deletes the standard one, so only one kind is on disk
    // here.
    ASSERT_TRUE(KeepUnsavedResults(*app));
    EXPECT_FALSE(fs::exists(StandardCopy()));
    EXPECT_TRUE(fs::exists(RecoveryPath(app->folders.dataFolder, DataFileKind::kSpecialShuttle)));

    app->store.dataSaved = true;
    // Once the results are saved, forgetting them removes the copy of every kind.
    ForgetSavedResults(*app);
    EXPECT_FALSE(AnyCopy());
}

TEST_F(UnsavedResultsTest, StartOffersTheCopyAndRestoresItAsUnsaved) {
    HoldUnsavedSplit(*app, 1850);
    ASSERT_TRUE(KeepUnsavedResults(*app));
    // The question names the start time as DateAndTime formats it, the subject and the test kind.
    const std::string question =
        "Restore the unsaved results of " + DateAndTime(1'700'000'000) + " (Ann, split test)?";

    // A fresh state that shares only the folders stands for the next start of the program.
    auto restarted = std::make_unique<AppState>();
    restarted->folders = app->folders;
    prompts.answers = {true};
    EXPECT_TRUE(OfferRecovery(*restarted, prompts));

    EXPECT_EQ(prompts.shown, std::vector<std::string>{question});
    EXPECT_EQ(restarted->store.segmentTicks[0], 1850);
    EXPECT_EQ(restarted->subject.subjectName, "Ann");
    // Restored results come back present but unsaved, so the exit question still guards them.
    EXPECT_TRUE(restarted->store.dataPresent);
    EXPECT_FALSE(restarted->store.dataSaved);
    // Restored, not yet saved: the copy stays for the next crash.
    EXPECT_TRUE(fs::exists(StandardCopy()));

    // No discards it.
    auto declined = std::make_unique<AppState>();
    declined->folders = app->folders;
    prompts.answers = {false};
    // Declining returns false, loads nothing and removes every copy.
    EXPECT_FALSE(OfferRecovery(*declined, prompts));
    EXPECT_FALSE(declined->store.dataPresent);
    EXPECT_FALSE(AnyCopy());

    // With no copy nothing is asked.
    prompts.shown.clear();
    // With no copy on disk, the offer returns false without showing anything.
    EXPECT_FALSE(OfferRecovery(*declined, prompts));
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(UnsavedResultsTest, ADamagedCopyIsPassedOverInSilence) {
    // The copy holds bytes that the parser does not accept; the offer returns false, asks nothing
    // and leaves the state empty.
    test::WriteBytes(StandardCopy(), "\x0FVivedOzoro_V1.1");

    EXPECT_FALSE(OfferRecovery(*app, prompts));

    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_FALSE(app->store.dataPresent);
}

// One exit scenario: the held and saved flags before MayEnd, the reply scripted for its question,
// what the save callback returns, and the expected result, number of saves and whether the copy
// remains.
struct EndCase {
    const char* what;
    int32_t dataPresent;
    int32_t dataSaved;
    std::optional<Reply> reply;  // nothing: no question
    bool saves;                  // what the Save command achieves
    bool ends;
    int saveRuns;
    bool copyStays;
};

TEST_F(UnsavedResultsTest, EndingWithUnsavedResultsAsksYesNoOrCancel) {
    // Trace of "Yes but not saved": the question is shown, Yes runs the save callback once, the
    // callback returns false, so MayEnd returns false and the copy stays. With No, the program
    // ends without saving and the copy is removed.
    const EndCase cases[] = {
        {"nothing held", 0, 0, std::nullopt, true, true, 0, true},
        {"results saved", 1, 1, std::nullopt, true, true, 0, true},
        {"Yes and saved", 1, 0, Reply::kYes, true, true, 1, false},
        {"Yes but not saved", 1, 0, Reply::kYes, false, false, 1, true},
        {"No lets them go", 1, 0, Reply::kNo, true, true, 0, false},
        {"Cancel stays", 1, 0, Reply::kCancel, true, false, 0, true},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The copy is rewritten for each case, so whether it exists afterwards reflects only that
        // case.
        test::WriteBytes(StandardCopy(), "copy");
        app->store.dataPresent = c.dataPresent;
        app->store.dataSaved = c.dataSaved;
        prompts.shown.clear();
        prompts.choices.clear();
        if (c.reply) {
            prompts.choices.push_back(*c.reply);
        }
        int saveRuns = 0;

        // The callback counts its calls and returns the case's save outcome, standing in for the
        // Save command.
        EXPECT_EQ(MayEnd(*app, prompts,
                         [&] {
                             ++saveRuns;
                             return c.saves;
                         }),
                  c.ends);

        // kDataNotSaved is shown exactly when a reply is scripted; with nothing held or everything
        // saved, no question is asked and the program may end.
        EXPECT_EQ(prompts.shown,
                  c.reply ? std::vector<std::string>{kDataNotSaved} : std::vector<std::string>{});
        EXPECT_EQ(saveRuns, c.saveRuns);
        EXPECT_EQ(fs::exists(StandardCopy()), c.copyStays);
    }
    // After all cases, the scripted prompts must not have flagged an unexpected question.
    EXPECT_FALSE(prompts.unexpectedQuestion);
}

}  // namespace
}  // namespace kd
