#include "measure/qt_test_setup_dialogs.h"

#include "app/app_state.h"
#include "measure/perform_dlg.h"
#include "measure/shuttle_dlg.h"
#include "measure/split_dlg.h"
#include "measure/zivedi_dlg.h"

namespace kd {

bool QtTestSetupDialogs::Run(QDialog& dialog) {
    return ports_.dialogs->Run(dialog) == QDialog::Accepted;
}

bool QtTestSetupDialogs::ShowSplitDialog(AppState& state) {
    CSplitDlg dialog(state.store.setup, *ports_.prompts, parent_);
    return Run(dialog);
}

bool QtTestSetupDialogs::ShowShuttleDialog(AppState& state) {
    CShuttleDlg dialog(state.store.setup, *ports_.prompts, parent_);
    return Run(dialog);
}

bool QtTestSetupDialogs::ShowPerformDialog(AppState& state) {
    CPerformDlg dialog(state, *ports_.prompts, *ports_.fileDialogs, parent_);
    return Run(dialog);
}

bool QtTestSetupDialogs::ShowSpecialShuttleDialog(AppState& state) {
    ZivediDlg dialog(state.store, *ports_.prompts, parent_);
    return Run(dialog);
}

}  // namespace kd
