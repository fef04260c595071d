/*
 * Implements SetupDialogs with widget dialogs. Each method builds its dialog on the stack over
 * parent_, hands it to the UiPorts dialog runner, and returns true only for QDialog::Accepted.
 */
#include "measure/widgets/qt_setup_dialogs.h"

#include "measure/widgets/players_setup_dialog.h"
#include "measure/widgets/shuttle_setup_dialog.h"
#include "measure/widgets/special_shuttle_dialog.h"
#include "measure/widgets/split_setup_dialog.h"

namespace kd {

// Only Accepted counts as OK; every other result is treated as Cancel.
bool QtSetupDialogs::Run(QDialog& dialog) {
    return ports_.dialogs->Run(dialog) == QDialog::Accepted;
}

bool QtSetupDialogs::ShowSplitDialog(ResultsStore& store) {
    SplitSetupDialog dialog(store.setup, *ports_.prompts, parent_);
    return Run(dialog);
}

bool QtSetupDialogs::ShowShuttleDialog(ResultsStore& store) {
    ShuttleSetupDialog dialog(store.setup, *ports_.prompts, parent_);
    return Run(dialog);
}

bool QtSetupDialogs::ShowPerformDialog(const ProtocolRecords& records) {
    PlayersSetupDialog dialog(records, *ports_.prompts, *ports_.fileDialogs, parent_);
    return Run(dialog);
}

bool QtSetupDialogs::ShowSpecialShuttleDialog(ResultsStore& store) {
    // athleteName_ is called each time the dialog opens, so the dialog starts with the name as it
    // stands then. parent_ is read at each call because it is a reference to the pointer.
    SpecialShuttleDialog dialog(store, athleteName_(), *ports_.prompts, parent_);
    return Run(dialog);
}

}  // namespace kd
