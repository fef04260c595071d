// A testing day: who runs next, each run stored on its athlete's trial, and
// the corrections a coach makes (repeat, skip, a late athlete, the end).
//
// Every change is written to the session file at once, atomically, so that a
// crash loses at most the run in progress. Every call is safe in any state:
// one that does not apply returns false and changes nothing.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "session/session_state.h"

namespace kd {

class TestingDaySession {
  public:
    // file: where the session is written after every change; empty keeps it
    // in memory only.
    explicit TestingDaySession(std::filesystem::path file = {});
    // A session read back from its file, to resume; see LoadSession.
    TestingDaySession(std::filesystem::path file, SessionState state);

    // Starts a new session with every athlete's trials queued in the setup's
    // order, reading each athlete's best saved time first. The reason the
    // setup or the athletes cannot begin ("Trials per athlete must be from 1
    // to 10."), or nothing; on a refusal nothing changes. Athletes listed
    // twice (by folder) run once.
    std::optional<std::string> Begin(const SessionSetup& setup,
                                     const std::vector<SessionAthlete>& athletes);

    // The athlete and trial up next, or running; nothing once Finished.
    std::optional<Slot> Current() const;

    // Stores the run on the current trial and brings up the next turn. False
    // when there is no current trial.
    bool RecordRun(TrialRun run);

    // Between runs, sets the last recorded run aside: its file moves into
    // the set-aside subfolder of its folder and its trial comes up again
    // next. Once per recorded run. False when nothing is left to repeat, the
    // session has ended, or the file exists but cannot be moved.
    bool Repeat();

    // The current athlete's turns at the head of the queue move to its end:
    // in rounds the next turn, in blocks the whole block. False when no other
    // athlete is waiting.
    bool Skip();

    // A late athlete joins with all its trials: in rounds each trial joins
    // its round, in blocks at the end. Never before the current turn. False
    // before Begin, after End, and when the athlete is already in it.
    bool AddAthlete(const SessionAthlete& athlete);

    // Ends the session early; the queue is kept in the file for the record.
    void End();
    // Ended, or every trial run.
    bool Finished() const;

    const SessionState& state() const { return state_; }
    const std::filesystem::path& file() const { return file_; }
    // Whether the last change reached the file (true without a file).
    bool written() const { return written_; }

  private:
    void Write();

    std::filesystem::path file_;
    SessionState state_;
    bool written_ = true;
};

struct SessionLoad {
    std::optional<TestingDaySession> session;  // writes back to the file it was read from
    std::string error;                         // empty with a session, and when there is no file
};

// The session in file, to resume. No file is no session and no error; a file
// that cannot be read or is refused is no session and the error says why,
// and the file is left as it is.
SessionLoad LoadSession(const std::filesystem::path& file);

// The session's file in the data folder.
std::filesystem::path SessionFilePath(const std::filesystem::path& dataFolder);

}  // namespace kd
