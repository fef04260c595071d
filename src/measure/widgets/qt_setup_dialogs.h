// The four tests' setup dialogs as the run controller asks for them.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "base/widgets/ui_ports.h"
#include "measure/run_ports.h"

namespace kd {

class QtSetupDialogs : public SetupDialogs {
  public:
    // athleteName gives the name the special shuttle's dialog starts with.
    QtSetupDialogs(QWidget*& parent, const UiPorts& ports, std::function<std::string()> athleteName)
        : parent_(parent), ports_(ports), athleteName_(std::move(athleteName)) {}

    bool ShowSplitDialog(ResultsStore& store) override;
    bool ShowShuttleDialog(ResultsStore& store) override;
    bool ShowPerformDialog(const ProtocolRecords& records) override;
    bool ShowSpecialShuttleDialog(ResultsStore& store) override;

  private:
    bool Run(QDialog& dialog);

    QWidget*& parent_;  // the main window once it exists
    const UiPorts& ports_;
    std::function<std::string()> athleteName_;
};

}  // namespace kd
