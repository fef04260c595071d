/*
 * Feeds arbitrary bytes to the protocol reader under a fixed name with silent prompts, then checks
 * that any protocol the parser accepts re-encodes canonically.
 */
#include "datafiles/protocol_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kd;
    const std::string_view bytes = fuzz::AsBytes(data, size);
    ResultsStore store;
    Protocol protocol;
    fuzz::SilentPrompts prompts;
    ReadProtocolBytes(bytes, "fuzz", protocol, store, prompts);
    fuzz::CheckRoundTrip<Protocol>(bytes, ParseProtocolFile, EncodeProtocolFile);
    return 0;
}
