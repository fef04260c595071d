/*
 * Text helpers for the exports. TrimWhitespace narrows a view past ASCII white space at both ends
 * without copying. NumberWithPoint trims, turns every comma into a point and keeps the result only
 * if it parses as a printf-style decimal number.
 */
#include "reports/report_text.h"

#include <algorithm>

namespace kd {

namespace {

// The six characters isspace accepts in the C locale; bytes of UTF-8 sequences never match.
bool IsWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

size_t SkipDigits(std::string_view text, size_t at) {
    while (at < text.size() && IsDigit(text[at])) {
        ++at;
    }
    return at;
}

// A decimal number as printf writes it: sign, digits, point, digits, exponent.
// "inf" and "nan" are not numbers to a spreadsheet.
bool IsDecimalNumber(std::string_view text) {
    size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        ++at;
    }
    const size_t integerStart = at;
    at = SkipDigits(text, at);
    // A digit on either side of the point is enough: ".5" and "5." pass, while "." or "-" alone
    // fail.
    bool digits = at > integerStart;
    if (at < text.size() && text[at] == '.') {
        const size_t fractionStart = ++at;
        at = SkipDigits(text, at);
        digits = digits || at > fractionStart;
    }
    if (!digits) {
        return false;
    }
    // The exponent needs at least one digit after its optional sign, so "1e" and "2E+" fail.
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            ++at;
        }
        const size_t exponentStart = at;
        at = SkipDigits(text, at);
        if (at == exponentStart) {
            return false;
        }
    }
    // Anything left over rejects the text: "1.5x" stops at the x and fails.
    return at == text.size();
}

}  // namespace

std::string_view TrimWhitespace(std::string_view text) {
    while (!text.empty() && IsWhitespace(text.back())) {
        text.remove_suffix(1);
    }
    while (!text.empty() && IsWhitespace(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

std::optional<std::string> NumberWithPoint(std::string_view text) {
    std::string number(TrimWhitespace(text));
    // Every comma becomes a point, so "3,5" becomes "3.5" and passes, while "1,234.5" becomes
    // "1.234.5" and fails on the second point.
    std::replace(number.begin(), number.end(), ',', '.');
    if (!IsDecimalNumber(number)) {
        return std::nullopt;
    }
    return number;
}

}  // namespace kd
