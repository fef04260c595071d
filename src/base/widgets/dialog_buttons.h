// The OK and Cancel row every setup dialog ends with.
#pragma once

class QDialog;
class QDialogButtonBox;

namespace kd {

// OK accepts dialog and Cancel rejects it; the caller adds the row to its layout.
QDialogButtonBox* NewOkCancelButtons(QDialog& dialog);

}  // namespace kd
