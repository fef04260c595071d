// The testing day as a table of texts, the one source of what the session
// window lists, the printed page shows, the CSV file holds and the athlete
// display ranks: one row an athlete, one column a trial.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "session/session_state.h"

namespace kd {

struct SessionCell {
    // The time at the last gate ("4.123"), "DNF" for a run ended early,
    // either in parentheses while the trial's run is set aside and waits to
    // be run again, "" before the trial is run.
    std::string text;
    // Faster than the athlete's best saved time before the session and than
    // the earlier trials.
    bool personalBest = false;
    bool setAside = false;
    bool current = false;  // up next or running
};

struct SessionRow {
    std::string athlete;  // "Name (YYYY)"
    std::vector<SessionCell> trials;
    std::string best;  // the best time, "" without one
    std::string rank;  // "1"; "" without a time
    std::optional<int32_t> bestTicks;
    int rankNumber = 0;  // equal times share a rank: 1, 2, 2, 4; 0 without a time
};

struct SessionTable {
    std::vector<std::string> headings;  // "Athlete", "Trial 1"..., "Best (s)", "Rank"
    std::vector<SessionRow> rows;       // in the session's order of athletes
};

SessionTable SessionTableOf(const SessionState& state);

// RFC 4180, lines ending in CRLF: the athlete, each trial's time at each gate
// of the test (kept runs only), the best time and the rank.
std::string SessionCsv(const SessionState& state);

struct TopEntry {
    int rank = 0;
    std::string athlete;
    std::string time;

    bool operator==(const TopEntry&) const = default;
};

// The five fastest athletes so far, by rank, equal ranks in the session's order.
std::vector<TopEntry> SessionTopFive(const SessionTable& table);

}  // namespace kd
