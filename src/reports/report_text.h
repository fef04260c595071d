// Turns the report's display texts into plain values for the exports: the
// list pads numbers into fixed-width fields and writes them with the
// locale's decimal separator.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kd {

// Without the white space at both ends (ASCII white space only; UTF-8 text
// passes unchanged).
std::string_view TrimWhitespace(std::string_view text);

// The trimmed text as a number with a decimal point, or nothing when it is no
// number even with its commas read as decimal separators.
std::optional<std::string> NumberWithPoint(std::string_view text);

}  // namespace kd
