// The checks the setup dialogs run on OK, with the framework's messages. The
// window's dialogs and the command line share them, so a value is refused
// with the same words wherever it is typed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kd {

// A refused field: which field keeps the focus and what the user is told.
// Field is the dialog's own enum of its fields.
template <typename Field>
struct FieldError {
    Field field;
    std::string message;
};
// So that a check writes FieldError{field, message}; Clang 14 does not deduce
// an aggregate's arguments by itself.
template <typename Field>
FieldError(Field, std::string) -> FieldError<Field>;

// Each returns nothing and sets value when text holds an acceptable value,
// otherwise the message and leaves value alone. White space around the text
// is ignored; a number may use a decimal point or a decimal comma.
std::optional<std::string> ValidateIntegerField(std::string_view text, int32_t min, int32_t max,
                                                int32_t& value);
std::optional<std::string> ValidateNumberField(std::string_view text, float min, float max,
                                               float& value);
// Counts characters, not bytes, of UTF-8 text.
std::optional<std::string> ValidateTextLength(std::string_view utf8, size_t maxCharacters);

// A number as the dialogs show it in a field or a message: "0.1", "100".
std::string FormatFieldNumber(float value);

}  // namespace kd
