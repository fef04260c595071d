// "Shuttle options": the segment length and the number of segments.
#pragma once

#include <QDialog>

#include "base/prompts.h"
#include "base/results_store.h"
#include "measure/setup_dialog_rules.h"
#include "measure/widgets/setup_dialog_fields.h"

namespace kd {

class ShuttleSetupDialog : public QDialog {
    Q_OBJECT

  public:
    ShuttleSetupDialog(TestSetup& setup, Prompts& prompts, QWidget* parent = nullptr);

    // Writes shuttleDistance and shuttleSegments only when both are in range.
    void accept() override;

  private:
    TestSetup& setup_;
    Prompts& prompts_;
    QLineEdit* distance_;
    QLineEdit* segments_;
    FieldEdits<ShuttleField> edits_;
};

}  // namespace kd
