/*
 * Reads arbitrary bytes through the standard entry of the format table, as the program would, then
 * checks that whatever ParseStandardData accepts re-encodes to bytes that parse back identically.
 */
#include "datafiles/data_file_format.h"
#include "datafiles/standard_data_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kd;
    const std::string_view bytes = fuzz::AsBytes(data, size);
    ResultsStore store;
    SubjectInfo subject;
    Protocol protocol;
    fuzz::SilentPrompts prompts;
    // The format entry takes store, subject and protocol together as one group.
    FormatOf(DataFileKind::kStandard).readBytes(bytes, "fuzz", {store, subject, protocol}, prompts);
    fuzz::CheckRoundTrip<StandardData>(bytes, ParseStandardData, EncodeStandardData);
    return 0;
}
