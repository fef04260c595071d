/*
 * Reads and writes the configuration file as a fixed sequence of raw fields after a magic prefix.
 * ParseConfiguration reads the fields in exactly the order EncodeConfiguration writes them, so a
 * field added to one must be added to the other at the same place. After a complete read,
 * ReplaceUnusableValues puts defaults in place of values that are out of range or not finite, and
 * Apply copies the result into the ResultsStore and the GraphSetup. Saving goes the other way,
 * through ConfigurationOf. A file with a foreign magic is copied to a ".bak" path first, and it is
 * replaced only if that copy was written.
 */
#include "app/configuration_file.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "datafiles/atomic_file.h"
#include "datafiles/byte_writer.h"
#include "datafiles/file_access.h"
#include "datafiles/file_messages.h"
#include "datafiles/special_shuttle_record.h"
#include "link/comm_setup.h"
#include "reports/graph_setup_rules.h"

namespace kd {

namespace {

// Defaults of a first start, without a configuration file.
constexpr int32_t kDefaultSensitivity = 0;
constexpr int32_t kDefaultRefractoryTicks = 200;
constexpr int32_t kDefaultShuttleSegments = 5;

// Another magic, as opposed to a file that ends inside ours.
bool HasForeignMagic(std::string_view bytes) {
    // Only the bytes present are compared. A file cut short inside the magic therefore counts as
    // ours and later ends as kEndOfFile rather than kIncompatible. Example: empty input compares
    // zero bytes and returns false.
    const size_t compared = std::min(bytes.size(), kConfigMagic.size());
    return bytes.substr(0, compared) != kConfigMagic.substr(0, compared);
}

// Bounds are inclusive. A value outside them is replaced whole rather than clamped, so one above
// the maximum becomes the fallback, not the maximum.
void KeepInRange(int32_t& value, int32_t low, int32_t high, int32_t fallback) {
    if (value < low || value > high) {
        value = fallback;
    }
}

// NaN and both infinities are replaced; any finite value, including a negative one, is kept.
void KeepFinite(float& value, float fallback) {
    if (!std::isfinite(value)) {
        value = fallback;
    }
}

// Only these five constants count as a start configuration; any other integer read from the file
// fails.
bool IsStartConfig(int32_t value) {
    return value == kMicrophoneStart || value == kPhotocellStart || value == kStartBlockStart ||
           value == kMicrophoneWithReaction || value == kSpecialShuttle;
}

// Called only by ParseConfiguration, and only after every field was read without running out of
// bytes.
void ReplaceUnusableValues(Configuration& config) {
    KeepInRange(config.sensitivity, 0, kMaxSensitivity, kDefaultSensitivity);
    KeepInRange(config.refractoryTicks, 0, kMaxRefractoryTicks, kDefaultRefractoryTicks);

    TestSetup& setup = config.setup;
    for (float& distance : setup.splitDistance) {
        KeepFinite(distance, 0.0f);
    }
    if (!IsStartConfig(setup.startConfig)) {
        // An unknown start configuration falls back to the microphone start, the same value
        // SetFirstStartDefaults uses.
        setup.startConfig = kMicrophoneStart;
    }
    // Keeps the segment count between 1 and kMaxEntries inclusive.
    KeepInRange(setup.shuttleSegments, 1, kMaxEntries, kDefaultShuttleSegments);
    KeepFinite(setup.shuttleDistance, 0.0f);

    GraphSetup& graph = config.graph;
    // A default-constructed GraphSetup supplies each graph fallback, so changing GraphSetup's
    // initialisers changes these fallbacks as well.
    const GraphSetup initial;
    KeepInRange(graph.graphYParameter, kSpeedParameter, kTimeParameter, initial.graphYParameter);
    // kAxisFields pairs a member pointer with its bounds, and graph.*field.value reaches that
    // member, so one loop checks every axis value listed there.
    for (const AxisField& field : kAxisFields) {
        KeepInRange(graph.*field.value, field.min, field.max, initial.*field.value);
    }

    SpecialShuttleSetup& shuttle = config.specialShuttleSetup;
    const SpecialShuttleSetup shuttleInitial;
    KeepFinite(shuttle.distanceIa, shuttleInitial.distanceIa);
    KeepFinite(shuttle.distanceIb, shuttleInitial.distanceIb);
    KeepFinite(shuttle.distanceIIa, shuttleInitial.distanceIIa);
    KeepFinite(shuttle.distanceIIb, shuttleInitial.distanceIIb);
    // A name with no terminator inside its array is cleared completely, so code that reads it as a
    // C string stays within the array.
    if (!HasTerminatedAthleteName(shuttle)) {
        std::fill(std::begin(shuttle.athleteName), std::end(shuttle.athleteName), '\0');
    }
    KeepInRange(shuttle.shuttleCount, kMinShuttleCount, kMaxShuttleCount,
                shuttleInitial.shuttleCount);
}

// The order here (all split distances, then start configuration, segments, shuttle distance and
// the reserved integer) must match WriteTestSetup. Because the reserved value is kept, a save
// writes back what was read.
TestSetup ReadTestSetup(ByteReader& in) {
    TestSetup setup;
    for (float& distance : setup.splitDistance) {
        distance = in.Float32();
    }
    setup.startConfig = in.Int32();
    setup.shuttleSegments = in.Int32();
    setup.shuttleDistance = in.Float32();
    setup.reserved = in.Int32();
    return setup;
}

void WriteTestSetup(ByteWriter& out, const TestSetup& setup) {
    for (const float distance : setup.splitDistance) {
        out.Float32(distance);
    }
    out.Int32(setup.startConfig);
    out.Int32(setup.shuttleSegments);
    out.Float32(setup.shuttleDistance);
    out.Int32(setup.reserved);
}

// refractoryTicks is set through store() on the store's member; everything else is assigned
// directly.
void Apply(const Configuration& config, ResultsStore& store, GraphSetup& graph) {
    store.sensitivity = config.sensitivity;
    store.refractoryTicks.store(config.refractoryTicks);
    store.setup = config.setup;
    graph = config.graph;
    store.specialShuttleSetup = config.specialShuttleSetup;
}

}  // namespace

// Only the sensitivity, the refractory period and the test setup are reset; the graph values and
// the special-shuttle setup keep what they held.
void SetFirstStartDefaults(ResultsStore& store) {
    store.sensitivity = kDefaultSensitivity;
    store.refractoryTicks.store(kDefaultRefractoryTicks);
    std::fill(std::begin(store.setup.splitDistance), std::end(store.setup.splitDistance), 0.0f);
    store.setup.startConfig = kMicrophoneStart;
    store.setup.shuttleSegments = kDefaultShuttleSegments;
    store.setup.shuttleDistance = 0.0f;
}

ReadOutcome ParseConfiguration(std::string_view bytes, Configuration& config) {
    // The magic is checked before anything is read, so a foreign file leaves config untouched.
    if (HasForeignMagic(bytes)) {
        return ReadOutcome::kIncompatible;
    }
    // Every field is read unconditionally. Whether the input ran out is asked only at the end,
    // through in.ok() and in.outcome().
    ByteReader in(bytes);
    in.Bytes(kConfigMagic.size());
    config.sensitivity = in.Int32();
    config.refractoryTicks = in.Int32();
    config.setup = ReadTestSetup(in);
    GraphSetup& graph = config.graph;
    graph.graphYParameter = in.Int32();
    graph.speedAxisMin = in.Int32();
    graph.speedAxisMax = in.Int32();
    graph.speedAxisStep = in.Int32();
    graph.timeAxisMin = in.Int32();
    graph.timeAxisMax = in.Int32();
    graph.timeAxisStep = in.Int32();
    config.specialShuttleSetup = ReadSpecialShuttleRecord(in);
    // Values are sanitised only after a complete read. A short file returns its outcome with
    // config partly filled, and LoadConfigurationBytes then applies nothing.
    if (in.ok()) {
        ReplaceUnusableValues(config);
    }
    return in.outcome();
}

// Writes the magic without a length or terminator, then the same fields ParseConfiguration reads,
// in the same order.
std::string EncodeConfiguration(const Configuration& config) {
    ByteWriter out;
    out.Bytes(kConfigMagic);
    out.Int32(config.sensitivity);
    out.Int32(config.refractoryTicks);
    WriteTestSetup(out, config.setup);
    const GraphSetup& graph = config.graph;
    out.Int32(graph.graphYParameter);
    out.Int32(graph.speedAxisMin);
    out.Int32(graph.speedAxisMax);
    out.Int32(graph.speedAxisStep);
    out.Int32(graph.timeAxisMin);
    out.Int32(graph.timeAxisMax);
    out.Int32(graph.timeAxisStep);
    WriteSpecialShuttleRecord(out, config.specialShuttleSetup);
    return out.content();
}

// Example: "default.verured" becomes "default.verured.bak".
std::string ConfigurationBackupPath(const std::string& path) {
    return path + ".bak";
}

// Returns true both for a loaded file and for an incompatible one; only kEndOfFile yields false.
// On kIncompatible nothing is applied, so the current values stay in force.
bool LoadConfigurationBytes(std::string_view bytes, ResultsStore& store, GraphSetup& graph,
                            Prompts& prompts) {
    Configuration config;
    switch (ParseConfiguration(bytes, config)) {
        case ReadOutcome::kOk:
            Apply(config, store, graph);
            return true;
        case ReadOutcome::kIncompatible:
            prompts.ShowMessage(kIncompatibleData);
            return true;
        case ReadOutcome::kEndOfFile:
            break;
    }
    return false;
}

bool LoadConfiguration(const std::string& path, ResultsStore& store, GraphSetup& graph,
                       Prompts& prompts) {
    const std::optional<std::string> bytes = ReadFileBytes(path);
    // When ReadFileBytes gives no content, the first-start defaults are set and the load counts as
    // done.
    if (!bytes) {
        SetFirstStartDefaults(store);
        return true;
    }
    return LoadConfigurationBytes(*bytes, store, graph, prompts);
}

bool SaveConfiguration(const std::string& path, const ResultsStore& store,
                       const GraphSetup& graph) {
    // If the backup of a foreign file cannot be written, the function returns false and the
    // original is left untouched. A missing file, or one starting with our magic (even if
    // truncated), is overwritten directly.
    if (const std::optional<std::string> existing = ReadFileBytes(path);
        existing && HasForeignMagic(*existing) &&
        !WriteFileAtomically(ConfigurationBackupPath(path), *existing)) {
        return false;
    }
    return WriteFileAtomically(path, EncodeConfiguration(ConfigurationOf(store, graph)));
}

Configuration ConfigurationOf(const ResultsStore& store, const GraphSetup& graph) {
    Configuration config;
    config.sensitivity = store.sensitivity;
    // The refractory period is read with load(); the other parts are copied by value.
    config.refractoryTicks = store.refractoryTicks.load();
    config.setup = store.setup;
    config.graph = graph;
    config.specialShuttleSetup = store.specialShuttleSetup;
    return config;
}

}  // namespace kd
