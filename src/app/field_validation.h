// The checks of dialog fields, with the messages users know from the dialogs:
// each returns the message to show, or nothing when the field is good.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kd {

// A whole number between min and max, bounds included. Blanks around it are allowed.
std::optional<std::string> CheckIntegerField(std::string_view text, int32_t min, int32_t max,
                                             int32_t& value);
// A number between min and max; either '.' or ',' may be the decimal separator.
std::optional<std::string> CheckNumberField(std::string_view text, double min, double max,
                                            float& value);
// At most maxCharacters characters of UTF-8 text.
std::optional<std::string> CheckTextLength(std::string_view text, int maxCharacters);

// The messages themselves, for checks that are not about a text field.
std::string IntegerRangeMessage(int32_t min, int32_t max);
std::string NumberRangeMessage(double min, double max);
std::string TextLengthMessage(int maxCharacters);
inline constexpr std::string_view kEnterIntegerMessage = "Please enter an integer.";
inline constexpr std::string_view kEnterNumberMessage = "Please enter a number.";

}  // namespace kd
