#include <algorithm>
#include <charconv>
#include <fstream>
#include <istream>
#include <memory>
#include <ostream>
#include <sstream>

#include "argument_parser.h"
#include "command_arguments.h"
#include "commands.h"
#include "link/comm_setup.h"
#include "link/timing_decoder.h"
#include "measure/results_store.h"

namespace kd::cli {

namespace {

constexpr const char* kUsage =
    "kelvo-davod-cli decode --mode M [--refractory R] [--expected N] [--time-count K]\n"
    "                       [--shuttle-row R] [--test-kind K] [--distances d0,d1,...] STREAM\n\n"
    "Decodes the raw status bytes of STREAM ('-' reads standard input) as a run of\n"
    "decoder mode M would, and prints the results as one JSON object.";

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

std::optional<std::vector<float>> ParseDistances(const std::string& text) {
    std::vector<float> distances;
    std::istringstream items(text);
    std::string item;
    while (std::getline(items, item, ',')) {
        const auto value = ParseNumber(item);
        if (!value || distances.size() == kMaxEntries) {
            return std::nullopt;
        }
        distances.push_back(*value);
    }
    return distances;
}

// Reads the settings from the arguments; an empty result names the usage error.
std::string ReadSettings(const ArgumentParser& parser, DecodeSettings& settings) {
    struct IntegerOption {
        const char* name;
        int32_t min;
        int32_t max;
        int32_t* target;
    };
    const IntegerOption integerOptions[] = {
        {"mode", 0, 5, &settings.mode},
        {"refractory", 0, kMaxRefractoryTicks, &settings.refractoryTicks},
        {"expected", 0, 1000000, &settings.expectedCount},
        {"time-count", 0, kMaxEntries, &settings.timeCount},
        {"shuttle-row", 0, kShuttleRows - 1, &settings.shuttleRow},
        {"test-kind", 0, 5, &settings.testKind},
    };
    if (!parser.Value("mode")) {
        return "--mode is required";
    }
    for (const IntegerOption& option : integerOptions) {
        const auto text = parser.Value(option.name);
        if (!text) {
            continue;
        }
        const auto value = ParseInteger(*text, option.min, option.max);
        if (!value) {
            return "--" + std::string(option.name) + " takes a whole number from " +
                   std::to_string(option.min) + " to " + std::to_string(option.max);
        }
        *option.target = *value;
    }
    if (!parser.Value("test-kind")) {
        settings.testKind = settings.mode;
    }
    if (const auto text = parser.Value("distances")) {
        const auto distances = ParseDistances(*text);
        if (!distances) {
            return "--distances takes up to 50 numbers separated by commas";
        }
        settings.distances = *distances;
    }
    if (parser.Positionals().size() != 1) {
        return "decode takes exactly one STREAM";
    }
    settings.streamPath = parser.Positionals()[0];
    return {};
}

// Prepares the store as a test start does, leaving the cumulative values to the decoder.
void PrepareStore(const DecodeSettings& settings, ResultsStore& store) {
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

bool DecodeStream(std::istream& stream, TimingDecoder& decoder) {
    char buffer[64 * 1024];
    while (stream) {
        stream.read(buffer, sizeof buffer);
        const auto count = stream.gcount();
        for (std::streamsize i = 0; i < count; ++i) {
            decoder.DecodeStatusByte(static_cast<uint8_t>(buffer[i]));
        }
    }
    return stream.eof();
}

template <typename T>
void WriteArray(std::ostream& out, const T* values, int count) {
    out << '[';
    for (int i = 0; i < count; ++i) {
        char text[32];
        const auto result = std::to_chars(text, text + sizeof text, values[i]);
        out << (i ? "," : "") << std::string_view(text, result.ptr - text);
    }
    out << ']';
}

void WriteResults(std::ostream& out, const ResultsStore& store) {
    out << "{\"timeCount\":" << store.timeCount.load()
        << ",\"finished\":" << store.run.finished.load() << ",\"armed\":" << store.run.armed.load()
        << ",\"segmentTicks\":";
    WriteArray(out, store.segmentTicks, kMaxEntries);
    out << ",\"elapsedTicks\":";
    WriteArray(out, store.elapsedTicks, kMaxEntries);
    out << ",\"elapsedDistance\":";
    WriteArray(out, store.elapsedDistance, kMaxEntries);
    out << ",\"shuttleTable\":[";
    for (int row = 0; row < kShuttleRows; ++row) {
        out << (row ? "," : "");
        WriteArray(out, store.shuttleTable[row], kShuttleColumns);
    }
    out << "]}\n";
}

}  // namespace

int RunDecodeCommand(std::span<const std::string> args, Streams streams) {
    ArgumentParser parser(kUsage);
    parser.AddOption("mode", "decoder mode, 0 to 5");
    parser.AddOption("refractory", "refractory period in ticks (default 1000)");
    parser.AddOption("expected", "timeCount at which the run is complete (default 50)");
    parser.AddOption("time-count", "timeCount at the start (default 0)");
    parser.AddOption("shuttle-row", "special-shuttle row to fill (default 0)");
    parser.AddOption("test-kind", "test kind for the cumulative values (default: the mode)");
    parser.AddOption("distances", "segment distances in metres, comma-separated");

    if (const auto exit = ParseCommandArguments(parser, "decode", args, streams)) {
        return *exit;
    }
    DecodeSettings settings;
    if (const std::string error = ReadSettings(parser, settings); !error.empty()) {
        return ReportUsageError(parser, "decode", error, streams);
    }

    std::ifstream file;
    std::istream* stream = &streams.in;
    if (settings.streamPath != "-") {
        file.open(settings.streamPath, std::ios::binary);
        stream = &file;
    }
    auto store = std::make_unique<ResultsStore>();
    PrepareStore(settings, *store);
    TimingDecoder decoder(*store);
    decoder.DecoderReset(store->run);
    if (!*stream || !DecodeStream(*stream, decoder)) {
        streams.err << "Error opening file\n";
        return kExitFailure;
    }
    WriteResults(streams.out, *store);
    return kExitSuccess;
}

}  // namespace kd::cli
