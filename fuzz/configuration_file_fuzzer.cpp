/*
 * Feeds arbitrary bytes to the configuration loader, with prompts that show nothing and answer no,
 * then checks that any accepted configuration re-encodes canonically.
 */
#include "app/configuration_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kd;
    const std::string_view bytes = fuzz::AsBytes(data, size);
    ResultsStore store;
    GraphSetup graph;
    fuzz::SilentPrompts prompts;
    LoadConfigurationBytes(bytes, store, graph, prompts);
    fuzz::CheckRoundTrip<Configuration>(bytes, ParseConfiguration, EncodeConfiguration);
    return 0;
}
