/*
 * Implements TestSetupDialogs with the C-prefixed dialog classes. Each method builds its dialog
 * over parent_ and returns true only when the UiPorts runner reports Accepted.
 */
#include "measure/widgets/qt_test_setup_dialogs.h"

#include "measure/widgets/perform_dlg.h"
#include "measure/widgets/shuttle_dlg.h"
#include "measure/widgets/split_dlg.h"
#include "measure/widgets/zivedi_dlg.h"

namespace kd {

bool QtTestSetupDialogs::Run(QDialog& dialog) {
    return ports_.dialogs->Run(dialog) == QDialog::Accepted;
}

bool QtTestSetupDialogs::ShowSplitDialog(ResultsStore& store) {
    CSplitDlg dialog(store.setup, *ports_.prompts, parent_);
    return Run(dialog);
}

bool QtTestSetupDialogs::ShowShuttleDialog(ResultsStore& store) {
    CShuttleDlg dialog(store.setup, *ports_.prompts, parent_);
    return Run(dialog);
}

bool QtTestSetupDialogs::ShowPerformDialog(const ProtocolRecords& records) {
    CPerformDlg dialog(records, *ports_.prompts, *ports_.fileDialogs, parent_);
    return Run(dialog);
}

bool QtTestSetupDialogs::ShowSpecialShuttleDialog(ResultsStore& store) {
    ZivediDlg dialog(store, athleteName_(), *ports_.prompts, parent_);
    return Run(dialog);
}

}  // namespace kd
