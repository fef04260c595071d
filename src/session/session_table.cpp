/*
 * Turns a SessionState into the texts of the session table, the CSV and the top five.
 * SessionTableOf builds one row per athlete through RowOf, marks the current cell using
 * CurrentSlot, and then Rank numbers the rows that have a best time. SessionCsv and SessionTopFive
 * both read that table, so every output shows the same bests and ranks.
 */
#include "session/session_table.h"

#include <algorithm>

#include "history/athlete_history.h"
#include "history/history_tables.h"

namespace kd {

namespace {

constexpr size_t kTopCount = 5;

std::string TimeText(int32_t ticks) {
    // Ticks are milliseconds; TimeCell takes seconds.
    return TimeCell(static_cast<double>(ticks) / 1000.0);
}

std::string RunText(const TrialRun& run) {
    const std::optional<int32_t> ticks = FinalTicks(run);
    // An incomplete run, or one with no gates, shows as "DNF".
    return ticks ? TimeText(*ticks) : "DNF";
}

// The athlete's row without its rank; bests are measured against the best
// before the session and the earlier trials, as a run is saved after them.
SessionRow RowOf(const SessionAthleteState& athlete, std::optional<int> currentTrial) {
    SessionRow row;
    row.athlete = athlete.athlete.description;
    std::optional<int32_t> toBeat = athlete.previousBestTicks;
    for (size_t trial = 0; trial < athlete.trials.size(); ++trial) {
        SessionCell cell;
        // A nullopt never equals a trial number, so only the athlete up next has a current cell.
        cell.current = currentTrial == static_cast<int>(trial);
        const std::vector<TrialAttempt>& attempts = athlete.trials[trial];
        if (!attempts.empty()) {
            // Only the latest attempt is shown; earlier attempts that were set aside do not
            // appear.
            const TrialAttempt& latest = attempts.back();
            cell.setAside = latest.setAside;
            cell.text = cell.setAside ? "(" + RunText(latest.run) + ")" : RunText(latest.run);
            const std::optional<int32_t> ticks = FinalTicks(latest.run);
            // Set-aside runs and DNFs neither count as the row's best nor raise the bar for later
            // trials.
            if (!latest.setAside && ticks) {
                // Nothing to beat means no mark, so an athlete without an earlier best gets none.
                // With a previous best of 4200 and trials of 4150, 4180 and 4100, the first and
                // third are marked.
                cell.personalBest = toBeat && *ticks < *toBeat;
                toBeat = toBeat ? std::min(*toBeat, *ticks) : *ticks;
                // The row's best comes from this session's runs only, whatever the previous best
                // was.
                row.bestTicks = row.bestTicks ? std::min(*row.bestTicks, *ticks) : *ticks;
            }
        }
        row.trials.push_back(std::move(cell));
    }
    if (row.bestTicks) {
        row.best = TimeText(*row.bestTicks);
    }
    return row;
}

void Rank(std::vector<SessionRow>& rows) {
    std::vector<size_t> order;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].bestTicks) {
            order.push_back(i);
        }
    }
    // A stable sort keeps session order among equal times.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return *rows[a].bestTicks < *rows[b].bestTicks; });
    for (size_t place = 0; place < order.size(); ++place) {
        SessionRow& row = rows[order[place]];
        // A tie takes the rank of the row before it, so times of 4.0, 4.1, 4.1 and 4.2 rank 1, 2,
        // 2, 4.
        const bool tied = place > 0 && *row.bestTicks == *rows[order[place - 1]].bestTicks;
        row.rankNumber = tied ? rows[order[place - 1]].rankNumber : static_cast<int>(place) + 1;
        row.rank = std::to_string(row.rankNumber);
    }
}

const TrialGate* GateAt(const TrialRun& run, double distanceM) {
    const auto found = std::find_if(run.gates.begin(), run.gates.end(), [&](const TrialGate& gate) {
        // Distances are matched through SameDistance rather than ==.
        return SameDistance(gate.distanceM, distanceM);
    });
    return found == run.gates.end() ? nullptr : &*found;
}

}  // namespace

SessionTable SessionTableOf(const SessionState& state) {
    SessionTable table;
    table.headings.push_back("Athlete");
    for (int trial = 1; trial <= state.setup.trials; ++trial) {
        table.headings.push_back("Trial " + std::to_string(trial));
    }
    table.headings.push_back("Best (s)");
    table.headings.push_back("Rank");
    // Nothing once the session has ended or the queue is empty, and then no cell is current.
    const std::optional<Slot> current = CurrentSlot(state);
    for (size_t athlete = 0; athlete < state.athletes.size(); ++athlete) {
        const bool up = current && current->athlete == static_cast<int>(athlete);
        table.rows.push_back(
            RowOf(state.athletes[athlete], up ? std::optional<int>(current->trial) : std::nullopt));
    }
    Rank(table.rows);
    return table;
}

std::string SessionCsv(const SessionState& state) {
    const std::vector<double> distances = SessionGateDistances(state.setup);
    RunTable csv;
    csv.headings.push_back("Athlete");
    for (int trial = 1; trial <= state.setup.trials; ++trial) {
        // One column per gate per trial; 3 trials with gates at 10, 20 and 30 m give 9 columns.
        for (const double distance : distances) {
            csv.headings.push_back("Trial " + std::to_string(trial) + " " +
                                   DistanceHeading(distance) + " (s)");
        }
    }
    csv.headings.push_back("Best (s)");
    csv.headings.push_back("Rank");
    const SessionTable table = SessionTableOf(state);
    for (size_t athlete = 0; athlete < state.athletes.size(); ++athlete) {
        // SessionTableOf pushes one row per athlete in the same order, so the indices match.
        std::vector<std::string> line{table.rows[athlete].athlete};
        for (int trial = 0; trial < state.setup.trials; ++trial) {
            // Only kept runs are exported; a trial that is set aside or not yet run leaves its
            // cells empty.
            const TrialAttempt* kept = KeptAttempt(state.athletes[athlete], trial);
            for (const double distance : distances) {
                const TrialGate* gate = kept != nullptr ? GateAt(kept->run, distance) : nullptr;
                // A gate the run never reached, as in a DNF, leaves its cell empty.
                line.push_back(gate != nullptr ? TimeText(gate->ticks) : "");
            }
        }
        line.push_back(table.rows[athlete].best);
        line.push_back(table.rows[athlete].rank);
        csv.rows.push_back(std::move(line));
    }
    return RunTableCsv(csv);
}

std::vector<TopEntry> SessionTopFive(const SessionTable& table) {
    std::vector<const SessionRow*> ranked;
    for (const SessionRow& row : table.rows) {
        // Rank 0 means no time, so such rows are left out.
        if (row.rankNumber > 0) {
            ranked.push_back(&row);
        }
    }
    // A stable sort keeps session order among equal ranks.
    std::stable_sort(ranked.begin(), ranked.end(), [](const SessionRow* a, const SessionRow* b) {
        return a->rankNumber < b->rankNumber;
    });
    std::vector<TopEntry> top;
    // At most five entries; anyone tied with the fifth but further down is cut off.
    for (size_t i = 0; i < std::min(ranked.size(), kTopCount); ++i) {
        top.push_back({ranked[i]->rankNumber, ranked[i]->athlete, ranked[i]->best});
    }
    return top;
}

}  // namespace kd
