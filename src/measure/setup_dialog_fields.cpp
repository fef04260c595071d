/*
 * Creates line edits found by objectName, and reports a refused field by showing its message and
 * then focusing that field's edit with its text selected.
 */
#include "measure/setup_dialog_fields.h"

namespace kd {

QLineEdit* NamedEdit(const char* objectName, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(objectName));
    return edit;
}

// A controlId with no edit in the map only shows the message.
void ShowFieldError(const FieldError& error, const FieldEdits& edits, Prompts& prompts) {
    prompts.ShowMessage(error.message);
    if (const auto found = edits.find(error.controlId); found != edits.end()) {
        found->second->setFocus();
        found->second->selectAll();
    }
}

}  // namespace kd
