// The register's case fold, which covers the scripts subjects' names are
// usually written in, for searching and sorting without regard to case.
#pragma once

#include <string>
#include <string_view>

namespace kd {

// Simple one-to-one case folding of Latin (ASCII, Latin-1, Latin Extended-A),
// Greek and Cyrillic; every other character folds to itself.
char32_t FoldCase(char32_t c);

// DecodeUtf8Leniently, then FoldCase.
std::u32string FoldedUtf8(std::string_view text);

}  // namespace kd
