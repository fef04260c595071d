/*
 * Builds the OK and Cancel row of a setup dialog and wires its two buttons to the dialog's accept
 * and reject slots.
 */
#include "base/widgets/dialog_buttons.h"

#include <QDialog>
#include <QDialogButtonBox>

namespace kd {

QDialogButtonBox* NewOkCancelButtons(QDialog& dialog) {
    // The dialog is the row's parent, so Qt deletes the row with the dialog and the caller never
    // frees it.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

}  // namespace kd
