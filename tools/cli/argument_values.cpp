/*
 * Converts option text to numbers with std::from_chars, which ignores the locale. Each parser
 * refuses empty text and trailing characters. ParseInteger also refuses values outside its range,
 * and the decimal parsers refuse infinities and NaN.
 */
#include "argument_values.h"

#include <charconv>
#include <cmath>

namespace kd::cli {

std::optional<int32_t> ParseInteger(const std::string& text, int32_t min, int32_t max) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

namespace {

// This one body serves both the float and the double parser, so both apply the same rules.
template <typename Number>
std::optional<Number> ParseFinite(const std::string& text) {
    Number value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<float> ParseNumber(const std::string& text) {
    return ParseFinite<float>(text);
}

std::optional<double> ParseDecimal(const std::string& text) {
    return ParseFinite<double>(text);
}

}  // namespace kd::cli
