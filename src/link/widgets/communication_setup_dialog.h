// "Configuration": the microphone sensitivity, which reaches the unit with
// every move of the bar, and the refractory period.
#pragma once

#include <QDialog>

#include "base/prompts.h"
#include "base/results_store.h"
#include "base/widgets/dialog_validation.h"
#include "link/comm_setup.h"
#include "link/device_link.h"

class QLabel;
class QLineEdit;
class QScrollBar;

namespace kd {

class CommunicationSetupDialog : public QDialog {
    Q_OBJECT

  public:
    // Holds the unit through a setup access until the dialog closes.
    CommunicationSetupDialog(ResultsStore& store, DeviceLink& link, Prompts& prompts,
                             QWidget* parent = nullptr);
    ~CommunicationSetupDialog() override;

    QScrollBar* SensitivityBar() const { return bar_; }
    QLabel* SensitivityValue() const { return barValue_; }
    QLineEdit* RefractoryEdit() const { return refractoryEdit_; }

    void accept() override;
    void done(int result) override;

  private:
    void SendSensitivity(int position);

    ResultsStore& store_;
    DeviceLink& link_;
    Prompts& prompts_;
    QScrollBar* bar_;
    QLabel* barValue_;
    QLineEdit* refractoryEdit_;
    FieldEdits<CommSetupField> edits_;
    bool setupClosed_ = false;
};

}  // namespace kd
