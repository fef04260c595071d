// "Graph setup": what the graph report plots, speed or time, and the scale of
// its value axes, fixed or fitted to the results ("Automatic").
#pragma once

#include <QDialog>
#include <array>

#include "base/prompts.h"
#include "base/widgets/dialog_validation.h"
#include "reports/graph_setup_rules.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace kd {

class GraphSetupDialog : public QDialog {
    Q_OBJECT

  public:
    GraphSetupDialog(GraphSetup& setup, Prompts& prompts, QWidget* parent = nullptr);

    // Stores the values only when every field is valid.
    void accept() override;

  private:
    GraphSetup& setup_;
    Prompts& prompts_;
    QRadioButton* speed_;
    QRadioButton* time_;
    QCheckBox* automatic_;
    // In the order of kAxisFields.
    std::array<QLineEdit*, kAxisFields.size()> axes_;
    FieldEdits<GraphSetupField> edits_;
};

}  // namespace kd
