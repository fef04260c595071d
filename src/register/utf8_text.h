// The little Unicode the register needs: decoding UTF-8, and a case fold that
// covers the scripts subjects' names are usually written in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kd {

// Nothing when text is not well-formed UTF-8 (overlong forms and surrogates
// included).
std::optional<std::u32string> DecodeUtf8(std::string_view text);

// Malformed sequences become U+FFFD, one per byte, so any bytes decode.
std::u32string DecodeUtf8Leniently(std::string_view text);

std::string EncodeUtf8(std::u32string_view text);

// Simple one-to-one case folding of Latin (ASCII, Latin-1, Latin Extended-A),
// Greek and Cyrillic; every other character folds to itself.
char32_t FoldCase(char32_t c);

// DecodeUtf8Leniently, then FoldCase.
std::u32string FoldedUtf8(std::string_view text);

}  // namespace kd
