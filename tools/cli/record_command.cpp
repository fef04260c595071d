#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "argument_parser.h"
#include "command_arguments.h"
#include "commands.h"
#include "datafiles/atomic_file.h"
#include "link/device_link.h"
#include "link/timing_decoder.h"
#include "link/unit_choice.h"
#include "measure/results_store.h"

namespace kd::cli {

namespace {

constexpr const char* kUsage =
    "kelvo-davod-cli record --seconds S OUT\n\n"
    "Starts the timing unit that KELVO_DAVOD_UNIT chooses (ftdi, simulator,\n"
    "simulator:FILE or replay:FILE), writes every status byte it sends for S\n"
    "seconds to the raw file OUT, then stops. `decode` and replay:OUT read it.";

constexpr float kMaxSeconds = 86400.0f;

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

}  // namespace

int RunRecordCommand(std::span<const std::string> args, Streams streams) {
    ArgumentParser parser(kUsage);
    parser.AddOption("seconds", "how long to record, more than 0 and at most 86400");
    if (const auto exit = ParseCommandArguments(parser, "record", args, streams)) {
        return *exit;
    }
    const auto secondsText = parser.Value("seconds");
    const auto seconds = secondsText ? ParseNumber(*secondsText) : std::nullopt;
    if (!seconds || *seconds <= 0.0f || *seconds > kMaxSeconds) {
        return ReportUsageError(parser, "record",
                                "--seconds takes a number more than 0 and at most 86400", streams);
    }
    if (parser.Positionals().size() != 1) {
        return ReportUsageError(parser, "record", "record takes exactly one OUT", streams);
    }
    const std::string& outPath = parser.Positionals()[0];

    auto store = std::make_unique<ResultsStore>();
    PrepareSprint(*store);
    std::string error;
    const auto unit = ChooseUnitFromEnvironment(*store, error);
    if (!unit) {
        streams.err << "kelvo-davod-cli record: " << error << "\n";
        return kExitFailure;
    }
    std::string recording;
    recording.reserve(static_cast<size_t>(*seconds * 1100.0f));
    TimingDecoder decoder(*store);
    DeviceLink link(decoder, unit->factory);
    link.SetChunkTap([&recording](std::span<const uint8_t> bytes) {
        recording.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    });
    if (!link.LinkStart(store->run)) {
        streams.err << "Error in communication\n";
        return kExitFailure;
    }
    std::this_thread::sleep_for(std::chrono::duration<float>(*seconds));
    link.LinkStop();

    if (!WriteFileAtomically(outPath, recording)) {
        streams.err << "File Save Error\n";
        return kExitFailure;
    }
    streams.out << recording.size() << " status bytes from " << unit->description << " written to "
                << outPath << "\n";
    return kExitSuccess;
}

}  // namespace kd::cli
