/*
 * Parses and range-checks typed field text and builds the refusal messages. Each Validate function
 * trims surrounding blanks and parses the whole remaining text with from_chars, so any trailing
 * character is a refusal. It then checks the inclusive range and writes value only on success.
 * Messages fill %1 and %2 with the bounds, and float bounds are printed by FormatFieldNumber with
 * six significant digits.
 */
#include "base/field_validation.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kd {

namespace {

// The digits the framework prints a single-precision bound with.
constexpr int kFloatDigits = 6;

// Only space, tab, CR and LF count as white space.
std::string_view Trimmed(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string FillIn(std::string text, std::string_view first, std::string_view second = {}) {
    // Each marker is replaced only at its first occurrence; when second is left out, %2 becomes
    // empty.
    for (const auto& [marker, value] : {std::pair{"%1", first}, std::pair{"%2", second}}) {
        if (const size_t at = text.find(marker); at != std::string::npos) {
            text.replace(at, 2, value);
        }
    }
    return text;
}

std::optional<float> ParseNumber(std::string_view text) {
    std::string digits(Trimmed(text));
    // A single comma with no point is read as a decimal comma, so "2,5" becomes 2.5; "1,000.5" and
    // "1,2,3" keep their commas and then fail to parse.
    if (std::count(digits.begin(), digits.end(), ',') == 1 &&
        digits.find('.') == std::string::npos) {
        std::replace(digits.begin(), digits.end(), ',', '.');
    }
    // from_chars rejects a leading '+', so one is dropped: "+3" parses as 3, while "++3" still
    // fails.
    if (!digits.empty() && digits.front() == '+') {
        digits.erase(0, 1);
    }
    float value = 0.0f;
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value, std::chars_format::general);
    // Refuses empty text, values beyond float range, trailing characters as in "3m", and the
    // infinities and NaN that from_chars accepts from "inf" or "nan".
    if (digits.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<int32_t> ParseInteger(std::string_view text) {
    std::string_view digits = Trimmed(text);
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
    }
    int32_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value);
    // Text beyond the int32 range fails here with result_out_of_range, so it gets the "Please
    // enter an integer." message, not the range message.
    if (digits.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<std::string> ValidateIntegerField(std::string_view text, int32_t min, int32_t max,
                                                int32_t& value) {
    const std::optional<int32_t> parsed = ParseInteger(text);
    if (!parsed) {
        return "Please enter an integer.";
    }
    // Both bounds are inclusive: min and max themselves pass.
    if (*parsed < min || *parsed > max) {
        return FillIn("Please enter an integer between %1 and %2.", std::to_string(min),
                      std::to_string(max));
    }
    value = *parsed;
    return std::nullopt;
}

std::optional<std::string> ValidateNumberField(std::string_view text, float min, float max,
                                               float& value) {
    const std::optional<float> parsed = ParseNumber(text);
    if (!parsed) {
        return "Please enter a number.";
    }
    if (*parsed < min || *parsed > max) {
        return FillIn("Please enter a number between %1 and %2.", FormatFieldNumber(min),
                      FormatFieldNumber(max));
    }
    value = *parsed;
    return std::nullopt;
}

std::optional<std::string> ValidateTextLength(std::string_view utf8, size_t maxCharacters) {
    // Every byte that does not continue a sequence begins a character.
    const auto characters = static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        // Bytes of the form 10xxxxxx continue a sequence, so a two-byte character counts once.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
    if (characters > maxCharacters) {
        return FillIn("Please enter no more than %1 characters.", std::to_string(maxCharacters));
    }
    return std::nullopt;
}

std::string FormatFieldNumber(float value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                         std::chars_format::general, kFloatDigits);
    // Six significant digits with trailing zeros dropped: 100.0f gives "100" and 0.1f gives "0.1";
    // a conversion error yields an empty string.
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace kd
