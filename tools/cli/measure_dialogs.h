// The setup dialogs of `measure`: each option stands in for its dialog field,
// options left out keep the field's current value, and OK's checks apply.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "measure/run_ports.h"

namespace kd::cli {

struct MeasureOptions {
    std::optional<std::string> start;  // split: microphone, photocell, ...
    std::optional<std::vector<std::string>> distances;
    std::optional<std::string> segments;
    std::optional<std::string> length;
    std::optional<std::string> protocol;
    std::optional<std::string> shuttles;
    std::optional<std::string> name;
    std::optional<std::string> distanceI;
    std::optional<std::string> distanceII;
    // The athlete --subject chose, whose name the special shuttle's starts
    // with as the window's dialog does with the selected subject's.
    std::string subjectName;
};

// The start configuration's list index for a --start value, or nothing.
std::optional<int> StartOptionIndex(const std::string& value);

class MeasureDialogs : public SetupDialogs {
  public:
    // err receives what reading the protocol file reports.
    MeasureDialogs(MeasureOptions options, std::ostream& err)
        : options_(std::move(options)), err_(err) {}

    bool ShowSplitDialog(ResultsStore& store) override;
    bool ShowShuttleDialog(ResultsStore& store) override;
    bool ShowPerformDialog(const ProtocolRecords& records) override;
    bool ShowSpecialShuttleDialog(ResultsStore& store) override;

    // Why the dialog was left with Cancel: the message OK would have shown.
    const std::string& Refusal() const { return refusal_; }

  private:
    bool Refuse(std::string message);

    MeasureOptions options_;
    std::ostream& err_;
    std::string refusal_;
};

}  // namespace kd::cli
