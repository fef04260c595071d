// Numbers for the JSON the commands print: the shortest text that reads
// back as the same value (a float's own, not that of its widening to
// double), a whole value without a decimal point, a decimal point whatever
// the locale, and null for what is not finite.
#pragma once

#include <nlohmann/json.hpp>

namespace kd::cli {

nlohmann::ordered_json JsonNumber(double value);
nlohmann::ordered_json JsonNumber(float value);

// The object as one line. Text that is not UTF-8, such as a file name in
// another encoding, has its bad bytes replaced by U+FFFD instead of failing.
std::string JsonText(const nlohmann::ordered_json& json);

}  // namespace kd::cli
