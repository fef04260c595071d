// The configuration file "default.verured": the setup values of the tests,
// the communication settings and the graph scales, read once at start and
// written once at exit. 359 raw bytes: the 15-byte magic, sensitivity and
// refractory period, the TestSetup block, the seven graph values and the
// special-shuttle settings record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/prompts.h"
#include "base/results_store.h"
#include "datafiles/byte_reader.h"
#include "reports/graph_setup.h"

namespace kd {

// No length byte and no terminator in the file.
inline constexpr std::string_view kConfigMagic = "VivedOzoro_V1.1";
inline constexpr size_t kConfigFileSize = 359;

struct Configuration {
    int32_t sensitivity = 0;
    int32_t refractoryTicks = 0;
    TestSetup setup;
    GraphSetup graph;
    SpecialShuttleSetup specialShuttleSetup;
};

// The file functions and the fuzz target meet here. Incompatible means another
// magic. A value that would take the unit or a table outside its range is
// replaced by its default.
ReadOutcome ParseConfiguration(std::string_view bytes, Configuration& config);
std::string EncodeConfiguration(const Configuration& config);
// LoadConfiguration once an existing file is in memory.
bool LoadConfigurationBytes(std::string_view bytes, ResultsStore& store, GraphSetup& graph,
                            Prompts& prompts);

// The setup values of a first start, without a configuration file.
void SetFirstStartDefaults(ResultsStore& store);

// Where a file with another magic is kept before exit overwrites it.
std::string ConfigurationBackupPath(const std::string& path);

// No file: sets the defaults of a first start. Another magic: shows
// "Incompatible data" and changes nothing. False only when the file ends
// early; nothing is changed then either, and the caller reports it.
bool LoadConfiguration(const std::string& path, ResultsStore& store, GraphSetup& graph,
                       Prompts& prompts);

// The values of the file as the program holds them now.
Configuration ConfigurationOf(const ResultsStore& store, const GraphSetup& graph);

// Replaces the file atomically, after copying a file with another magic to
// ConfigurationBackupPath. False when either cannot be written.
bool SaveConfiguration(const std::string& path, const ResultsStore& store, const GraphSetup& graph);

}  // namespace kd
