#include "register/case_fold.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "datafiles/text_codec.h"

namespace kd {

std::u32string FoldedUtf8(std::string_view text) {
    // Decoded first, so that malformed bytes fold as U+FFFD, one each.
    const std::u32string decoded = DecodeUtf8Leniently(text);
    icu::UnicodeString folded = icu::UnicodeString::fromUTF32(
        reinterpret_cast<const UChar32*>(decoded.data()), static_cast<int32_t>(decoded.size()));
    folded.foldCase(U_FOLD_CASE_DEFAULT);
    std::u32string result(static_cast<size_t>(folded.countChar32()), U'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = folded.toUTF32(reinterpret_cast<UChar32*>(result.data()),
                                          static_cast<int32_t>(result.size()), status);
    result.resize(U_SUCCESS(status) ? static_cast<size_t>(length) : 0);
    return result;
}

}  // namespace kd
