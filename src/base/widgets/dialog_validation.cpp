#include "base/widgets/dialog_validation.h"

namespace kd {

void ShowRefusedField(const std::string& message, QLineEdit* edit, Prompts& prompts) {
    prompts.ShowMessage(message);
    if (edit != nullptr) {
        edit->setFocus();
        edit->selectAll();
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
