#include <cstdlib>

#include "datafiles/text_codec.h"
#include "fuzz_support.h"
#include "register/case_fold.h"
#include "register/subject_descriptor.h"
#include "register/subject_folder_name.h"

namespace {

// A folder name must be usable as one path component on any file system.
void CheckFolderStem(const std::string& stem) {
    if (stem.empty() || stem.size() > kd::kMaxFolderStemBytes || !kd::DecodeUtf8(stem)) {
        std::abort();
    }
    for (const char c : stem) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '/' || c == '\\' || c == '.' || c == '-') {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kd;
    const std::string_view text = fuzz::AsBytes(data, size);
    CheckFolderStem(SubjectFolderStem(text));
    const ParsedSubject parsed = ParseSubjectDescriptor(text);
    if (!parsed.ok()) {
        return 0;
    }
    // What is accepted is a storable subject that is written back as read.
    const ParsedSubject again = ParseSubjectDescriptor(EncodeSubjectDescriptor(parsed.record));
    if (!ValidateSubject(parsed.record).empty() || !again.ok() || again.record != parsed.record) {
        std::abort();
    }
    CheckFolderStem(SubjectFolderStem(parsed.record.name));
    return 0;
}
