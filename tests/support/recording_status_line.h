// Records every status-bar message, for flows that say what they did there.
#pragma once

#include <string>
#include <vector>

#include "base/status_line.h"

namespace kd::test {

class RecordingStatusLine : public StatusLine {
  public:
    void ShowStatus(const std::string& text) override { shown.push_back(text); }

    std::vector<std::string> shown;
};

}  // namespace kd::test
