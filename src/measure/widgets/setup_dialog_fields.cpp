/*
 * Creates a line edit with a Latin-1 objectName, parented to the given widget.
 */
#include "measure/widgets/setup_dialog_fields.h"

namespace kd {

QLineEdit* NamedEdit(const char* objectName, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(objectName));
    return edit;
}

}  // namespace kd
