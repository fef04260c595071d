// The four tests' setup dialogs as the run controller asks for them.
#pragma once

#include <QWidget>

#include "app/ui_ports.h"
#include "measure/run_ports.h"

namespace kd {

class QtTestSetupDialogs : public TestSetupDialogs {
  public:
    QtTestSetupDialogs(QWidget*& parent, const UiPorts& ports) : parent_(parent), ports_(ports) {}

    bool ShowSplitDialog(AppState& state) override;
    bool ShowShuttleDialog(AppState& state) override;
    bool ShowPerformDialog(AppState& state) override;
    bool ShowSpecialShuttleDialog(AppState& state) override;

  private:
    bool Run(QDialog& dialog);

    QWidget*& parent_;  // the main window once it exists
    const UiPorts& ports_;
};

}  // namespace kd
