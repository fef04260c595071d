/*
 * Each Show method builds its test's dialog on the stack, parented to whatever parent_ points at
 * when the call is made. It runs the dialog through ports_.dialogs and reports acceptance.
 */
#include "measure/qt_test_setup_dialogs.h"

#include "measure/perform_dlg.h"
#include "measure/shuttle_dlg.h"
#include "measure/split_dlg.h"
#include "measure/zivedi_dlg.h"

namespace kd {

bool QtTestSetupDialogs::Run(QDialog& dialog) {
    // Only Accepted counts; a rejected or otherwise ended dialog returns false.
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
    ZivediDlg dialog(store, *ports_.prompts, parent_);
    return Run(dialog);
}

}  // namespace kd
