// measure: one test run through the same run controller the window uses, on
// the unit KELVO_DAVOD_UNIT chooses, with a real 50 ms tick.
#include <CLI/CLI.hpp>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <thread>

#include "app/app_state.h"
#include "app/configuration_file.h"
#include "app/file_commands.h"
#include "argument_values.h"
#include "base/dialog_bar.h"
#include "command_files.h"
#include "command_help.h"
#include "commands.h"
#include "datafiles/athlete_name.h"
#include "datafiles/file_messages.h"
#include "datafiles/protocol_file.h"
#include "interruption.h"
#include "link/comm_setup.h"
#include "link/device_link.h"
#include "link/timing_decoder.h"
#include "link/unit_choice.h"
#include "measure/run_controller.h"
#include "measure/system_run_clock.h"
#include "measure_dialogs.h"
#include "register/subject_fields_of_record.h"
#include "register/subject_register_model.h"
#include "register_root.h"
#include "report_printing.h"
#include "reports/report_fill.h"
#include "session/run_file_name.h"

namespace kd::cli {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr float kMaxStopAfterSeconds = 86400.0f;
// Between two special shuttles: long enough for the runner to have left the
// gate, so that the next shuttle does not start on the last beam.
constexpr std::chrono::milliseconds kPauseBeforeNextShuttle{500};

constexpr const char* kMeasureUsage =
    "kelvo-davod-cli measure --test split|shuttle|players|special [OPTIONS]\n\n"
    "Runs one test on the timing unit that KELVO_DAVOD_UNIT chooses (ftdi,\n"
    "simulator, simulator:FILE or replay:FILE), as the test commands do. Each\n"
    "option stands in for its setup dialog's field and is checked with that\n"
    "field's range; options left out keep the values of a first start.\n"
    "Prints every live row as the live list shows it (cells separated by tabs),\n"
    "every end-of-test message, then a line \"report\" and the digital report.\n"
    "With --subject the athlete's data label the run, and a complete run is\n"
    "saved in the athlete's folder under a new name, printed as \"saved PATH\".\n"
    "Ctrl-C or SIGTERM ends the run as ESC does (and saves it with --save).\n"
    "Exit codes: 0 complete run, 3 incomplete run, 1 \"Error in communication\"\n"
    "or a failed save, 2 usage error or a value the dialog refuses, 130 or 143\n"
    "after Ctrl-C or SIGTERM.";

// Each test with the options whose field a first start leaves empty, which
// its dialog would refuse.
struct TestCommand {
    const char* name;
    void (RunController::*command)();
    std::vector<const char*> required;
};
const TestCommand kTests[] = {
    {"split", &RunController::SplitTest, {"--distances"}},
    {"shuttle", &RunController::ShuttleTest, {"--length"}},
    {"players", &RunController::PlayersTest, {"--protocol"}},
    {"special", &RunController::SpecialShuttleTest, {"--distance-i", "--distance-ii"}}};

// Messages of the end of a test go with the rows; everything else is an error
// report. The one question asked here is whether to replace the --save file.
class MeasurePrompts : public Prompts {
  public:
    explicit MeasurePrompts(Streams streams) : streams_(streams) {}
    void ShowMessage(const std::string& text, MessageIcon) override {
        const bool endOfTest = text == kEndOfTest || text == kIncompleteRun;
        // Flushed, so that a pipe shows the run as it happens.
        (endOfTest ? streams_.out : streams_.err) << text << std::endl;
    }
    bool AskYesNo(const std::string&) override { return true; }

  private:
    Streams streams_;
};

class NoDialogBar : public DialogBar {
  public:
    void HideDialogBar() override {}
    int ShowRunBar() override { return 0; }
    int ShowExportBar() override { return 0; }
    void ShowIgnoreButton(bool) override {}
    int DialogBarTemplate() const override { return 0; }
};

// The command line has no menus to enable.
class NoMenus : public CommandStates {
  public:
    void UpdateCommandStates() override {}
};

class FlagTimer : public RunTimer {
  public:
    void StartRunTimer() override { running = true; }
    void StopRunTimer() override { running = false; }
    bool running = false;
};

class PrintingView : public RunView {
  public:
    PrintingView(const ReportTable& table, std::ostream& out) : table_(table), out_(out) {}
    void Repaint() override {}
    void ListRowChanged(int row) override {
        PrintReportRow(table_, row, out_);
        out_.flush();  // a pipe shows each row as it comes
    }
    void ScrollListToRow(int) override {}
    void PlaceList(int, int, int, int) override {}
    void GiveFocus() override {}

  private:
    const ReportTable& table_;
    std::ostream& out_;
};

// Where the test's data file goes: the --save path, or else a new name in the
// athlete's folder.
struct SaveTarget {
    std::optional<std::string> path;
    std::optional<std::string> athleteFolder;
};

// Writes the data file of the test held to its target, or nothing without one.
// The athlete's folder takes only a complete run, as a testing day's does: the
// history and the ranking read every file there.
class FileSave : public SaveCommand {
  public:
    FileSave(SaveTarget target, AppState& state, std::function<bool()> runComplete,
             std::ostream& err)
        : target_(std::move(target)),
          state_(state),
          runComplete_(std::move(runComplete)),
          err_(err) {}
    bool RunSave() override {
        if (saved) {
            return true;
        }
        std::optional<std::string> path = target_.path;
        if (!path && target_.athleteFolder) {
            keptOutOfFolder = !runComplete_();
            path = keptOutOfFolder ? std::nullopt : NewRunPath(*target_.athleteFolder);
            failed = !keptOutOfFolder && !path;
            generatedPath = path;
        }
        if (!path) {
            return false;
        }
        ResultsStore& store = state_.store;
        // --save replaces the file without asking; a new name replaces nothing.
        FilePrompts prompts("measure", *path, err_, true);
        const bool written = SaveDataFile(FormatOf(KindToSave(store)), *path,
                                          {store, state_.subject, state_.currentProtocol}, prompts);
        saved = written;
        failed = !written;
        return written;
    }
    bool saved = false;
    bool failed = false;
    // An incomplete run that the athlete's folder did not take.
    bool keptOutOfFolder = false;
    // The name the run was given in the athlete's folder.
    std::optional<std::string> generatedPath;

  private:
    std::optional<std::string> NewRunPath(const std::string& folder) {
        const ResultsStore& store = state_.store;
        const auto path = UniqueRunFilePath(folder, store.startTime, store.testKind);
        if (!path) {
            const std::string cause = ReadProblem(folder);
            err_ << CommandPrefix("measure") << folder << ": " << kFileSaveError
                 << (cause.empty() ? "" : " (" + cause + ")") << "\n";
            return std::nullopt;
        }
        return path->string();
    }

    SaveTarget target_;
    AppState& state_;
    std::function<bool()> runComplete_;
    std::ostream& err_;
};

std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> items;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');) {
        items.push_back(item);
    }
    return items;
}

// The setup dialogs' fields go straight into options, all but --distances,
// which is split at its commas first.
struct MeasureArguments {
    std::optional<std::string> test;
    std::optional<std::string> distances;
    std::optional<std::string> refractory;
    std::optional<std::string> stopAfter;
    std::optional<std::string> save;
    std::optional<std::string> subject;
    std::optional<std::string> root;
    MeasureOptions options;
    std::vector<std::string> positionals;
};

void AddOptions(CLI::App& command, MeasureArguments& arguments) {
    MeasureOptions& options = arguments.options;
    command.add_option("--test", arguments.test, "split, shuttle, players or special");
    command.add_option("--start", options.start,
                       "split: microphone, photocell, start-block or microphone+start-block");
    command.add_option("--distances", arguments.distances,
                       "split: up to six split distances in m, e.g. 20,10,10");
    command.add_option("--segments", options.segments, "shuttle: number of segments, 1 to 50");
    command.add_option("--length", options.length, "shuttle: length of a segment in m, 0.1 to 100");
    command.add_option("--protocol", options.protocol,
                       "players: the protocol file (" + std::string(kProtocolExtension) + ")");
    command.add_option("--shuttles", options.shuttles, "special: number of shuttles, 1 to 10");
    command.add_option("--name", options.name,
                       "special: the athlete's name, at most 65 characters (with --subject, "
                       "the athlete's)");
    command.add_option("--distance-i", options.distanceI,
                       "special: shuttle distance I in m, 0.1 to 50");
    command.add_option("--distance-ii", options.distanceII,
                       "special: shuttle distance II in m, 0.1 to 100");
    command.add_option("--refractory", arguments.refractory,
                       "refractory period in ms, 0 to " + std::to_string(kMaxRefractoryTicks));
    command.add_option("--stop-after", arguments.stopAfter, "press ESC after this many seconds");
    command.add_option("--save", arguments.save,
                       "write the test's data file to this path at the end");
    command.add_option("--subject", arguments.subject,
                       "the athlete from the register: name, or \"Name (YYYY)\" where names "
                       "are shared");
    command.add_option("--root", arguments.root, RootOptionHelp());
    command.add_option("positionals", arguments.positionals);
    // The names of the values, as the help shows them.
    for (const auto& [option, value] : {std::pair{"--test", "TEST"},
                                        {"--start", "START"},
                                        {"--distances", "d0,d1,..."},
                                        {"--segments", "N"},
                                        {"--length", "M"},
                                        {"--protocol", "FILE"},
                                        {"--shuttles", "N"},
                                        {"--name", "NAME"},
                                        {"--distance-i", "M"},
                                        {"--distance-ii", "M"},
                                        {"--refractory", "R"},
                                        {"--stop-after", "S"},
                                        {"--save", "FILE"},
                                        {"--subject", "NAME"},
                                        {"--root", "DIR"}}) {
        command.get_option(option)->type_name(value);
    }
}

// Everything one run needs, alive for the whole command.
struct MeasureRun {
    MeasureRun(AppState& runState, Streams streams, MeasureOptions options, SaveTarget target,
               UnitDriverFactory factory)
        : state(runState),
          prompts(streams),
          dialogs(std::move(options), streams.err),
          view(state.report, streams.out),
          save(
              std::move(target), state, [this] { return Complete(); }, streams.err),
          link(decoder, std::move(factory)) {
        controller.SetRunEnded([this](RunOutcome outcome) {
            everyRunComplete = everyRunComplete && outcome == RunOutcome::kCompleted;
        });
    }

    AppState& state;
    MeasurePrompts prompts;
    MeasureDialogs dialogs;
    NoDialogBar bar;
    FlagTimer timer;
    PrintingView view;
    NoMenus menus;
    FileSave save;
    SystemRunClock clock;
    TimingDecoder decoder{state.store};
    DeviceLink link;
    RunController controller{state.Runs(), link,
                             RunPorts{prompts, bar, timer, view, menus, dialogs, save, clock}};
    bool everyRunComplete = true;

    bool Complete() const { return everyRunComplete && controller.ShuttlesLeft() == 0; }
};

// Ticks every 50 ms while the run measures; between special shuttles presses
// Start, or after the stop time or a caught signal Save or EXIT.
void Drive(MeasureRun& run, std::optional<Clock::time_point> stopAt,
           const InterruptionCatcher& interruption) {
    bool stopped = false;
    const auto stopDue = [&] {
        return interruption.Caught() != 0 || (stopAt && Clock::now() >= *stopAt);
    };
    auto next = Clock::now();
    while (true) {
        if (run.controller.Measuring()) {
            next += RunTimer::kPeriod;
            std::this_thread::sleep_until(next);
            if (!stopped && stopDue()) {
                run.controller.Escape();
                stopped = true;
            }
            run.controller.Tick();
            continue;
        }
        // The run bar is up only while a special shuttle still holds the unit.
        if (run.state.store.testKind != kSpecialShuttle || !run.link.LinkBusy()) {
            return;
        }
        const auto pauseEnd = Clock::now() + kPauseBeforeNextShuttle;
        std::this_thread::sleep_until(stopAt ? std::min(pauseEnd, *stopAt) : pauseEnd);
        if (stopped || stopDue()) {
            run.save.saved ? run.controller.Exit() : run.controller.Save();
            return;
        }
        run.controller.Start();
        next = Clock::now();
    }
}

// The athlete --subject names and the folder the run goes into.
struct Athlete {
    SubjectRecord record;
    std::string folder;
};

// Looked up before the unit is opened, so that a mistyped name costs no run.
// Either the athlete, or the exit code after saying why there is none.
struct AthleteLookup {
    std::optional<Athlete> athlete;
    int exitCode = kExitSuccess;
};

AthleteLookup LookUpAthlete(const CLI::App& command, const MeasureArguments& arguments,
                            Streams streams) {
    const std::string& typed = *arguments.subject;
    const std::string root = arguments.root.value_or(InstalledRegisterRoot());
    if (!CheckRegisterRoot("measure", root, streams.err)) {
        return {std::nullopt, kExitFailure};
    }
    SubjectRegisterModel model;
    for (const std::string& problem : model.Load(root)) {
        streams.err << CommandPrefix("measure") << problem << "\n";
    }
    const AthleteMatches matches = FindAthlete(model, typed);
    if (matches.subjects.empty()) {
        streams.err << CommandPrefix("measure") << "no athlete \"" << typed << "\" in the register "
                    << root << "\n";
        return {std::nullopt, kExitFailure};
    }
    if (!matches.Unique()) {
        std::string error = "\"" + typed + "\" names " + std::to_string(matches.subjects.size()) +
                            " athletes; give one of them as listed:";
        for (const SubjectEntry* subject : matches.subjects) {
            error += "\n  " + subject->description;
        }
        return {std::nullopt, ReportUsageError(command, error, streams)};
    }
    const SubjectEntry& subject = *matches.subjects.front();
    Athlete athlete{subject.record, model.FolderOf(subject.id)};
    // A folder that cannot take the file would lose the run after it was run.
    const std::string problem =
        arguments.save ? std::string() : WriteProblem((fs::path(athlete.folder) / "run").string());
    if (!problem.empty()) {
        streams.err << CommandPrefix("measure") << athlete.folder << ": " << kFileSaveError << " ("
                    << problem << ")\n";
        return {std::nullopt, kExitFailure};
    }
    return {std::move(athlete), kExitSuccess};
}

int Measure(const CLI::App& command, const MeasureArguments& arguments, Streams streams) {
    if (!arguments.positionals.empty()) {
        return ReportUsageError(command, "measure takes no positional arguments", streams);
    }
    const std::string testName = arguments.test.value_or("");
    const TestCommand* test = nullptr;
    for (const TestCommand& candidate : kTests) {
        test = testName == candidate.name ? &candidate : test;
    }
    if (!arguments.test) {
        return ReportUsageError(command, "--test is required", streams);
    }
    if (test == nullptr) {
        return ReportUsageError(command, "--test takes split, shuttle, players or special",
                                streams);
    }
    for (const char* option : test->required) {
        if (command.count(option) == 0) {
            return ReportUsageError(command, std::string(option) + " is required", streams);
        }
    }
    if (arguments.root && !arguments.subject) {
        return ReportUsageError(command, "--root goes with --subject", streams);
    }
    // A players test times the protocol's players, each under their own name.
    if (arguments.subject && test->command == &RunController::PlayersTest) {
        return ReportUsageError(command, "--subject does not go with --test players", streams);
    }
    if (arguments.save && !CheckOutput("measure", {}, *arguments.save, streams.err)) {
        return kExitFailure;
    }
    std::optional<Clock::time_point> stopAt;
    if (arguments.stopAfter) {
        const auto seconds = ParseNumber(*arguments.stopAfter);
        if (!seconds || *seconds <= 0.0f || *seconds > kMaxStopAfterSeconds) {
            return ReportUsageError(
                command, "--stop-after takes a number more than 0 and at most 86400", streams);
        }
        stopAt = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                    std::chrono::duration<double>(*seconds));
    }

    std::optional<Athlete> athlete;
    if (arguments.subject) {
        AthleteLookup lookup = LookUpAthlete(command, arguments, streams);
        if (!lookup.athlete) {
            return lookup.exitCode;
        }
        athlete = std::move(lookup.athlete);
    }

    auto state = std::make_unique<AppState>();
    ResultsStore& store = state->store;
    SetFirstStartDefaults(store);
    if (arguments.refractory) {
        if (const auto error = AcceptCommSetup(*arguments.refractory, store)) {
            streams.err << error->message << "\n";
            return kExitUsage;
        }
    }
    std::string error;
    // The built-in simulator follows the runs of this store.
    auto unit = ChooseUnitFromEnvironment(store, error);
    if (!unit) {
        streams.err << "kelvo-davod-cli measure: " << error << "\n";
        return kExitFailure;
    }
    MeasureOptions options = arguments.options;
    if (arguments.distances) {
        options.distances = SplitList(*arguments.distances);
    }
    SaveTarget target{arguments.save, std::nullopt};
    if (athlete) {
        options.subjectName = athlete->record.name;
        target.athleteFolder = athlete->folder;
    }
    auto run = std::make_unique<MeasureRun>(*state, streams, std::move(options), std::move(target),
                                            unit->factory);

    const InterruptionCatcher interruption;
    (run->controller.*test->command)();
    if (!run->dialogs.Refusal().empty()) {
        streams.err << run->dialogs.Refusal() << "\n";
        return kExitUsage;
    }
    if (run->controller.LastOutcome() == RunOutcome::kNoUnit) {
        return kExitFailure;
    }
    // As the window labels a test it starts: the athlete's age on its day.
    if (athlete) {
        state->subject = SubjectFieldsOf(athlete->record, store.startTime);
    }
    Drive(*run, stopAt, interruption);
    run->save.RunSave();

    streams.out << "report\n";
    FillDigitalReport(state->report, store, state->currentProtocol,
                      AthleteNameUtf8(store.specialShuttleActive));
    PrintReportRows(state->report, streams.out);
    if (run->save.generatedPath && run->save.saved) {
        streams.out << "saved " << *run->save.generatedPath << "\n";
    }
    if (run->save.keptOutOfFolder) {
        streams.err << CommandPrefix("measure") << "the run was not complete and is not saved in "
                    << athlete->folder << " (--save FILE keeps it)\n";
    }

    if (run->save.failed) {
        return kExitFailure;
    }
    if (interruption.Caught() != 0) {
        return interruption.ExitCode();
    }
    return run->Complete() ? kExitSuccess : kExitIncomplete;
}

}  // namespace

CommandRun DefineMeasureCommand(CLI::App& command) {
    SetHelp(command, kMeasureUsage);
    auto arguments = std::make_shared<MeasureArguments>();
    AddOptions(command, *arguments);
    return [&command, arguments](Streams streams) { return Measure(command, *arguments, streams); };
}

}  // namespace kd::cli
