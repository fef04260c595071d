// Shows a field that OK refused, as every dialog of the program does: the
// message in a warning box, then the focus on the field, and the dialog stays
// open.
#pragma once

#include <QLineEdit>
#include <map>

#include "base/field_validation.h"
#include "base/prompts.h"

namespace kd {

// A dialog's edits by control id.
using FieldEdits = std::map<int, QLineEdit*>;

// Shows the message, then puts the focus into the refused field with its text
// selected, so that the user can type the correction at once.
void ShowFieldError(const FieldError& error, const FieldEdits& edits, Prompts& prompts);

// Lets the user type at most maxCharacters into edit, but shows a longer text
// set by the program in full, so that it can be shortened.
void LimitTypedLength(QLineEdit* edit, int maxCharacters);

}  // namespace kd
