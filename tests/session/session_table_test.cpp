/*
 * Checks how a testing-day session's state becomes a results table, a CSV export, a top-five list
 * and a printed page. Sessions are driven through TestingDaySession with the shared fixtures.
 * SessionTableOf's output then feeds SessionTopFive and SessionPage, while SessionCsv reads the
 * state directly. Times are ticks printed as seconds with three decimals, so 4250 shows as
 * "4.250".
 */
#include "session/session_table.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "session/session_fixtures.h"
#include "session/session_page.h"
#include "session/testing_day_session.h"

namespace kd {
namespace {

using test::Athletes;
using test::Finish;
using test::SplitSetup;

// A run that stopped after the 10 m gate; the table shows it as DNF, with no best and no rank.
TrialRun EndedEarly() {
    return {"", 1765620000, {{10, 1500}}, false};
}

// Four athletes, two trials in rounds; A's best saved time is 4.200 s.
TestingDaySession Day() {
    TestingDaySession day;
    EXPECT_FALSE(day.Begin(SplitSetup(2), Athletes(4)));
    // In rounds order these three runs are trial 1 for A, B and C. Repeat then sets C's 4.000
    // aside and queues C's trial 1 again, so the next four runs are C's retry, D's early end and
    // trial 2 for A and B. That leaves C's trial 2 up next.
    for (const TrialRun& run : {Finish(4250), Finish(4300), Finish(4000)}) {
        EXPECT_TRUE(day.RecordRun(run));
    }
    EXPECT_TRUE(day.Repeat());
    for (const TrialRun& run : {Finish(4150), EndedEarly(), Finish(4150), Finish(4100)}) {
        EXPECT_TRUE(day.RecordRun(run));
    }
    return day;
}

// Gives A a saved best of 4.200 s, which A's personal-best marks are measured against.
SessionState WithBest(SessionState state) {
    state.athletes[0].previousBestTicks = 4200;
    return state;
}

struct ExpectedRow {
    std::vector<std::string> cells;
    std::string flags;  // per trial: P personal best, S set aside, C current, - none
    std::string best;
    std::string rank;
};

// The flag is the first of P, S and C that holds, so a set-aside cell that is also current reads
// S. Failures name the row's athlete.
void ExpectRows(const SessionTable& table, const std::vector<ExpectedRow>& expected) {
    ASSERT_EQ(table.rows.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const SessionRow& row = table.rows[i];
        std::vector<std::string> cells;
        std::string flags;
        for (const SessionCell& cell : row.trials) {
            cells.push_back(cell.text);
            flags += cell.personalBest ? 'P' : cell.setAside ? 'S' : cell.current ? 'C' : '-';
        }
        EXPECT_EQ(cells, expected[i].cells) << row.athlete;
        EXPECT_EQ(flags, expected[i].flags) << row.athlete;
        EXPECT_EQ(row.best, expected[i].best) << row.athlete;
        EXPECT_EQ(row.rank, expected[i].rank) << row.athlete;
    }
}

TEST(SessionTableOf, RanksTheBestTimesAndMarksPersonalBestsSetAsideAndTheTrialUpNext) {
    TestingDaySession day = Day();
    const SessionTable table = SessionTableOf(WithBest(day.state()));
    EXPECT_EQ(table.headings,
              (std::vector<std::string>{"Athlete", "Trial 1", "Trial 2", "Best (s)", "Rank"}));
    // A beats the saved 4.200 only in trial 2; B beats its own trial 1; C's
    // repeated 4.000 no longer counts; D has no time and no rank.
    ExpectRows(table, {{{"4.250", "4.150"}, "-P", "4.150", "2"},
                       {{"4.300", "4.100"}, "-P", "4.100", "1"},
                       {{"4.150", ""}, "-C", "4.150", "2"},
                       {{"DNF", ""}, "--", "", ""}});

    // Sets aside the last recorded run, B's 4.100. B's best falls back to 4.300. A and C now tie
    // at rank 1, and B takes rank 3 because the tie uses up rank 2.
    ASSERT_TRUE(day.Repeat());
    ExpectRows(SessionTableOf(WithBest(day.state())), {{{"4.250", "4.150"}, "-P", "4.150", "1"},
                                                       {{"4.300", "(4.100)"}, "-S", "4.300", "3"},
                                                       {{"4.150", ""}, "--", "4.150", "1"},
                                                       {{"DNF", ""}, "--", "", ""}});
    // The S flag hides the current mark, so this checks directly that B's repeated trial 2 is up
    // next.
    EXPECT_TRUE(SessionTableOf(day.state()).rows[1].trials[1].current);
}

TEST(SessionCsv, HoldsEveryGateOfTheKeptRunsTheBestAndTheRank) {
    TestingDaySession day;
    std::vector<SessionAthlete> athletes = Athletes(2);
    athletes[0].description = "Novak, \"Jan\" (2004)";
    ASSERT_FALSE(day.Begin(SplitSetup(1), athletes));
    // A's 3.900 is set aside and replaced by 4.200, and B then ends early after 10 m.
    ASSERT_TRUE(day.RecordRun(Finish(3900)));
    ASSERT_TRUE(day.Repeat());
    ASSERT_TRUE(day.RecordRun(Finish(4200)));
    ASSERT_TRUE(day.RecordRun(EndedEarly()));

    // Each kept trial gets one column per gate; here these are 1400, 2800 and 4200 ticks from
    // Finish's thirds. A field holding a comma or quote is wrapped in quotes, with inner quotes
    // doubled, and rows end in CRLF. B's unreached gates, best and rank stay empty.
    EXPECT_EQ(SessionCsv(day.state()),
              "Athlete,Trial 1 10 m (s),Trial 1 20 m (s),Trial 1 30 m (s),Best (s),Rank\r\n"
              "\"Novak, \"\"Jan\"\" (2004)\",1.400,2.800,4.200,4.200,1\r\n"
              "B (2000),1.500,,,,\r\n");
}

TEST(SessionTopFive, TakesTheFiveBestRanksWithTiesInTheSessionsOrder) {
    TestingDaySession day;
    ASSERT_FALSE(day.Begin(SplitSetup(1), Athletes(7)));
    // The runs go to A through G in turn. C has no time, and F's 4.400 would rank sixth. B and E
    // share rank 2, so G is fourth.
    for (const TrialRun& run : {Finish(4300), Finish(4100), EndedEarly(), Finish(4000),
                                Finish(4100), Finish(4400), Finish(4200)}) {
        ASSERT_TRUE(day.RecordRun(run));
    }
    std::vector<std::string> top;
    for (const TopEntry& entry : SessionTopFive(SessionTableOf(day.state()))) {
        top.push_back(std::to_string(entry.rank) + " " + entry.athlete + " " + entry.time);
    }
    EXPECT_EQ(top,
              (std::vector<std::string>{"1 D (2000) 4.000", "2 B (2000) 4.100", "2 E (2000) 4.100",
                                        "4 G (2000) 4.200", "5 A (2000) 4.300"}));
}

std::vector<const TextOp*> Texts(const DisplayList& page) {
    std::vector<const TextOp*> texts;
    for (const DrawOp& op : page.ops) {
        if (const auto* text = std::get_if<TextOp>(&op)) {
            texts.push_back(text);
        }
    }
    return texts;
}

const TextOp* Find(const DisplayList& page, const std::string& text) {
    for (const TextOp* op : Texts(page)) {
        if (op->text == text) {
            return op;
        }
    }
    return nullptr;
}

TEST(SessionPage, PrintsTheTableWithItsMarksAndSaysWhatDidNotFit) {
    const DisplayList page =
        SessionPage("split test, microphone start, 30 m", SessionTableOf(WithBest(Day().state())));
    EXPECT_EQ(page.coordinates, Coordinates::kPageTenthsOfMm);
    ASSERT_NE(Find(page, "split test, microphone start, 30 m"), nullptr);
    // A personal-best cell is printed with a trailing star in red; 4.100 is B's trial 2.
    const TextOp* best = Find(page, "4.100 *");
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->colour, kRed);
    ASSERT_NE(Find(page, "D (2000)"), nullptr);
    // Only C's trial 2 is current, so exactly one shaded rectangle is drawn.
    EXPECT_EQ(
        std::count_if(page.ops.begin(), page.ops.end(),
                      [](const DrawOp& op) { return std::holds_alternative<RectangleOp>(op); }),
        1)
        << "the trial up next is shaded";

    TestingDaySession crowd;
    // Fifty athletes overflow the page: 37 rows are printed and the other 13 are only counted. No
    // text box may reach below -2670 in the page's tenths of a millimetre.
    ASSERT_FALSE(crowd.Begin(SplitSetup(1), Athletes(50)));
    const DisplayList full = SessionPage("", SessionTableOf(crowd.state()));
    EXPECT_NE(Find(full, "13 more athletes are in the CSV export."), nullptr);
    for (const TextOp* text : Texts(full)) {
        EXPECT_GE(text->box.bottom, -2670) << text->text;
    }
}

}  // namespace
}  // namespace kd
