#include "json_number.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace kd::cli {

namespace {

// nlohmann writes a whole double as "557.0", so a whole value goes in as an
// integer; and it writes a double's own shortest digits, so a float goes in
// as the double nearest the float's shortest text.
template <typename T>
nlohmann::ordered_json ShortestNumber(T value) {
    if (!std::isfinite(value)) {
        return nullptr;
    }
    if (std::trunc(value) == value && std::abs(value) < 0x1p63) {
        return static_cast<int64_t>(value);
    }
    char text[32];
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    double number = 0;
    std::from_chars(text, end, number);
    return number;
}

}  // namespace

nlohmann::ordered_json JsonNumber(double value) {
    return ShortestNumber(value);
}

nlohmann::ordered_json JsonNumber(float value) {
    return ShortestNumber(value);
}

std::string JsonText(const nlohmann::ordered_json& json) {
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace kd::cli
