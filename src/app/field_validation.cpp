/*
 * Parses and range-checks the text of dialog fields, and builds the warning messages shown for bad
 * values. Each check trims spaces and tabs and refuses text that is not wholly a number. It then
 * compares against inclusive bounds and writes value only when it returns no message. The messages
 * are made by putting numbers in place of "%1" and "%2" with Replace.
 */
#include "app/field_validation.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace kd {

namespace {

// Only spaces and tabs are trimmed. All-blank text gives an empty view, which the checks report as
// not a number.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Only the first occurrence is replaced; each message template holds each placeholder once.
std::string Replace(std::string text, std::string_view placeholder, const std::string& value) {
    const auto at = text.find(placeholder);
    if (at != std::string::npos) {
        text.replace(at, placeholder.size(), value);
    }
    return text;
}

// As the bounds were shown in the dialogs' messages: shortest form, "0.1", "100".
std::string FormatBound(double value) {
    char buffer[64];
    // Uses %g with float's digits10, which is 6 significant digits, so 0.1 prints as "0.1" rather
    // than "0.100000".
    std::snprintf(buffer, sizeof buffer, "%.*g", std::numeric_limits<float>::digits10, value);
    return buffer;
}

}  // namespace

std::string IntegerRangeMessage(int32_t min, int32_t max) {
    return Replace(Replace("Please enter an integer between %1 and %2.", "%1", std::to_string(min)),
                   "%2", std::to_string(max));
}

std::string NumberRangeMessage(double min, double max) {
    return Replace(Replace("Please enter a number between %1 and %2.", "%1", FormatBound(min)),
                   "%2", FormatBound(max));
}

std::string TextLengthMessage(int maxCharacters) {
    return Replace("Please enter no more than %1 characters.", "%1", std::to_string(maxCharacters));
}

std::optional<std::string> CheckIntegerField(std::string_view text, int32_t min, int32_t max,
                                             int32_t& value) {
    const std::string digits(Trimmed(text));
    if (digits.empty()) {
        return std::string(kEnterIntegerMessage);
    }
    // errno is cleared first because strtoll sets it only on overflow or failure, so ERANGE here
    // means the text overflowed long long.
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(digits.c_str(), &end, 10);
    // end must reach the end of the text, so "12a" and "1.5" fail. A value that fits long long but
    // not int32 gets the plain integer message, not the range message; for example, "3000000000"
    // yields kEnterIntegerMessage.
    if (end != digits.c_str() + digits.size() || errno == ERANGE ||
        parsed < std::numeric_limits<int32_t>::min() ||
        parsed > std::numeric_limits<int32_t>::max()) {
        return std::string(kEnterIntegerMessage);
    }
    // Example with min 1 and max 10: " 7 " stores 7, while "11" yields "Please enter an integer
    // between 1 and 10."
    if (parsed < min || parsed > max) {
        return IntegerRangeMessage(min, max);
    }
    value = static_cast<int32_t>(parsed);
    return std::nullopt;
}

std::optional<std::string> CheckNumberField(std::string_view text, double min, double max,
                                            float& value) {
    std::string number(Trimmed(text));
    // Parse in the C locale's form whatever separator the user typed.
    for (char& c : number) {
        if (c == ',') {
            c = '.';
        }
    }
    // Only signs, digits, points and exponent letters get past this, so "1 000" and "abc" fail
    // before parsing.
    if (number.empty() || number.find_first_not_of("+-0123456789.eE") != std::string::npos) {
        return std::string(kEnterNumberMessage);
    }
    // from_chars does not accept a leading '+', so one is removed; a second sign after it still
    // fails the parse.
    if (number.front() == '+') {
        number.erase(0, 1);
    }
    double parsed = 0.0;
    const char* last = number.data() + number.size();
    const auto [end, error] = std::from_chars(number.data(), last, parsed);
    // Text such as "1e" makes from_chars stop before last, and "." gives an error, so both are
    // refused.
    if (error != std::errc() || end != last || !std::isfinite(parsed)) {
        return std::string(kEnterNumberMessage);
    }
    // Compared as the stored float, so that "0.1" passes a bound of 0.1.
    const float stored = static_cast<float>(parsed);
    // Example: "0,1" becomes "0.1" and is stored as the float nearest 0.1. That equals
    // static_cast<float>(0.1), so a minimum of 0.1 passes.
    if (stored < static_cast<float>(min) || stored > static_cast<float>(max)) {
        return NumberRangeMessage(min, max);
    }
    value = stored;
    return std::nullopt;
}

std::optional<std::string> CheckTextLength(std::string_view text, int maxCharacters) {
    int characters = 0;
    for (const char c : text) {
        // Count lead bytes only, so each character counts once.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++characters;
        }
    }
    if (characters > maxCharacters) {
        return TextLengthMessage(maxCharacters);
    }
    return std::nullopt;
}

}  // namespace kd
