// The four tests' setup dialogs as the run controller asks for them.
#pragma once

#include <QWidget>

#include "base/widgets/ui_ports.h"
#include "measure/run_ports.h"

namespace kd {

class QtTestSetupDialogs : public TestSetupDialogs {
  public:
    QtTestSetupDialogs(QWidget*& parent, const UiPorts& ports) : parent_(parent), ports_(ports) {}

    bool ShowSplitDialog(ResultsStore& store) override;
    bool ShowShuttleDialog(ResultsStore& store) override;
    bool ShowPerformDialog(const ProtocolRecords& records) override;
    bool ShowSpecialShuttleDialog(ResultsStore& store) override;

  private:
    bool Run(QDialog& dialog);

    QWidget*& parent_;  // the main window once it exists
    const UiPorts& ports_;
};

}  // namespace kd
