// What the test setup dialogs share on the window side: a named edit, and a
// refused field shown the way every dialog of the program shows one.
#pragma once

#include <QLineEdit>
#include <map>

#include "app/field_validation.h"
#include "app/prompts.h"

namespace kd {

// The dialog's edits by control id.
using FieldEdits = std::map<int, QLineEdit*>;

// An edit that tests and the window's scripts find by its objectName.
QLineEdit* NamedEdit(const char* objectName, QWidget* parent);

// Shows the message, then puts the focus into the refused field with its text
// selected, so that the user can type the correction at once.
void ShowFieldError(const FieldError& error, const FieldEdits& edits, Prompts& prompts);

}  // namespace kd
