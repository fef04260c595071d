/*
 * Drives a testing-day session over the RunController. Begin or OfferResume installs a session,
 * and BringUpNext then selects the current athlete in the register and copies the session's setup
 * into the store. Arm starts a split or shuttle test and sets runArmed_. The run-ended callback,
 * registered in the constructor, comes back to RunEnded. A completed armed run is saved by SaveRun
 * and recorded on the session, and the next athlete is brought up, possibly arming itself through
 * the deferrer. Each change calls the changed hook.
 */
#include "app/testing_day_runner.h"

#include <filesystem>

#include "app/file_commands.h"
#include "app/recovery_file.h"
#include "app/subject_info_command.h"
#include "datafiles/data_file_format.h"
#include "datafiles/file_messages.h"
#include "session/run_file_name.h"
#include "session/session_file.h"
#include "session/testing_day_session.h"
#include "session/trial_run.h"

namespace kd {

namespace {

// The sum of kept trials over all athletes, used in the resume question.
int TrialsRun(const SessionState& state) {
    int run = 0;
    for (const SessionAthleteState& athlete : state.athletes) {
        run += KeptTrials(athlete);
    }
    return run;
}

// Athletes times trials per athlete: 4 athletes with 3 trials plan 12.
int TrialsPlanned(const SessionState& state) {
    return static_cast<int>(state.athletes.size()) * state.setup.trials;
}

}  // namespace

TestingDayRunner::TestingDayRunner(AppState& app, SubjectRegister& subjectRegister,
                                   RunController& controller, Prompts& prompts, StatusLine& status,
                                   Deferrer defer)
    : app_(app),
      register_(subjectRegister),
      controller_(controller),
      prompts_(prompts),
      status_(status),
      defer_(std::move(defer)) {
    // The controller holds a callback into this object, so the destructor clears it again.
    controller_.SetRunEnded([this](RunOutcome outcome) { RunEnded(outcome); });
}

TestingDayRunner::~TestingDayRunner() {
    controller_.SetRunEnded({});
}

bool TestingDayRunner::Begin(const SessionSetup& setup,
                             const std::vector<SessionAthlete>& athletes) {
    // The new session replaces session_ only when its Begin returns no refusal, so a refused setup
    // keeps any earlier session.
    auto session = std::make_unique<TestingDaySession>(SessionFilePath(app_.folders.dataFolder));
    if (const std::optional<std::string> refusal = session->Begin(setup, athletes)) {
        prompts_.ShowMessage(*refusal);
        return false;
    }
    session_ = std::move(session);
    BringUpNext();
    Changed();
    return true;
}

bool TestingDayRunner::OfferResume() {
    SessionLoad loaded = LoadSession(SessionFilePath(app_.folders.dataFolder));
    if (!loaded.error.empty()) {
        prompts_.ShowMessage(loaded.error);
        return false;
    }
    // Nothing is offered when there is no saved session or when its trials are all done.
    if (!loaded.session || loaded.session->Finished()) {
        return false;
    }
    auto session = std::make_unique<TestingDaySession>(std::move(*loaded.session));
    const SessionState& kept = session->state();
    const std::string question = "Resume the testing day of " +
                                 std::to_string(kept.athletes.size()) + " athletes (" +
                                 std::to_string(TrialsRun(kept)) + " of " +
                                 std::to_string(TrialsPlanned(kept)) + " trials run)?";
    if (!prompts_.AskYesNo(question)) {
        // The loaded session is ended here, before session_ would take it, so any current session
        // stays untouched.
        session->End();
        return false;
    }
    session_ = std::move(session);
    BringUpNext();
    Changed();
    return true;
}

bool TestingDayRunner::Active() const {
    // False both without a session and once no trials are left.
    return session_ && !session_->Finished();
}

bool TestingDayRunner::Open() const {
    return session_ && !session_->state().ended;
}

const SessionAthlete* TestingDayRunner::CurrentAthlete() const {
    if (!Active()) {
        return nullptr;
    }
    const std::optional<Slot> slot = session_->Current();
    // The slot's athlete index points into state().athletes; no slot means no trial is left.
    return slot ? &session_->state().athletes[static_cast<size_t>(slot->athlete)].athlete : nullptr;
}

void TestingDayRunner::BringUpNext() {
    const SessionAthlete* athlete = CurrentAthlete();
    if (athlete == nullptr) {
        status_.ShowStatus("Testing day over");
        return;
    }
    // The register selects by a path inside the athlete's folder.
    register_.SelectByDataFolder((std::filesystem::path(athlete->folder) / "run").string());
    // Each athlete brought up gets the session's setup back in the store, so the next armed run
    // measures with it.
    CopySessionSetup(session_->state().setup, app_.store.setup);
}

bool TestingDayRunner::Arm() {
    const SessionAthlete* athlete = CurrentAthlete();
    if (athlete == nullptr || controller_.Measuring()) {
        return false;
    }
    // The athlete is reselected because the register's selection may have changed since the last
    // BringUpNext.
    BringUpNext();
    if (!register_.HasSelection()) {
        prompts_.ShowMessage("The athlete's folder is missing from the register: " +
                             athlete->folder);
        return false;
    }
    const SessionSetup& setup = session_->state().setup;
    // Called before the test starts, so the run about to start ends without an end-of-test message
    // and the status line reports instead.
    controller_.EndNextRunQuietly();
    // Set before the start so that RunEnded, which ignores runs it did not arm, counts this one;
    // it is cleared again when the start fails.
    runArmed_ = true;
    const bool started = setup.test == SessionTest::kSplit ? controller_.StartSplitTest()
                                                           : controller_.StartShuttleTest();
    if (!started) {
        runArmed_ = false;
        return false;
    }
    LabelNewRun(app_, register_);
    status_.ShowStatus(athlete->description + ": armed");
    Changed();
    return true;
}

void TestingDayRunner::RunEnded(RunOutcome outcome) {
    // Runs started by the ordinary test commands end here too and are ignored.
    if (!runArmed_) {
        return;
    }
    runArmed_ = false;
    const SessionAthlete* athlete = CurrentAthlete();
    if (athlete == nullptr) {
        return;
    }
    if (outcome != RunOutcome::kCompleted) {
        status_.ShowStatus(athlete->description + ": run ended early, not counted");
        Changed();
        return;
    }
    // A copy, because the pointer points into the session's state, which RecordRun and BringUpNext
    // change.
    const SessionAthlete runner = *athlete;
    const std::optional<std::string> path = SaveRun(runner);
    // A failed save leaves the trial unrecorded, so the same athlete stays up next.
    if (!path) {
        Changed();
        return;
    }
    // Saved, the run needs no copy for a crash any more.
    ForgetSavedResults(app_);
    session_->RecordRun(TrialRunOf(app_.store, *path));
    status_.ShowStatus(runner.description + ": saved to " + *path);
    BringUpNext();
    Changed();
    // The next arm is deferred so that it runs only after this run-ended callback has returned.
    if (Active() && ArmsNextByItself(session_->state().setup)) {
        defer_([this] { Arm(); });
    }
}

std::optional<std::string> TestingDayRunner::SaveRun(const SessionAthlete& athlete) {
    const DataFileKind kind = KindToSave(app_.store);
    const std::optional<std::filesystem::path> path =
        UniqueRunFilePath(athlete.folder, app_.store.startTime, app_.store.testKind);
    if (!path) {
        prompts_.ShowMessage(kFileSaveError + std::string(": ") + athlete.folder);
        return std::nullopt;
    }
    // SaveDataFile reports its own failures through prompts_, so none is shown here.
    if (!SaveDataFile(FormatOf(kind), path->string(),
                      {app_.store, app_.subject, app_.currentProtocol}, prompts_)) {
        return std::nullopt;
    }
    return path->string();
}

bool TestingDayRunner::Repeat() {
    // Refused while a run is measuring and whenever the session itself refuses.
    if (!session_ || controller_.Measuring() || !session_->Repeat()) {
        return false;
    }
    BringUpNext();
    Changed();
    return true;
}

bool TestingDayRunner::Skip() {
    if (!session_ || controller_.Measuring() || !session_->Skip()) {
        return false;
    }
    BringUpNext();
    Changed();
    return true;
}

bool TestingDayRunner::AddAthlete(const SessionAthlete& athlete) {
    // Unlike Repeat and Skip, this is allowed while a run is measuring.
    if (!session_ || !session_->AddAthlete(athlete)) {
        return false;
    }
    Changed();
    return true;
}

void TestingDayRunner::End() {
    if (!session_ || controller_.Measuring()) {
        return;
    }
    session_->End();
    status_.ShowStatus("Testing day over");
    Changed();
}

void TestingDayRunner::Changed() {
    // The hook is optional; without one, changes go unreported.
    if (changed_) {
        changed_();
    }
}

}  // namespace kd
