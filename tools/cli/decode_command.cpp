/*
 * Runs a stream of raw status bytes through a TimingDecoder outside any live run and prints what
 * the decoder leaves in a ResultsStore as one JSON object. DefineDecodeCommand binds every option
 * as optional text in a shared DecodeArguments, and the returned run passes them to Decode. Decode
 * turns them into DecodeSettings with ReadSettings, prepares a fresh store, resets the decoder and
 * feeds it each byte of the file or of standard input. It then writes the results. A usage error
 * is reported before any input is opened, and a stream that cannot be opened or read to its end
 * prints nothing to standard output.
 */
#include <CLI/CLI.hpp>
#include <algorithm>
#include <fstream>
#include <istream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <sstream>

#include "argument_values.h"
#include "base/field_validation.h"
#include "base/results_store.h"
#include "command_files.h"
#include "command_help.h"
#include "commands.h"
#include "datafiles/file_messages.h"
#include "json_number.h"
#include "link/comm_setup.h"
#include "link/timing_decoder.h"
#include "measure/split_setup.h"

namespace kd::cli {

namespace {

constexpr const char* kDecodeUsage =
    "kelvo-davod-cli decode --mode M [--refractory R] [--expected N] [--time-count K]\n"
    "                       [--shuttle-row R] [--test-kind K] [--distances d0,d1,...] STREAM\n\n"
    "Decodes the raw status bytes of STREAM ('-' reads standard input) as a run of\n"
    "decoder mode M would, and prints the results as one JSON object.";

// Options are kept as text so that ReadSettings, not CLI11, checks each range and words each
// message; an option left unset keeps its DecodeSettings default.
struct DecodeArguments {
    std::optional<std::string> mode;
    std::optional<std::string> refractory;
    std::optional<std::string> expected;
    std::optional<std::string> timeCount;
    std::optional<std::string> shuttleRow;
    std::optional<std::string> testKind;
    std::optional<std::string> distances;
    std::vector<std::string> positionals;
};

// These defaults are the ones the help text promises: 50 expected, 1000 refractory ticks, row 0
// and start count 0. testKind is replaced by mode when --test-kind is absent.
struct DecodeSettings {
    int32_t mode = 0;
    int32_t testKind = 0;
    int32_t timeCount = 0;
    int32_t expectedCount = 50;
    int32_t refractoryTicks = 1000;
    int32_t shuttleRow = 0;
    std::vector<float> distances;
    std::string streamPath;
};

// Each distance is checked as the split dialog checks its fields; an empty
// item ("10,,10" or "10,") is a mistake, not a distance of 0.
std::string ParseDistances(const std::string& text, std::vector<float>& distances) {
    // The added comma makes the last item end like the others. "10,20" becomes "10,20," and gives
    // the items "10" and "20". "10," becomes "10,," and gives "10" and an empty item, which
    // validation then refuses.
    std::istringstream items(text + ",");
    std::string item;
    while (std::getline(items, item, ',')) {
        float value = 0.0f;
        // The count is checked before the item is parsed, so exactly kMaxEntries distances pass
        // and one more is refused even when it is a valid number.
        if (distances.size() == kMaxEntries) {
            return "--distances takes up to " + std::to_string(kMaxEntries) + " distances";
        }
        // ValidateNumberField returns a message only on failure; on success it has written the
        // number into value.
        if (const auto message = ValidateNumberField(item, 0.0f, kMaxSplitDistance, value)) {
            return "--distances: \"" + item + "\": " + *message;
        }
        distances.push_back(value);
    }
    return {};
}

// Reads the settings from the arguments; an empty result names the usage error.
std::string ReadSettings(const DecodeArguments& arguments, DecodeSettings& settings) {
    struct IntegerOption {
        const char* name;
        const std::optional<std::string>& text;
        int32_t min;
        int32_t max;
        int32_t* target;
    };
    // Each entry ties an option to its inclusive range and its field, so one loop parses them all
    // and builds each message from the same bounds it checked.
    const IntegerOption integerOptions[] = {
        {"mode", arguments.mode, 0, 5, &settings.mode},
        {"refractory", arguments.refractory, 0, kMaxRefractoryTicks, &settings.refractoryTicks},
        {"expected", arguments.expected, 0, 1000000, &settings.expectedCount},
        {"time-count", arguments.timeCount, 0, kMaxEntries, &settings.timeCount},
        {"shuttle-row", arguments.shuttleRow, 0, kShuttleRows - 1, &settings.shuttleRow},
        {"test-kind", arguments.testKind, 0, 5, &settings.testKind},
    };
    // --mode is checked before anything else, so its absence is reported even when other options
    // are also wrong.
    if (!arguments.mode) {
        return "--mode is required";
    }
    for (const IntegerOption& option : integerOptions) {
        if (!option.text) {
            continue;
        }
        // The first bad option in table order is the one reported. Fields already written stay
        // set, but Decode discards the settings on any error.
        const auto value = ParseInteger(*option.text, option.min, option.max);
        if (!value) {
            return "--" + std::string(option.name) + " takes a whole number from " +
                   std::to_string(option.min) + " to " + std::to_string(option.max);
        }
        *option.target = *value;
    }
    // The check is on presence, not value: --mode 3 alone gives test kind 3, while --mode 3
    // --test-kind 0 keeps 0.
    if (!arguments.testKind) {
        settings.testKind = settings.mode;
    }
    if (arguments.distances) {
        if (std::string error = ParseDistances(*arguments.distances, settings.distances);
            !error.empty()) {
            return error;
        }
    }
    // "-" counts as the one STREAM, so "decode --mode 1 -" reads standard input.
    if (arguments.positionals.size() != 1) {
        return "decode takes exactly one STREAM";
    }
    settings.streamPath = arguments.positionals[0];
    return {};
}

// Prepares the store as a test start does, leaving the cumulative values to the decoder.
void PrepareStore(const DecodeSettings& settings, ResultsStore& store) {
    // The table is zeroed before the copy, so --distances 10,20 leaves 10 and 20 in the first two
    // segments and 0 in every later one. ParseDistances caps how many are copied at kMaxEntries.
    store.ClearSegmentTables();
    std::fill(std::begin(store.segmentDistance), std::end(store.segmentDistance), 0.0f);
    std::copy(settings.distances.begin(), settings.distances.end(), store.segmentDistance);
    for (auto& row : store.shuttleTable) {
        std::fill(std::begin(row), std::end(row), 0);
    }
    store.run.decoderMode = settings.mode;
    store.run.expectedCount = settings.expectedCount;
    store.testKind = settings.testKind;
    store.timeCount.store(settings.timeCount);
    store.refractoryTicks.store(settings.refractoryTicks);
    store.shuttleRow.store(settings.shuttleRow);
}

// Reads in 64 KiB blocks. The final short read sets the stream's failure state, but gcount still
// counts the bytes it got, so they are decoded before the loop ends.
bool DecodeStream(std::istream& stream, TimingDecoder& decoder) {
    char buffer[64 * 1024];
    while (stream) {
        stream.read(buffer, sizeof buffer);
        const auto count = stream.gcount();
        for (std::streamsize i = 0; i < count; ++i) {
            decoder.DecodeStatusByte(static_cast<uint8_t>(buffer[i]));
        }
    }
    // End of file is the only successful end. A read error that stops short of it returns false,
    // and Decode reports it like a file it cannot open.
    return stream.eof();
}

void WriteResults(std::ostream& out, const ResultsStore& store) {
    auto elapsedDistance = nlohmann::ordered_json::array();
    for (const float distance : store.elapsedDistance) {
        elapsedDistance.push_back(JsonNumber(distance));
    }
    nlohmann::ordered_json results;
    results["timeCount"] = store.timeCount.load();
    results["finished"] = store.run.finished.load();
    results["armed"] = store.run.armed.load();
    results["segmentTicks"] = store.segmentTicks;
    results["elapsedTicks"] = store.elapsedTicks;
    results["elapsedDistance"] = elapsedDistance;
    results["shuttleTable"] = store.shuttleTable;
    out << JsonText(results) << "\n";
}

int Decode(const CLI::App& command, const DecodeArguments& arguments, Streams streams) {
    DecodeSettings settings;
    if (const std::string error = ReadSettings(arguments, settings); !error.empty()) {
        return ReportUsageError(command, error, streams);
    }

    // The file stays closed for "-", and stream then points at the caller's input. Binary mode
    // passes every status byte through untranslated.
    std::ifstream file;
    std::istream* stream = &streams.in;
    if (settings.streamPath != "-") {
        file.open(settings.streamPath, std::ios::binary);
        stream = &file;
    }
    auto store = std::make_unique<ResultsStore>();
    PrepareStore(settings, *store);
    TimingDecoder decoder(*store);
    // The decoder is built on the prepared store and reset against its run before it receives any
    // byte.
    decoder.DecoderReset(store->run);
    // A failed open and a failed read give the same message. A cause is looked up only for a named
    // file, never for standard input.
    if (!*stream || !DecodeStream(*stream, decoder)) {
        const bool standardInput = settings.streamPath == "-";
        const std::string cause = standardInput ? "" : ReadProblem(settings.streamPath);
        streams.err << CommandPrefix("decode")
                    << (standardInput ? "standard input" : settings.streamPath) << ": "
                    << kErrorOpeningFile << (cause.empty() ? "" : " (" + cause + ")") << "\n";
        return kExitFailure;
    }
    WriteResults(streams.out, *store);
    return kExitSuccess;
}

}  // namespace

// The arguments live in a shared_ptr held by the returned run, so CLI11 can write into them while
// parsing and the run can read them later. The subcommand is captured by reference because it
// outlives the run.
CommandRun DefineDecodeCommand(CLI::App& command) {
    SetHelp(command, kDecodeUsage);
    auto arguments = std::make_shared<DecodeArguments>();
    command.add_option("--mode", arguments->mode, "decoder mode, 0 to 5")->type_name("M");
    command
        .add_option("--refractory", arguments->refractory,
                    "refractory period in ticks (default 1000)")
        ->type_name("R");
    command
        .add_option("--expected", arguments->expected,
                    "timeCount at which the run is complete (default 50)")
        ->type_name("N");
    command.add_option("--time-count", arguments->timeCount, "timeCount at the start (default 0)")
        ->type_name("K");
    command
        .add_option("--shuttle-row", arguments->shuttleRow,
                    "special-shuttle row to fill (default 0)")
        ->type_name("R");
    command
        .add_option("--test-kind", arguments->testKind,
                    "test kind for the cumulative values (default: the mode)")
        ->type_name("K");
    command
        .add_option("--distances", arguments->distances,
                    "segment distances in metres, 0 to 100 each, comma-separated")
        ->type_name("d0,d1,...");
    command.add_option("positionals", arguments->positionals);
    return [&command, arguments](Streams streams) { return Decode(command, *arguments, streams); };
}

}  // namespace kd::cli
