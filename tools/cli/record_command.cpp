#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <span>
#include <string>

#include "argument_values.h"
#include "base/results_store.h"
#include "command_files.h"
#include "command_help.h"
#include "commands.h"
#include "interruption.h"
#include "link/device_link.h"
#include "link/timing_decoder.h"
#include "link/unit_choice.h"

namespace kd::cli {

namespace {

constexpr const char* kRecordUsage =
    "kelvo-davod-cli record --seconds S OUT\n\n"
    "Starts the timing unit that KELVO_DAVOD_UNIT chooses (ftdi, simulator,\n"
    "simulator:FILE or replay:FILE), writes every status byte it sends for S\n"
    "seconds to the raw file OUT ('-' for standard output), then stops. `decode`\n"
    "and replay:OUT read it. The seconds are the unit's own: S x 1000 status bytes,\n"
    "or what a unit that falls silent sends before S seconds and a moment have\n"
    "passed. Ctrl-C or SIGTERM ends the recording early and keeps what it holds.";

constexpr float kMaxSeconds = 86400.0f;
constexpr int kBytesPerSecond = 1000;
// Starting the link and the unit's first batch come on top of the S seconds.
constexpr std::chrono::milliseconds kStartAllowance{250};
constexpr std::chrono::milliseconds kInterruptionPoll{50};

// Collects the stream up to its wanted length, handed over by the reader thread.
class Recording {
  public:
    explicit Recording(size_t wanted) : wanted_(wanted) { bytes_.reserve(wanted); }

    void Append(std::span<const uint8_t> bytes) {
        std::lock_guard lock(mutex_);
        const size_t taken = std::min(bytes.size(), wanted_ - bytes_.size());
        bytes_.append(reinterpret_cast<const char*>(bytes.data()), taken);
        if (bytes_.size() == wanted_) {
            complete_.notify_one();
        }
    }
    // Also ends early once interruption has caught a signal, which it polls.
    void WaitUntilCompleteOr(std::chrono::steady_clock::time_point deadline,
                             const InterruptionCatcher& interruption) {
        std::unique_lock lock(mutex_);
        while (bytes_.size() != wanted_ && interruption.Caught() == 0 &&
               std::chrono::steady_clock::now() < deadline) {
            complete_.wait_for(lock, kInterruptionPoll);
        }
    }
    // Only once the reader has stopped.
    const std::string& Bytes() const { return bytes_; }

  private:
    const size_t wanted_;
    std::string bytes_;
    std::mutex mutex_;
    std::condition_variable complete_;
};

// The built-in simulated unit follows the run it is given: a 30 m sprint
// started by the microphone. A real unit sends whatever happens at the track.
void PrepareSprint(ResultsStore& store) {
    store.run.decoderMode = kMicrophoneStart;
    store.run.expectedCount = 3;
    store.testKind = kMicrophoneStart;
    for (int i = 0; i < 3; ++i) {
        store.setup.splitDistance[i] = 10.0f;
        store.segmentDistance[i] = 10.0f;
    }
}

struct RecordArguments {
    std::optional<std::string> seconds;
    std::vector<std::string> positionals;
};

int Record(const CLI::App& command, const RecordArguments& arguments, Streams streams) {
    if (!arguments.seconds) {
        return ReportUsageError(command, "--seconds is required", streams);
    }
    const auto seconds = ParseNumber(*arguments.seconds);
    if (!seconds || *seconds <= 0.0f || *seconds > kMaxSeconds) {
        return ReportUsageError(command, "--seconds takes a number more than 0 and at most 86400",
                                streams);
    }
    if (arguments.positionals.size() != 1) {
        return ReportUsageError(command, "record takes exactly one OUT", streams);
    }
    const std::string& outPath = arguments.positionals[0];
    if (!CheckOutput("record", {}, outPath, streams.err)) {
        return kExitFailure;
    }

    auto store = std::make_unique<ResultsStore>();
    PrepareSprint(*store);
    std::string error;
    const auto unit = ChooseUnitFromEnvironment(*store, error);
    if (!unit) {
        streams.err << "kelvo-davod-cli record: " << error << "\n";
        return kExitFailure;
    }
    // The stream is the clock: counting its bytes keeps the recording exact
    // however late the reader is woken or stopped.
    Recording recording(
        static_cast<size_t>(std::llround(static_cast<double>(*seconds) * kBytesPerSecond)));
    TimingDecoder decoder(*store);
    DeviceLink link(decoder, unit->factory);
    link.SetChunkTap([&recording](std::span<const uint8_t> bytes) { recording.Append(bytes); });
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(*seconds)) +
                          kStartAllowance;
    const InterruptionCatcher interruption;
    if (!link.LinkStart(store->run)) {
        streams.err << "Error in communication\n";
        return kExitFailure;
    }
    recording.WaitUntilCompleteOr(deadline, interruption);
    link.LinkStop();

    if (!WriteOutput("record", outPath, recording.Bytes(), streams)) {
        return kExitFailure;
    }
    // The summary must not end up inside a stream written to standard output.
    (outPath == kStandardOutput ? streams.err : streams.out)
        << recording.Bytes().size() << " status bytes from " << unit->description << " written to "
        << (outPath == kStandardOutput ? "standard output" : outPath) << "\n";
    return interruption.Caught() != 0 ? interruption.ExitCode() : kExitSuccess;
}

}  // namespace

CommandRun DefineRecordCommand(CLI::App& command) {
    SetHelp(command, kRecordUsage);
    auto arguments = std::make_shared<RecordArguments>();
    command
        .add_option("--seconds", arguments->seconds,
                    "how long to record, more than 0 and at most 86400")
        ->type_name("S");
    command.add_option("positionals", arguments->positionals);
    return [&command, arguments](Streams streams) { return Record(command, *arguments, streams); };
}

}  // namespace kd::cli
