// Option values as the commands accept them: plain decimal text, read the
// same whatever the numeric locale, never hexadecimal or with a unit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kd::cli {

// Whole decimal integer within [min, max], or nothing.
std::optional<int32_t> ParseInteger(const std::string& text, int32_t min, int32_t max);
// Finite decimal number, or nothing.
std::optional<float> ParseNumber(const std::string& text);
// Finite decimal number read as a double, or nothing.
std::optional<double> ParseDecimal(const std::string& text);

}  // namespace kd::cli
