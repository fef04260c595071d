// "Shuttle (Zivedi)": the athlete, the number of shuttles and the two
// distances of the special shuttle.
#pragma once

#include <QDialog>
#include <string>

#include "base/prompts.h"
#include "base/results_store.h"
#include "measure/setup_dialog_rules.h"
#include "measure/widgets/setup_dialog_fields.h"

namespace kd {

class SpecialShuttleDialog : public QDialog {
    Q_OBJECT

  public:
    // Opens with athleteName and the last shuttle count and distances.
    SpecialShuttleDialog(ResultsStore& store, const std::string& athleteName, Prompts& prompts,
                         QWidget* parent = nullptr);

    // Writes specialShuttleSetup and startConfig only when every field is accepted.
    void accept() override;

  private:
    ResultsStore& store_;
    Prompts& prompts_;
    QLineEdit* name_;
    QLineEdit* shuttleCount_;
    QLineEdit* distanceI_;
    QLineEdit* distanceII_;
    FieldEdits<SpecialShuttleField> edits_;
};

}  // namespace kd
