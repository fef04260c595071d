/*
 * Checks naming run files and setting runs aside, in a temporary folder. UniqueRunFilePath builds
 * a name from the start time and the test kind, and adds a counter when that name is already
 * taken. MoveToSetAside moves a file into a subfolder, numbering it the same way. The history and
 * the ranking then read only the runs left in the athlete's folder.
 */
#include "session/run_file_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "history/athlete_history.h"
#include "history/history_files.h"
#include "history/history_tables.h"
#include "support/temp_dir.h"

namespace kd {
namespace {

namespace fs = std::filesystem;

// All three split kinds share the split stem, so each file written pushes the next to (2) and then
// (3). The shuttle has its own stem, and the special shuttle also has its own extension.
TEST(UniqueRunFilePath, NamesTheStartAndTheTestAndNeverAnExistingFile) {
    test::TempDir folder;
    const int32_t start = test::LocalStart(2026, 12, 13, 10, 4, 31);
    struct Case {
        int32_t testKind;
        std::string name;
    };
    const std::vector<Case> cases = {
        {kMicrophoneStart, "2026-12-13_10-04-31 split.gate"},
        {kPhotocellStart, "2026-12-13_10-04-31 split (2).gate"},
        {kMicrophoneWithReaction, "2026-12-13_10-04-31 split (3).gate"},
        {kPairedEvents, "2026-12-13_10-04-31 shuttle.gate"},
        {kSpecialShuttle, "2026-12-13_10-04-31 special-shuttle.gate3"},
    };
    for (const Case& c : cases) {
        const std::optional<fs::path> path = UniqueRunFilePath(folder.path(), start, c.testKind);
        ASSERT_TRUE(path);
        EXPECT_EQ(*path, folder.path() / c.name);
        // Writing the file marks its name as taken for the cases that follow.
        test::WriteBytes(path->string(), "taken");
    }
}

TEST(MoveToSetAside, MovesIntoTheSubfolderWithoutReplacingAnything) {
    test::TempDir folder;
    const fs::path file = folder.path() / "run.gate";
    const fs::path aside = folder.path() / kSetAsideFolder;
    // A second file with the same name lands beside the first as run (2).gate instead of replacing
    // it, and a third call with no file present fails.
    for (const std::string content : {"first", "second"}) {
        test::WriteBytes(file.string(), content);
        ASSERT_TRUE(MoveToSetAside(file));
        EXPECT_FALSE(fs::exists(file));
    }
    EXPECT_EQ(test::ReadBytes((aside / "run.gate").string()), "first");
    EXPECT_EQ(test::ReadBytes((aside / "run (2).gate").string()), "second");
    EXPECT_FALSE(MoveToSetAside(file)) << "no file";
}

// Of two runs on the same day, the faster 3900-tick run is set aside. The history holds only the
// kept run with nothing skipped, and the ranking at 30 m shows the kept 4.200.
TEST(MoveToSetAside, TheHistoryAndTheRankingDoNotReadTheRunsSetAside) {
    test::TempDir root;
    const fs::path folder = test::AddSubject(root.path(), "Novak Jan", "2004-03-01");
    const int32_t day = test::LocalStart(2026, 5, 1);
    test::WriteRun(folder / "kept.gate", kMicrophoneStart, day, {4200}, {30});
    test::WriteRun(folder / "repeated.gate", kMicrophoneStart, day, {3900}, {30});
    ASSERT_TRUE(MoveToSetAside(folder / "repeated.gate"));

    const AthleteHistory history = ReadAthleteHistory(folder);
    ASSERT_EQ(history.runs.size(), 1u);
    EXPECT_EQ(history.runs[0].file, "kept.gate");
    EXPECT_TRUE(history.skipped.empty());

    RankingQuery query;
    query.distanceM = 30.0;
    const RunTable ranking = RankingTableOf(RankSubjects(root.path(), query));
    ASSERT_EQ(ranking.rows.size(), 1u);
    EXPECT_NE(std::find(ranking.rows[0].begin(), ranking.rows[0].end(), "4.200"),
              ranking.rows[0].end());
}

}  // namespace
}  // namespace kd
