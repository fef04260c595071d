// Shows a field that OK refused, as every dialog of the program does: the
// message in a warning box, then the focus on the field, and the dialog stays
// open.
#pragma once

#include <QLineEdit>
#include <map>

#include "base/field_validation.h"
#include "base/prompts.h"

namespace kd {

// A dialog's edits by its fields.
template <typename Field>
using FieldEdits = std::map<Field, QLineEdit*>;

// Shows message, then puts the focus into edit, if any, with its text
// selected, so that the user can type the correction at once.
void ShowRefusedField(const std::string& message, QLineEdit* edit, Prompts& prompts);

template <typename Field>
void ShowFieldError(const FieldError<Field>& error, const FieldEdits<Field>& edits,
                    Prompts& prompts) {
    const auto found = edits.find(error.field);
    ShowRefusedField(error.message, found == edits.end() ? nullptr : found->second, prompts);
}

// Lets the user type at most maxCharacters into edit, but shows a longer text
// set by the program in full, so that it can be shortened.
void LimitTypedLength(QLineEdit* edit, int maxCharacters);

}  // namespace kd
