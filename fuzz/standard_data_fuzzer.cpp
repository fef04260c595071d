#include "datafiles/standard_data_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kd;
    const std::string_view bytes = fuzz::AsBytes(data, size);
    ResultsStore store;
    SubjectInfo subject;
    fuzz::SilentPrompts prompts;
    ReadStandardDataBytes(bytes, store, subject, prompts);
    fuzz::CheckRoundTrip<StandardData>(bytes, ParseStandardData, EncodeStandardData);
    return 0;
}
