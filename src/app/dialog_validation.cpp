#include "app/dialog_validation.h"

#include "app/field_validation.h"

namespace kd {

bool DialogValidation::Refuse(QLineEdit* edit, const std::string& message) {
    prompts_.ShowMessage(message);
    edit->setFocus();
    edit->selectAll();
    return false;
}

bool DialogValidation::Integer(QLineEdit* edit, int32_t min, int32_t max, int32_t& value) {
    if (const auto message = ValidateIntegerField(edit->text().toStdString(), min, max, value)) {
        return Refuse(edit, *message);
    }
    return true;
}

bool DialogValidation::Number(QLineEdit* edit, double min, double max, float& value) {
    if (const auto message = ValidateNumberField(
            edit->text().toStdString(), static_cast<float>(min), static_cast<float>(max), value)) {
        return Refuse(edit, *message);
    }
    return true;
}

bool DialogValidation::Text(QLineEdit* edit, int maxCharacters, std::string& value) {
    const std::string text = edit->text().toStdString();
    if (const auto message = ValidateTextLength(text, static_cast<size_t>(maxCharacters))) {
        return Refuse(edit, *message);
    }
    value = text;
    return true;
}

void ShowFieldError(const FieldError& error, const FieldEdits& edits, Prompts& prompts) {
    prompts.ShowMessage(error.message);
    if (const auto found = edits.find(error.controlId); found != edits.end()) {
        found->second->setFocus();
        found->second->selectAll();
    }
}

void LimitTypedLength(QLineEdit* edit, int maxCharacters) {
    // QLineEdit::setMaxLength would cut a longer text on setText.
    auto previous = std::make_shared<QString>(edit->text());
    // Qt announces a typed text as edited before it announces it as changed,
    // so the change of a refused keystroke arrives after the edit was undone
    // and must not be taken as the text to go back to.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, previous](const QString& text) {
        if (text == edit->text()) {
            *previous = text;
        }
    });
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [edit, previous, maxCharacters](const QString& text) {
                         if (text.size() > maxCharacters && text.size() > previous->size()) {
                             const int cursor = edit->cursorPosition();
                             const int grown = static_cast<int>(text.size() - previous->size());
                             edit->setText(*previous);
                             edit->setCursorPosition(cursor - grown);
                         }
                     });
}

}  // namespace kd
