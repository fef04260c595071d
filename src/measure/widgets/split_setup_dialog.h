// "Split options": the start configuration and the six split distances.
#pragma once

#include <QDialog>
#include <array>

#include "base/prompts.h"
#include "base/results_store.h"
#include "measure/split_setup.h"
#include "measure/widgets/setup_dialog_fields.h"

class QComboBox;
class QLabel;

namespace kd {

class SplitSetupDialog : public QDialog {
    Q_OBJECT

  public:
    SplitSetupDialog(TestSetup& setup, Prompts& prompts, QWidget* parent = nullptr);

    // Writes the distances and startConfig only when every distance is in range.
    void accept() override;

  private:
    void SelectStartConfiguration(int listIndex);

    TestSetup& setup_;
    Prompts& prompts_;
    SplitDialogState state_;
    QComboBox* startConfiguration_;
    std::array<QLineEdit*, kSplitDistanceFields.size()> distances_;
    QLabel* hint_;
    FieldEdits<SplitField> edits_;
};

}  // namespace kd
