/*
 * Tests reading one subject's folder into a history, writing local dates, finding best times,
 * naming personal bests and ranking a register's subjects. Runs are written into temporary folders
 * with the helpers in history_files.h, so each test reads back what the program's own writers
 * produce. A history holds runs sorted by start, plus the files it could not read with their
 * reasons. The ranking test builds one register of six subjects and nine runs, and every case
 * filters that same register through a different query.
 */
#include "history/athlete_history.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "history/history_files.h"
#include "support/temp_dir.h"

namespace kd {
namespace {

using test::LocalStart;
using test::TempDir;
using test::WriteRun;

// Segment ticks in milliseconds that add up to the gate times below: 1158, then 1158+735 = 1893,
// then 2541, 3149, 4313 and 5444.
const std::vector<int32_t> kSprintTicks = {1158, 735, 648, 608, 1164, 1131};
// Segment lengths in metres, summed the same way into the gates at 5, 10, 15, 20, 30 and 40 m.
const std::vector<float> kSprintDistances = {5, 5, 5, 5, 10, 10};
const std::vector<RunGate> kSprintGates = {{5, 1.158},  {10, 1.893}, {15, 2.541},
                                           {20, 3.149}, {30, 4.313}, {40, 5.444}};

// Gates become (distance, time) pairs, so the expectations are compared with the standard pair
// equality.
std::vector<std::pair<double, double>> Pairs(const std::vector<RunGate>& gates) {
    std::vector<std::pair<double, double>> pairs;
    for (const RunGate& gate : gates) {
        pairs.emplace_back(gate.distanceM, gate.timeS);
    }
    return pairs;
}

// Puts one extra tick before the sprint ticks. The reaction run uses it for a 160 ms reaction,
// expected as 0.16 s, and its gates stay those of kSprintGates.
std::vector<int32_t> WithFirst(int32_t first, std::vector<int32_t> ticks) {
    ticks.insert(ticks.begin(), first);
    return ticks;
}

TEST(ReadAthleteHistory, ReadsEveryKindOfRunOldestFirstAndSkipsWhatCannotBeRead) {
    TempDir root;
    const auto folder = test::AddSubject(root.path(), "Novak Jan", "1990-05-17");
    const auto day = [](int d) { return LocalStart(2024, 5, d); };
    // Files are written in an order unlike their starts: 10-oldest is the oldest, and 01 and 09
    // share day(2). The expected list shows the history sorted by start, with 01-microphone before
    // 09-same-start at the same start.
    WriteRun(folder / "01-microphone.gate", kMicrophoneStart, day(2), kSprintTicks,
             kSprintDistances);
    WriteRun(folder / "09-same-start.gate", kStartBlockStart, day(2), kSprintTicks,
             kSprintDistances);
    WriteRun(folder / "10-oldest.gate", kMicrophoneStart, day(1), {1800}, {10});
    WriteRun(folder / "02-reaction.gate", kMicrophoneWithReaction, day(3),
             WithFirst(160, kSprintTicks), kSprintDistances);
    // The leading entry has zero ticks and zero distance, and the expected gates begin at 10 m.
    // The times therefore add up from the next entry: 1000, 2100 and 3300 ms at 10, 20 and 30 m.
    WriteRun(folder / "03-photocell.gate", kPhotocellStart, day(4), {0, 1000, 1100, 1200},
             {0, 10, 10, 10});
    // Only two gates, 1800 and then 3000 ms. The run is expected without a profile, unlike the
    // six-gate sprints.
    WriteRun(folder / "04-two-gates.gate", kStartBlockStart, day(5), {1800, 1200}, {10, 10});
    // The paired-events run reads back as a shuttle with no start mode, with gates of 2500 ms at
    // 10 m and 5100 ms at 20 m.
    WriteRun(folder / "05-shuttle.gate", kPairedEvents, day(6), {0, 2500, 2600}, {0, 10, 10});
    // The special shuttle's totals of 9000 and 9500 ms read back as totals of 9.0 and 9.5 s, with
    // no gates.
    test::WriteSpecialShuttle(folder / "06-special.gate3", day(7), {9000, 9500});
    WriteRun(folder / "07-truncated.gate", kMicrophoneStart, day(8), {1800}, {10});
    const std::string truncated = (folder / "07-truncated.gate").string();
    const std::string bytes = test::ReadBytes(truncated);
    // Cutting the last three bytes makes this file unreadable. It must show up among the skipped
    // files with its reason, not among the runs.
    test::WriteBytes(truncated, bytes.substr(0, bytes.size() - 3));
    // The players file shows up neither as a run nor as a skipped file. Ten files are written, and
    // the checks below count eight runs and one skipped file.
    test::WritePlayers(folder / "08-players.gate2", day(9));

    const AthleteHistory history = ReadAthleteHistory(folder);

    // The subject's name with the year taken from the register's birth date.
    EXPECT_EQ(history.subject, "Novak Jan (1990)");
    struct Expected {
        std::string file;
        RunTest test;
        std::optional<RunStartMode> startMode;
        std::optional<double> reaction;
        std::vector<RunGate> gates;
        std::vector<double> totals;
        bool profile;
    };
    const std::vector<Expected> expected = {
        {"10-oldest.gate", RunTest::kSplit, RunStartMode::kMicrophone, {}, {{10, 1.8}}, {}, false},
        {"01-microphone.gate",
         RunTest::kSplit,
         RunStartMode::kMicrophone,
         {},
         kSprintGates,
         {},
         true},
        {"09-same-start.gate",
         RunTest::kSplit,
         RunStartMode::kStartBlock,
         {},
         kSprintGates,
         {},
         true},
        {"02-reaction.gate",
         RunTest::kSplit,
         RunStartMode::kMicrophoneAndStartBlock,
         0.16,
         kSprintGates,
         {},
         true},
        {"03-photocell.gate",
         RunTest::kSplit,
         RunStartMode::kPhotocell,
         {},
         {{10, 1.0}, {20, 2.1}, {30, 3.3}},
         {},
         false},
        {"04-two-gates.gate",
         RunTest::kSplit,
         RunStartMode::kStartBlock,
         {},
         {{10, 1.8}, {20, 3.0}},
         {},
         false},
        {"05-shuttle.gate", RunTest::kShuttle, {}, {}, {{10, 2.5}, {20, 5.1}}, {}, false},
        {"06-special.gate3", RunTest::kSpecialShuttle, {}, {}, {}, {9.0, 9.5}, false},
    };
    // ASSERT stops the test before runs[i] is indexed when the count is wrong.
    ASSERT_EQ(history.runs.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const HistoryRun& run = history.runs[i];
        const Expected& want = expected[i];
        SCOPED_TRACE(want.file);
        EXPECT_EQ(run.file, want.file);
        EXPECT_EQ(run.path, folder / want.file);
        EXPECT_EQ(run.test, want.test);
        EXPECT_EQ(run.startMode, want.startMode);
        EXPECT_EQ(run.reactionS, want.reaction);
        EXPECT_EQ(Pairs(run.gates), Pairs(want.gates));
        EXPECT_EQ(run.shuttleTotalsS, want.totals);
        EXPECT_EQ(run.profile.has_value(), want.profile);
    }
    // runs[1] is 01-microphone, which was written with day(2) as its start.
    EXPECT_EQ(history.runs[1].start, day(2));

    // The profile is the sprint profile's fit of the gates.
    const auto fit =
        FitSprintProfile(std::vector<double>{5, 10, 15, 20, 30, 40},
                         std::vector<double>{1.158, 1.893, 2.541, 3.149, 4.313, 5.444});
    // The stored profile must match, to double precision, a fit made directly from the same
    // cumulative distances and times.
    ASSERT_TRUE(fit.fit);
    EXPECT_DOUBLE_EQ(history.runs[1].profile->maxSpeed, fit.fit->model.maxSpeed);
    EXPECT_DOUBLE_EQ(history.runs[1].profile->timeConstant, fit.fit->model.timeConstant);

    // Only the truncated file is skipped; the reason names the file alone, not its folder.
    ASSERT_EQ(history.skipped.size(), 1u);
    EXPECT_EQ(history.skipped[0].file, "07-truncated.gate");
    EXPECT_EQ(history.skipped[0].reason,
              "An attempt was made to access 07-truncated.gate past its end.");
}

// A folder outside any register still gives its runs, with an empty subject.
TEST(ReadAthleteHistory, NamesNoSubjectOutsideTheRegister) {
    TempDir folder;
    WriteRun(folder.path() / "run.gate", kMicrophoneStart, LocalStart(2024, 5, 1), {1800}, {10});
    const AthleteHistory history = ReadAthleteHistory(folder.path());
    EXPECT_EQ(history.subject, "");
    EXPECT_EQ(history.runs.size(), 1u);
}

// LocalStart builds its times with mktime, so the expected text holds in any timezone.
// Single-digit months, days and times are padded with a zero.
TEST(LocalDateTimeText, WritesTheLocalDateAndTime) {
    EXPECT_EQ(LocalDateTimeText(LocalStart(2024, 3, 5, 9, 7, 3)), "2024-03-05T09:07:03");
    EXPECT_EQ(LocalDateTimeText(LocalStart(2023, 12, 31, 23, 59, 59)), "2023-12-31T23:59:59");
}

// Builds a run with only its start, test and gates, which is all BestTimeAt and PersonalBests are
// given here.
HistoryRun SplitRun(int64_t start, std::vector<RunGate> gates, RunTest test = RunTest::kSplit) {
    HistoryRun run;
    run.start = start;
    run.test = test;
    run.gates = std::move(gates);
    return run;
}

TEST(BestTimeAt, TakesGatesWithinOneCentimetreOfSplitTestsOnly) {
    struct Case {
        double distance;
        std::optional<double> best;
    };
    // The split runs' gates are 1 to 3 cm away from 30 m and 40 m; the shuttle has exact distances
    // and faster times.
    const std::vector<HistoryRun> runs = {
        SplitRun(1, {{29.99, 4.5}, {40.02, 5.5}}),
        SplitRun(2, {{30.01, 4.4}, {39.97, 5.4}}),
        SplitRun(3, {{30, 3.0}, {40, 4.0}}, RunTest::kShuttle),
    };
    // At 30 m both split gates (29.99 and 30.01) are within a centimetre, so the best is 4.4 and
    // the shuttle's 3.0 is ignored. At 40 m the gates are 2 and 3 cm off, so there is no time. No
    // run reached 10 m.
    for (const Case& c : {Case{30, 4.4}, Case{40, std::nullopt}, Case{10, std::nullopt}}) {
        EXPECT_EQ(BestTimeAt(runs, c.distance), c.best) << c.distance;
    }
}

TEST(PersonalBests, NamesEveryGateThatBeatsTheSavedBest) {
    const std::vector<HistoryRun> saved = {
        SplitRun(100, {{10, 1.90}, {30, 4.201}}), SplitRun(200, {{30, 4.300}}),
        SplitRun(300, {{30, 3.0}}, RunTest::kShuttle),
        SplitRun(400, {{30, 4.164}}),  // the new run, already saved
    };
    const std::vector<RunGate> newGates = {{10, 1.95}, {30, 4.164}, {40, 5.0}};

    // Passing start 400 leaves out the new run's own saved copy. The saved best at 30 m is then
    // 4.201, not counting the shuttle's 3.0, and 4.164 beats it. 1.95 at 10 m is slower than 1.90,
    // and 40 m has no saved time, so exactly one best is named.
    const std::vector<PersonalBest> bests = PersonalBests(saved, newGates, 400);

    ASSERT_EQ(bests.size(), 1u);
    EXPECT_EQ(bests[0].distanceM, 30);
    EXPECT_EQ(bests[0].timeS, 4.164);
    EXPECT_EQ(bests[0].previousS, 4.201);
    EXPECT_EQ(PersonalBestText(bests[0]), "Personal best at 30 m: 4.164 s, was 4.201 s");
    // The distance is written with only the decimals it needs, and the times always with three.
    EXPECT_EQ(PersonalBestText({7.5, 1.2, 1.25}), "Personal best at 7.5 m: 1.200 s, was 1.250 s");
}

TEST(RankSubjects, RanksEachStartOnItsOwnAmongTheSubjectsTheQueryLetsIn) {
    TempDir root;
    const auto adams = test::AddSubject(root.path(), "Adams Ann", "2004-03-01", 0);
    const auto brown = test::AddSubject(root.path(), "Brown Bob", "2005-07-09", 1);
    const auto clark = test::AddSubject(root.path(), "Clark Cid", "2006-12-31", 1);
    const auto dean = test::AddSubject(root.path(), "Dean Dora", "", 0);
    const auto evans = test::AddSubject(root.path(), "Evans Eve", "2004-01-01", 0);
    test::AddSubject(root.path(), "Ford Finn", "2005-01-01", 1);
    // Adams's two microphone runs give 4.2 s (May) and 4.1 s (June) at 30 m. The June run starts
    // one second into 15 June, so a "to" date of 14 June leaves it out.
    WriteRun(adams / "may.gate", kMicrophoneStart, LocalStart(2024, 5, 1), {1900, 2300}, {10, 20});
    WriteRun(adams / "june.gate", kMicrophoneStart, LocalStart(2024, 6, 15, 0, 0, 1), {1850, 2250},
             {10, 20});
    WriteRun(adams / "flying.gate", kPhotocellStart, LocalStart(2024, 5, 1), {0, 1800, 2000},
             {0, 10, 20});
    // Brown's first tick is the reaction time. The run starts one second before the end of 2 May,
    // which tests whether the "from" date includes its whole day.
    WriteRun(brown / "run.gate", kMicrophoneWithReaction, LocalStart(2024, 5, 2, 23, 59, 59),
             {150, 1900, 2300}, {10, 20});
    WriteRun(clark / "block.gate", kStartBlockStart, LocalStart(2024, 5, 3), {2000, 2200},
             {10, 20});
    WriteRun(clark / "mic.gate", kMicrophoneStart, LocalStart(2024, 5, 3), {2000, 2200}, {10, 20});
    WriteRun(dean / "run.gate", kPhotocellStart, LocalStart(2024, 5, 4), {0, 1950, 2350},
             {0, 10, 20});
    // Evans's split run reaches only 10 and 20 m, so Evans has no time at 30 m and appears only
    // when ranking at 20 m.
    WriteRun(evans / "split.gate", kMicrophoneStart, LocalStart(2024, 5, 5), {1900, 1300},
             {10, 10});
    WriteRun(evans / "shuttle.gate", kPairedEvents, LocalStart(2024, 5, 5), {0, 1000, 2000},
             {0, 10, 20});

    const auto query = [](double distance) {
        RankingQuery built;
        built.distanceM = distance;
        return built;
    };
    const auto with = [&](auto change) {
        RankingQuery built = query(30);
        change(built);
        return built;
    };
    struct Case {
        const char* name;
        RankingQuery query;
        // start, rank, subject, time, file; a line a row
        std::vector<std::string> rows;
    };
    // One row for each subject and start, with that subject's best run. Groups follow the start
    // order, and starts with no rows are left out. Ford has no runs, so Ford never appears.
    const std::vector<Case> cases = {
        {"a flying start is no rival of a standing one",
         query(30),
         {"microphone 1 Adams Ann (2004) 4.100 june.gate",
          "microphone 2 Clark Cid (2006) 4.200 mic.gate",
          "start-block 1 Clark Cid (2006) 4.200 block.gate",
          "microphone+start-block 1 Brown Bob (2005) 4.200 run.gate",
          "photocell 1 Adams Ann (2004) 3.800 flying.gate",
          "photocell 2 Dean Dora 4.300 run.gate"}},
        {"equal times share a rank in the register's order",
         with([](RankingQuery& q) { q.to = "2024-06-14"; }),
         {"microphone 1 Adams Ann (2004) 4.200 may.gate",
          "microphone 1 Clark Cid (2006) 4.200 mic.gate",
          "start-block 1 Clark Cid (2006) 4.200 block.gate",
          "microphone+start-block 1 Brown Bob (2005) 4.200 run.gate",
          "photocell 1 Adams Ann (2004) 3.800 flying.gate",
          "photocell 2 Dean Dora 4.300 run.gate"}},
        {"both ends of the dates are inclusive",
         with([](RankingQuery& q) {
             q.from = "2024-05-02";
             q.to = "2024-05-03";
         }),
         {"microphone 1 Clark Cid (2006) 4.200 mic.gate",
          "start-block 1 Clark Cid (2006) 4.200 block.gate",
          "microphone+start-block 1 Brown Bob (2005) 4.200 run.gate"}},
        {"one start",
         with([](RankingQuery& q) { q.startMode = RunStartMode::kPhotocell; }),
         {"photocell 1 Adams Ann (2004) 3.800 flying.gate",
          "photocell 2 Dean Dora 4.300 run.gate"}},
        {"one sex",
         with([](RankingQuery& q) { q.sex = 1; }),
         {"microphone 1 Clark Cid (2006) 4.200 mic.gate",
          "start-block 1 Clark Cid (2006) 4.200 block.gate",
          "microphone+start-block 1 Brown Bob (2005) 4.200 run.gate"}},
        {"born from: an unknown birth date is left out",
         with([](RankingQuery& q) { q.bornFrom = 2005; }),
         {"microphone 1 Clark Cid (2006) 4.200 mic.gate",
          "start-block 1 Clark Cid (2006) 4.200 block.gate",
          "microphone+start-block 1 Brown Bob (2005) 4.200 run.gate"}},
        {"born to",
         with([](RankingQuery& q) { q.bornTo = 2004; }),
         {"microphone 1 Adams Ann (2004) 4.100 june.gate",
          "photocell 1 Adams Ann (2004) 3.800 flying.gate"}},
        {"one birth year with a sex",
         with([](RankingQuery& q) {
             q.bornFrom = 2005;
             q.bornTo = 2005;
             q.sex = 1;
         }),
         {"microphone+start-block 1 Brown Bob (2005) 4.200 run.gate"}},
        {"only split tests with the distance",
         query(20),
         {"microphone 1 Evans Eve (2004) 3.200 split.gate"}},
        {"nobody", with([](RankingQuery& q) { q.from = "2025-01-01"; }), {}},
    };
    // Each case is rendered as plain lines of start, rank, subject, time and file, so a whole
    // ranking is compared at once.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ranking ranking = RankSubjects(root.path(), c.query);
        EXPECT_EQ(ranking.distanceM, c.query.distanceM);
        std::vector<std::string> rows;
        for (const RankingGroup& group : ranking.groups) {
            // No group may be listed without rows.
            EXPECT_FALSE(group.rows.empty());
            for (const RankingRow& row : group.rows) {
                char time[16];
                // Times are written with three decimals, as in the expected lines.
                std::snprintf(time, sizeof time, "%.3f", row.timeS);
                rows.push_back(std::string(RunStartModeName(group.startMode)) + " " +
                               std::to_string(row.rank) + " " + row.subject + " " + time + " " +
                               row.run.file);
            }
        }
        EXPECT_EQ(rows, c.rows);
        // Every file in this register is readable, so no case skips anything.
        EXPECT_TRUE(ranking.skipped.empty());
    }
    // The name and the birth year come apart for the tables.
    const Ranking ranking = RankSubjects(root.path(), query(30));
    // The first microphone row is Adams. The subject text "Adams Ann (2004)" is split into name
    // and year.
    EXPECT_EQ(ranking.groups[0].rows[0].name, "Adams Ann");
    EXPECT_EQ(ranking.groups[0].rows[0].birthYear, 2004);
    // The photocell group's second row is Dean, who was registered without a birth date.
    EXPECT_EQ(ranking.groups[3].rows[1].birthYear, std::nullopt);
}

TEST(RankingQuery, RefusesWhatIsNoDateAndRangesThatEndBeforeTheyBegin) {
    struct Case {
        std::optional<std::string> from;
        std::optional<std::string> to;
        std::optional<int> bornFrom;
        std::optional<int> bornTo;
        RankingQueryFault fault;
    };
    // Dates must be real calendar dates written as YYYY-MM-DD with zero padding: 29 February
    // passes in 2024 but not in 2023. An empty string is not a date. Ranges may start and end on
    // the same day or year, but may not end before they begin.
    const std::vector<Case> cases = {
        {{}, {}, {}, {}, RankingQueryFault::kNone},
        {"2024-02-29", "2024-02-29", 2005, 2005, RankingQueryFault::kNone},
        {"2024-13-45", {}, {}, {}, RankingQueryFault::kFromNotADate},
        {"2023-02-29", {}, {}, {}, RankingQueryFault::kFromNotADate},
        {"2024-1-01", {}, {}, {}, RankingQueryFault::kFromNotADate},
        {{}, "2024-04-31", {}, {}, RankingQueryFault::kToNotADate},
        {{}, "", {}, {}, RankingQueryFault::kToNotADate},
        {"2024-05-02", "2024-05-01", {}, {}, RankingQueryFault::kFromAfterTo},
        {{}, {}, 2006, 2005, RankingQueryFault::kBornFromAfterBornTo},
    };
    for (const Case& c : cases) {
        RankingQuery query;
        query.distanceM = 30;
        query.from = c.from;
        query.to = c.to;
        query.bornFrom = c.bornFrom;
        query.bornTo = c.bornTo;
        EXPECT_EQ(FaultOf(query), c.fault) << c.from.value_or("-") << " " << c.to.value_or("-");
    }
}

TEST(RunStartModeNamed, ReadsBackEveryStartsName) {
    // Every start in the ranking order reads back from its name. A name that no start has gives
    // nullopt.
    for (const RunStartMode mode : kRankingStartOrder) {
        EXPECT_EQ(RunStartModeNamed(RunStartModeName(mode)), mode);
    }
    EXPECT_EQ(RunStartModeNamed("flying"), std::nullopt);
    EXPECT_EQ(RankingGroupHeading(RunStartMode::kStartBlock), "Start: start-block");
}

}  // namespace
}  // namespace kd
