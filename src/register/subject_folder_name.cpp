/*
 * Builds subject folder names from a subject's name. SubjectFolderStem keeps ASCII letters and
 * digits and most non-ASCII characters, and replaces each run of dropped characters between kept
 * ones with a single "_". SubjectFolderCandidate then numbers the stem, so "A_B" with n = 3 gives
 * "A_B-3".
 */
#include "register/subject_folder_name.h"

#include "datafiles/text_codec.h"
#include "register/case_fold.h"

namespace kd {

namespace {

bool IsAsciiAlnum(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

// Non-ASCII characters are kept except spaces, invisible formatting and
// direction controls, which would make names that look alike differ.
bool IsKeptNonAscii(char32_t c) {
    // This is called only for c >= 0x80, so every code point from 0x80 to 0xA0 is dropped.
    const bool invisible = c <= 0xA0 || c == 0xAD || (c >= 0x2000 && c <= 0x206F) || c == 0x3000 ||
                           c == 0xFEFF || (c >= 0xFFF0 && c <= 0xFFFF) ||
                           (c >= 0xE0000 && c <= 0xE007F);
    return !invisible;
}

}  // namespace

std::string SubjectFolderStem(std::string_view name) {
    std::string stem;
    bool pendingSeparator = false;
    for (const char32_t c : DecodeUtf8Leniently(name)) {
        const bool kept = IsAsciiAlnum(c) || (c >= 0x80 && IsKeptNonAscii(c));
        if (!kept) {
            // Dropped characters before the first kept one add no "_", and a pending "_" at the
            // end is never written. For example, " A. B " becomes "A_B".
            pendingSeparator = !stem.empty();
            continue;
        }
        std::string piece = EncodeUtf8(std::u32string(1, c));
        if (pendingSeparator) {
            piece.insert(0, "_");
        }
        // The limit is checked with any "_" counted together with the character that follows it.
        // Adding stops here instead of splitting a character, so the stem never ends inside a
        // UTF-8 sequence or on "_".
        if (stem.size() + piece.size() > kMaxFolderStemBytes) {
            break;
        }
        stem += piece;
        pendingSeparator = false;
    }
    return stem.empty() ? "subject" : stem;
}

std::string SubjectFolderCandidate(const std::string& stem, int n) {
    return stem + "-" + std::to_string(n);
}

}  // namespace kd
