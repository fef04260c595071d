/*
 * Case-folds UTF-8 text with ICU into UTF-32 and builds accent-free search keys from the result.
 * Both paths start from the same lenient decode and full default case fold. The search key then
 * decomposes the text canonically and drops the non-spacing marks; when the NFD normalizer cannot
 * be had or fails, it falls back to the plain fold.
 */
#include "register/case_fold.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "datafiles/text_codec.h"

namespace kd {

namespace {

icu::UnicodeString CaseFolded(std::string_view text) {
    // Decoded first, so that malformed bytes fold as U+FFFD, one each.
    const std::u32string decoded = DecodeUtf8Leniently(text);
    icu::UnicodeString folded = icu::UnicodeString::fromUTF32(
        reinterpret_cast<const UChar32*>(decoded.data()), static_cast<int32_t>(decoded.size()));
    folded.foldCase(U_FOLD_CASE_DEFAULT);
    return folded;
}

std::u32string Utf32Of(const icu::UnicodeString& text) {
    // The buffer is sized to the code point count, so toUTF32 fills it exactly; on failure the
    // result is empty rather than partly filled.
    std::u32string result(static_cast<size_t>(text.countChar32()), U'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = text.toUTF32(reinterpret_cast<UChar32*>(result.data()),
                                        static_cast<int32_t>(result.size()), status);
    result.resize(U_SUCCESS(status) ? static_cast<size_t>(length) : 0);
    return result;
}

}  // namespace

std::u32string FoldedUtf8(std::string_view text) {
    return Utf32Of(CaseFolded(text));
}

std::u32string SearchKeyUtf8(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status)) {
        return FoldedUtf8(text);
    }
    // Folding comes before decomposing. For example, "Ž" folds to "ž", NFD splits that into "z"
    // and a combining caron, and the loop keeps only the "z".
    const icu::UnicodeString decomposed = nfd->normalize(CaseFolded(text), status);
    if (U_FAILURE(status)) {
        return FoldedUtf8(text);
    }
    std::u32string key;
    key.reserve(static_cast<size_t>(decomposed.length()));
    // The loop steps by code point rather than by UTF-16 unit, so surrogate pairs are read whole.
    for (int32_t i = 0; i < decomposed.length(); i = decomposed.moveIndex32(i, 1)) {
        const UChar32 c = decomposed.char32At(i);
        if (u_charType(c) != U_NON_SPACING_MARK) {
            key.push_back(static_cast<char32_t>(c));
        }
    }
    return key;
}

}  // namespace kd
