// Runs a testing day on the run controller: the athlete up next is selected
// in the register with the session's setup in the store, one call arms the
// run, and a run that ends complete is saved at once into the athlete's
// folder and recorded on the trial before the next athlete comes up. No
// end-of-test message interrupts: the status line says what happened.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "base/prompts.h"
#include "base/status_line.h"
#include "measure/run_controller.h"
#include "register/subject_register.h"
#include "session/testing_day_session.h"

namespace kd {

class TestingDayRunner {
  public:
    // Runs a task once the caller's current event has been handled: the next
    // run cannot be armed from inside the end of the last one.
    using Deferrer = std::function<void(std::function<void()>)>;

    TestingDayRunner(AppState& app, SubjectRegister& subjectRegister, RunController& controller,
                     Prompts& prompts, StatusLine& status, Deferrer defer);
    ~TestingDayRunner();

    // A new session, written to the data folder's session file. The refusal
    // is shown and false returned when the setup or the athletes cannot begin.
    bool Begin(const SessionSetup& setup, const std::vector<SessionAthlete>& athletes);
    // At start: offers a session the last run of the program left unfinished
    // ("Resume the testing day of <date> ...?"). No ends it for good.
    bool OfferResume();

    // A session is open and has trials left.
    bool Active() const;
    // A session is open and not ended: its last run may still be repeated.
    bool Open() const;
    // The current athlete's run is armed (Start or Space); false when no
    // session is active, a run is measuring or the unit cannot be started.
    bool Arm();
    bool Repeat();
    bool Skip();
    bool AddAthlete(const SessionAthlete& athlete);
    void End();

    // Null before the first session.
    const TestingDaySession* Session() const { return session_.get(); }
    // Whether the run measuring now was armed by the session.
    bool RunningTrial() const { return runArmed_; }

    // Called after every change of the session or of who is up next.
    void SetChanged(std::function<void()> hook) { changed_ = std::move(hook); }

  private:
    void RunEnded(RunOutcome outcome);
    // Saves the run just ended into the athlete's folder; the file's path or
    // nothing after a message.
    std::optional<std::string> SaveRun(const SessionAthlete& athlete);
    // Selects the athlete up next and puts the session's setup in the store.
    void BringUpNext();
    void Changed();
    const SessionAthlete* CurrentAthlete() const;

    AppState& app_;
    SubjectRegister& register_;
    RunController& controller_;
    Prompts& prompts_;
    StatusLine& status_;
    Deferrer defer_;
    std::unique_ptr<TestingDaySession> session_;
    bool runArmed_ = false;
    std::function<void()> changed_;
};

}  // namespace kd
