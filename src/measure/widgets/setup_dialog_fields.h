// What the test setup dialogs share on the window side: a named edit, and
// the refused field shown the way every dialog of the program shows one.
#pragma once

#include <QLineEdit>

#include "base/widgets/dialog_validation.h"

namespace kd {

// An edit that tests and the window's scripts find by its objectName.
QLineEdit* NamedEdit(const char* objectName, QWidget* parent);

}  // namespace kd
