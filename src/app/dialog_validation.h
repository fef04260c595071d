// Validates dialog fields when OK is pressed, as every dialog of the program
// does: the first bad field gets its message in a warning box and the focus,
// and the dialog stays open.
#pragma once

#include <QLineEdit>
#include <cstdint>
#include <map>
#include <string>

#include "app/field_validation.h"
#include "app/prompts.h"

namespace kd {

class DialogValidation {
  public:
    explicit DialogValidation(Prompts& prompts) : prompts_(prompts) {}

    // Each returns false after it has shown the message and focused the edit.
    bool Integer(QLineEdit* edit, int32_t min, int32_t max, int32_t& value);
    bool Number(QLineEdit* edit, double min, double max, float& value);
    bool Text(QLineEdit* edit, int maxCharacters, std::string& value);

  private:
    bool Refuse(QLineEdit* edit, const std::string& message);

    Prompts& prompts_;
};

// A dialog's edits by control id.
using FieldEdits = std::map<int, QLineEdit*>;

// Shows the message of a field the core refused, then puts the focus into the
// field with its text selected, so that the user can type the correction at once.
void ShowFieldError(const FieldError& error, const FieldEdits& edits, Prompts& prompts);

// Lets the user type at most maxCharacters into edit, but shows a longer text
// set by the program in full, so that it can be shortened.
void LimitTypedLength(QLineEdit* edit, int maxCharacters);

}  // namespace kd
