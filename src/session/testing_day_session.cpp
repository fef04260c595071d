/*
 * Owns a SessionState together with the path of its file, and changes the state through Begin,
 * RecordRun, Repeat, Skip, AddAthlete and End. Each change that succeeds ends with Write, which
 * stores the whole state and records in written_ whether that worked. The queue drives the day.
 * Current pairs its front athlete with the first trial that has no kept run. RecordRun adds the
 * run to that trial and removes the turn, and Repeat sets the last run aside and puts its turn
 * back at the front. RecordRun, Repeat, Skip and AddAthlete change nothing until Begin has run or
 * a loaded state has been given.
 */
#include "session/testing_day_session.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "datafiles/atomic_file.h"
#include "history/athlete_history.h"
#include "session/run_file_name.h"
#include "session/session_file.h"

namespace kd {

namespace fs = std::filesystem;

namespace {

// The athlete's best saved split time at the last gate with the session's
// start: a flying photocell start is no standard for a standing one.
std::optional<int32_t> PreviousBestTicks(const SessionAthlete& athlete, const SessionSetup& setup) {
    const std::vector<double> gates = SessionGateDistances(setup);
    // A shuttle run has no previous best, so its cells never show a personal best.
    if (setup.test != SessionTest::kSplit || gates.empty()) {
        return std::nullopt;
    }
    AthleteHistory history = ReadAthleteHistory(athlete.folder);
    // Only runs with the session's start mode are kept for comparison.
    std::erase_if(history.runs,
                  [&](const HistoryRun& run) { return run.startMode != SessionStartMode(setup); });
    const std::optional<double> best = BestTimeAt(history.runs, gates.back());
    if (!best) {
        return std::nullopt;
    }
    // Seconds are rounded to milliseconds, so 4.1234 s becomes 4123.
    return static_cast<int32_t>(std::lround(*best * 1000.0));
}

bool Listed(const std::vector<SessionAthleteState>& athletes, const std::string& folder) {
    return std::any_of(athletes.begin(), athletes.end(),
                       [&](const SessionAthleteState& a) { return a.athlete.folder == folder; });
}

SessionAthleteState Joining(const SessionAthlete& athlete, const SessionSetup& setup) {
    SessionAthleteState joining;
    joining.athlete = athlete;
    joining.previousBestTicks = PreviousBestTicks(athlete, setup);
    // One empty list of attempts per trial.
    joining.trials.resize(static_cast<size_t>(setup.trials));
    return joining;
}

// The trial each queued turn runs when the queue is run in its order.
std::vector<int> TrialsOfTurns(const SessionState& state) {
    std::vector<int> next(state.athletes.size());
    for (size_t athlete = 0; athlete < next.size(); ++athlete) {
        next[athlete] = KeptTrials(state.athletes[athlete]);
    }
    std::vector<int> trials;
    for (const int athlete : state.queue) {
        // An athlete's turns take the trials after their kept ones, in order. If A has one kept
        // trial and B none, a queue of [A, B, A] runs trials [1, 0, 2].
        trials.push_back(next[static_cast<size_t>(athlete)]++);
    }
    return trials;
}

}  // namespace

TestingDaySession::TestingDaySession(fs::path file) : file_(std::move(file)) {}

TestingDaySession::TestingDaySession(fs::path file, SessionState state)
    : file_(std::move(file)), state_(std::move(state)) {}

std::optional<std::string> TestingDaySession::Begin(const SessionSetup& setup,
                                                    const std::vector<SessionAthlete>& athletes) {
    if (std::optional<std::string> fault = CheckSessionSetup(setup)) {
        return fault;
    }
    if (athletes.empty()) {
        return "Choose at least one athlete.";
    }
    if (athletes.size() > kMaxSessionAthletes) {
        return "A testing day takes at most " + std::to_string(kMaxSessionAthletes) + " athletes.";
    }
    if (std::any_of(athletes.begin(), athletes.end(),
                    [](const SessionAthlete& athlete) { return athlete.folder.empty(); })) {
        return "Every athlete needs a folder in the register.";
    }
    SessionState begun;
    begun.setup = setup;
    for (const SessionAthlete& athlete : athletes) {
        // A repeated folder is dropped and its first entry kept.
        if (!Listed(begun.athletes, athlete.folder)) {
            begun.athletes.push_back(Joining(athlete, setup));
        }
    }
    const int count = static_cast<int>(begun.athletes.size());
    const bool rounds = setup.order == SessionOrder::kRounds;
    // Two athletes with 3 trials give [0, 1, 0, 1, 0, 1] in rounds and [0, 0, 0, 1, 1, 1] in
    // blocks.
    for (int outer = 0; outer < (rounds ? setup.trials : count); ++outer) {
        for (int inner = 0; inner < (rounds ? count : setup.trials); ++inner) {
            begun.queue.push_back(rounds ? inner : outer);
        }
    }
    state_ = std::move(begun);
    // Begin reports success even if the write fails; only written_ records that.
    Write();
    return std::nullopt;
}

std::optional<Slot> TestingDaySession::Current() const {
    return CurrentSlot(state_);
}

bool TestingDaySession::RecordRun(TrialRun run) {
    const std::optional<Slot> slot = Current();
    if (!slot) {
        return false;
    }
    state_.athletes[static_cast<size_t>(slot->athlete)]
        .trials[static_cast<size_t>(slot->trial)]
        .push_back({std::move(run), false});
    // The turn just run is the one at the front.
    state_.queue.erase(state_.queue.begin());
    // Repeat can only act on this slot.
    state_.lastRecorded = slot;
    Write();
    return true;
}

bool TestingDaySession::Repeat() {
    if (state_.ended || !state_.lastRecorded) {
        return false;
    }
    const Slot slot = *state_.lastRecorded;
    SessionAthleteState& athlete = state_.athletes[static_cast<size_t>(slot.athlete)];
    // Nothing to set aside if the last attempt of that trial is not kept.
    if (KeptAttempt(athlete, slot.trial) == nullptr) {
        return false;
    }
    TrialAttempt& attempt = athlete.trials[static_cast<size_t>(slot.trial)].back();
    // The file moves before the session file is rewritten: a crash between
    // the two leaves the run out of the history, as asked, and the session
    // resumes as before Repeat, which then finds the file gone and completes.
    std::error_code ec;
    // With no file, or a file that is already gone, only the flag changes. The error_code overload
    // keeps exists from throwing.
    if (!attempt.run.file.empty() && fs::exists(attempt.run.file, ec)) {
        const std::optional<fs::path> moved = MoveToSetAside(attempt.run.file);
        // If the move fails, neither the state nor the file changes.
        if (!moved) {
            return false;
        }
        attempt.run.file = moved->string();
    }
    attempt.setAside = true;
    // The earlier trials were kept when this run was recorded, so the same trial comes up again.
    state_.queue.insert(state_.queue.begin(), slot.athlete);
    // Only one Repeat is allowed per recorded run.
    state_.lastRecorded.reset();
    Write();
    return true;
}

bool TestingDaySession::Skip() {
    if (!Current()) {
        return false;
    }
    const int athlete = state_.queue.front();
    // Finds the first turn of a different athlete. The rotation then moves all of the front
    // athlete's leading turns to the end, so [2, 2, 0, 1] becomes [0, 1, 2, 2].
    const auto turns = std::find_if(state_.queue.begin(), state_.queue.end(),
                                    [athlete](int queued) { return queued != athlete; });
    // If every turn left belongs to this athlete, skipping would change nothing.
    if (turns == state_.queue.end()) {
        return false;
    }
    std::rotate(state_.queue.begin(), turns, state_.queue.end());
    Write();
    return true;
}

bool TestingDaySession::AddAthlete(const SessionAthlete& athlete) {
    // A session that has not begun has no setup to join.
    if (state_.ended || state_.athletes.empty() || athlete.folder.empty() ||
        Listed(state_.athletes, athlete.folder) || state_.athletes.size() >= kMaxSessionAthletes) {
        return false;
    }
    const int index = static_cast<int>(state_.athletes.size());
    state_.athletes.push_back(Joining(athlete, state_.setup));
    std::vector<int>& queue = state_.queue;
    // In blocks, or with no turns left, the new athlete's trials are all appended.
    if (state_.setup.order == SessionOrder::kBlocks || queue.empty()) {
        queue.insert(queue.end(), static_cast<size_t>(state_.setup.trials), index);
        Write();
        return true;
    }
    // Each trial goes after the last turn of its round or an earlier one, at
    // the end when every turn left is of a later round; never before the
    // current turn, which may be running.
    std::vector<int> trials = TrialsOfTurns(state_);
    // Insertion point 1 keeps every insert after the front turn.
    size_t earliest = 1;
    for (int trial = 0; trial < state_.setup.trials; ++trial) {
        size_t position = queue.size();
        // Scans backward for the last turn of this round or an earlier one.
        for (size_t turn = queue.size(); turn-- > 0;) {
            if (trials[turn] <= trial) {
                position = turn + 1;
                break;
            }
        }
        position = std::max(position, earliest);
        queue.insert(queue.begin() + static_cast<std::ptrdiff_t>(position), index);
        trials.insert(trials.begin() + static_cast<std::ptrdiff_t>(position), trial);
        // The next trial must follow this one. With queue [B, A, B] running trials [0, 1, 1],
        // adding C gives [B, C, A, B, C].
        earliest = position + 1;
    }
    Write();
    return true;
}

void TestingDaySession::End() {
    if (!state_.ended) {
        state_.ended = true;
        Write();
    }
}

bool TestingDaySession::Finished() const {
    return !Current().has_value();
}

void TestingDaySession::Write() {
    // With no path, nothing is stored and the write counts as done.
    written_ = file_.empty() || WriteFileAtomically(file_.string(), EncodeSession(state_));
}

fs::path SessionFilePath(const fs::path& dataFolder) {
    return dataFolder / "testing-day.session";
}

SessionLoad LoadSession(const std::filesystem::path& file) {
    SessionParse read = ReadSessionFile(file);
    if (!read.state) {
        // A file that cannot be read gives no session, only the error from the read.
        return {std::nullopt, std::move(read.error)};
    }
    return {TestingDaySession(file, std::move(*read.state)), {}};
}

}  // namespace kd
