/*
 * Checks the text format of a testing day's session: encoding, parsing with errors that name the
 * file and line, writing after every change, and loading. RichState drives a TestingDaySession
 * through recorded, repeated, early and skipped runs so that every kind of record appears. The
 * round-trip test requires parsing to give back an equal state and re-encoding to give the same
 * text. WithLine edits one line of a good encoding, so each malformed case differs from a valid
 * file in one place.
 */
#include "session/session_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "session/session_fixtures.h"
#include "session/testing_day_session.h"
#include "support/temp_dir.h"

namespace kd {
namespace {

namespace fs = std::filesystem;
using test::Athletes;
using test::Finish;
using test::SplitSetup;

// Every kind of record: escapes in the texts, set-aside and incomplete runs,
// a best time and none, the run Repeat may set aside.
SessionState RichState() {
    TestingDaySession session;
    std::vector<SessionAthlete> athletes = Athletes(3);
    // The folder holds a tab and a backslash, and the description holds quotes and a newline, so
    // both fields need escaping.
    athletes[0] = {"/data/Žofia\tŠ\\x", "Žofia \"Š\"\n(2003)"};
    // Begin is expected to give a false result for this valid setup, as the crash test also
    // requires before recording anything.
    EXPECT_FALSE(
        session.Begin(SplitSetup(3, SessionOrder::kRounds, kMicrophoneWithReaction), athletes));
    // The carriage return in the file name needs escaping as well.
    EXPECT_TRUE(session.RecordRun(Finish(4123, "/data/a\r.gate")));
    EXPECT_TRUE(session.Repeat());
    EXPECT_TRUE(session.RecordRun(Finish(4099, "/data/b.gate")));
    TrialRun early{"/data/c.gate", -5, {{7.3, 1401}}, false};
    EXPECT_TRUE(session.RecordRun(early));
    EXPECT_TRUE(session.Skip());
    SessionState state = session.state();
    // Set on the copied state rather than through the session, so the encoding also covers a
    // previous best and the arm-next flag.
    state.athletes[1].previousBestTicks = 4321;
    state.setup.armNextByItself = true;
    return state;
}

// The second state covers what RichState lacks: the shuttle test, blocks order, ten trials, an
// athlete with no previous best and an ended session.
TEST(SessionFile, ReadsBackWhatItWrote) {
    SessionState shuttle;
    shuttle.setup.test = SessionTest::kShuttle;
    shuttle.setup.shuttleSegments = 4;
    shuttle.setup.shuttleDistance = 7.3f;
    shuttle.setup.trials = 10;
    shuttle.setup.order = SessionOrder::kBlocks;
    // No previous best, and ten empty attempt lists, one for each trial.
    shuttle.athletes = {{{"f", ""}, std::nullopt, std::vector<std::vector<TrialAttempt>>(10)}};
    // Ten turns, all for athlete 0, one per trial.
    shuttle.queue = std::vector<int>(10, 0);
    shuttle.ended = true;

    for (const SessionState& state : {RichState(), shuttle}) {
        const std::string text = EncodeSession(state);
        const SessionParse parsed = ParseSession(text, "testing-day.session");
        ASSERT_TRUE(parsed.state) << parsed.error << "\n" << text;
        EXPECT_EQ(*parsed.state, state) << text;
        // Re-encoding must reproduce the text, so each state has a single spelling in the file.
        EXPECT_EQ(EncodeSession(*parsed.state), text);
    }
}

// The text with line number (1-based) replaced; an empty replacement removes it.
std::string WithLine(const std::string& text, int number, const std::string& replacement) {
    // Splits at each newline, so a final piece without a newline is dropped. A number beyond the
    // last line leaves the text as it was.
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    std::string result;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (static_cast<int>(i) + 1 != number) {
            result += lines[i] + '\n';
        } else if (!replacement.empty()) {
            result += replacement + '\n';
        }
    }
    return result;
}

// Errors start with the given file name and, where a line is blamed, its number. Only the start of
// each message is compared, so long messages are cut to a recognisable prefix.
TEST(SessionFile, RefusesAMalformedFileNamingTheLine) {
    const std::string good = EncodeSession(RichState());
    // Lines: 1 magic, 2 version, 3 test, 4 trials, 5 order, 6 arm-next,
    // 7 ended, 8-10 athletes, 11 queue, 12 last, 13... runs.
    ASSERT_EQ(good.substr(0, good.find('\n')), "kelvo-davod testing day");
    struct Case {
        std::string text;
        std::string error;
    };
    // Each case breaks one record. A missing arm-next line is noticed only at the record after it,
    // and a setup that cannot run is blamed on the first athlete record. Queue and last-run
    // mismatches name no line, a count too large for an integer is refused like 11, and 10001 tabs
    // exceed the field limit.
    const std::vector<Case> cases = {
        {"", "s, line 1: the version line is missing."},
        {"kelvo-davod testing day\n", "s, line 2: the version line is missing."},
        {WithLine(good, 1, "GATE"), "s, line 1: this is not a testing day's session file."},
        {WithLine(good, 2, "version\t2"), "s, line 2: version 2 is not one this program reads."},
        {WithLine(good, 3, "test\tsplit\t4\t10"), "s, line 3: 'test' must be split"},
        {WithLine(good, 3, "test\tsplit\t2\t10\t10\t10\t0\t0\t0"),
         "s, line 8: the test cannot be run: The split test needs a microphone"},
        {WithLine(good, 3, "test\tsplit\t0\tnan\t10\t10\t0\t0\t0"),
         "s, line 3: split distance 1 is not a number."},
        {WithLine(good, 4, "trials\t11"), "s, line 4: trials must be a number from 1 to 10."},
        {WithLine(good, 4, "trials\t99999999999999999999"), "s, line 4: trials must be"},
        {WithLine(good, 5, "order\tround"), "s, line 5: 'order' must be rounds or blocks."},
        {WithLine(good, 6, "trials\t3"), "s, line 6: a second 'trials' line."},
        {WithLine(good, 6, ""), "s, line 7: the 'arm-next' line is missing before it."},
        {WithLine(good, 6, "colour\tred"), "s, line 6: 'colour' is not a record of a session"},
        // A long key is cut short, never within a character.
        {WithLine(good, 6, std::string(23, 'x') + "žžž"),
         "s, line 6: '" + std::string(23, 'x') + "...' is not a record"},
        {WithLine(good, 11, "queue" + std::string(10001, '\t')),
         "s, line 11: the line has too many fields."},
        {WithLine(good, 10, "athlete\t/nonexistent/register/B\tX\t-"),
         "s, line 10: the athlete's folder is listed twice."},
        {WithLine(good, 9, "athlete\tB\\q\tB\t-"), "s, line 9: the athlete's folder or desc"},
        {WithLine(good, 9, "athlete\tB\tB\t-1"), "s, line 9: the best time must be"},
        {WithLine(good, 11, "queue\t0\t3"), "s, line 11: turn 2 names no athlete of the session."},
        {WithLine(good, 11, "queue\t0\t1"), "s, line 11: the turns of athlete 0 do not match"},
        {WithLine(good, 11, ""), "s: the 'queue' line is missing."},
        {WithLine(good, 12, "last\t0\t1"), "s: the last run recorded is not its athlete's lat"},
        {WithLine(good, 13, "athlete\tD\tD\t-"), "s, line 13: 'athlete' is out of place."},
        {WithLine(good, 13, "run\t0\t0\tkept\tcomplete\t1\tf\t10"), "s, line 13: a run needs"},
        {WithLine(good, 13, "run\t0\t9\tkept\tcomplete\t1\tf"), "s, line 13: the run names no"},
        {WithLine(good, 13, "run\t0\t0\tkept\tcomplete\t1\tf\tinf\t1"),
         "s, line 13: gate 1 needs a distance and a time."},
        {WithLine(good, 15, "run\t0\t0\tkept\tcomplete\t1\tf"),
         "s, line 15: the trial already has a kept run."},
        {good.substr(0, good.size() - 1), "s, line 15: the line is cut off."},
    };
    for (const Case& c : cases) {
        // The short name "s" is what starts every expected error.
        const SessionParse parsed = ParseSession(c.text, "s");
        EXPECT_FALSE(parsed.state) << c.error;
        EXPECT_EQ(parsed.error.substr(0, c.error.size()), c.error) << parsed.error;
    }
}

// A session created with a file writes after Begin and after each of the seven changes. After
// every one, loading the file must give the live state, so a crash at any point resumes where it
// stopped.
TEST(SessionFile, EveryChangeReachesTheFileSoThatACrashResumesWhereItStopped) {
    test::TempDir data;
    const fs::path file = SessionFilePath(data.path());
    TestingDaySession session(file);
    // Gives an empty state when loading fails, so the equality check fails instead of
    // dereferencing a missing session.
    const auto resumed = [&] {
        SessionLoad load = LoadSession(file);
        EXPECT_TRUE(load.session) << load.error;
        return load.session ? load.session->state() : SessionState{};
    };
    ASSERT_FALSE(session.Begin(SplitSetup(2), Athletes(3)));
    EXPECT_EQ(resumed(), session.state());
    const std::vector<std::function<bool()>> changes = {
        [&] { return session.RecordRun(Finish(4100, "a.gate")); },
        [&] { return session.Skip(); },
        [&] { return session.RecordRun(Finish(4200, "b.gate")); },
        [&] { return session.Repeat(); },
        [&] {
            // Adding an athlete in the middle of the session must also reach the file.
            return session.AddAthlete({"/nowhere/X", "X"});
        },
        [&] { return session.RecordRun(Finish(4000, "c.gate")); },
        [&] { return (session.End(), true); },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        ASSERT_TRUE(changes[i]()) << i;
        EXPECT_TRUE(session.written());
        EXPECT_EQ(resumed(), session.state()) << "after change " << i;
    }

    // The resumed session goes on writing to the file it came from.
    SessionLoad load = LoadSession(file);
    ASSERT_TRUE(load.session);
    EXPECT_EQ(load.session->file(), file);
}

// A missing file is no session with an empty error, not a failure. A file that fails to parse
// gives the parse error under the file's own name and is left byte for byte as it was.
TEST(SessionFile, LoadingNoFileIsNoSessionAndABadFileIsLeftAsItIs) {
    test::TempDir data;
    const fs::path file = SessionFilePath(data.path());
    SessionLoad none = LoadSession(file);
    EXPECT_FALSE(none.session);
    EXPECT_EQ(none.error, "");

    test::WriteBytes(file.string(), "kelvo-davod testing day\nversion\t1\nbogus\n");
    SessionLoad bad = LoadSession(file);
    EXPECT_FALSE(bad.session);
    EXPECT_EQ(bad.error, "testing-day.session, line 3: 'bogus' is not a record of a session file.");
    EXPECT_EQ(test::ReadBytes(file.string()), "kelvo-davod testing day\nversion\t1\nbogus\n");
}

}  // namespace
}  // namespace kd
