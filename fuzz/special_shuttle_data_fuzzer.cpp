/*
 * Feeds arbitrary bytes to the special shuttle data reader with a fresh store, subject and silent
 * prompts, then checks that any data the parser accepts re-encodes to bytes that read back
 * identically.
 */
#include "datafiles/special_shuttle_data_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kd;
    const std::string_view bytes = fuzz::AsBytes(data, size);
    ResultsStore store;
    SubjectInfo subject;
    fuzz::SilentPrompts prompts;
    ReadSpecialShuttleDataBytes(bytes, store, subject, prompts);
    fuzz::CheckRoundTrip<SpecialShuttleData>(bytes, ParseSpecialShuttleData,
                                             EncodeSpecialShuttleData);
    return 0;
}
