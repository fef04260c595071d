// The status bar's message pane, as core flows see it: where a command that
// leaves nothing else to see says what it did.
#pragma once

#include <string>

namespace kd {

class StatusLine {
  public:
    virtual ~StatusLine() = default;
    // Stays until the next message, or a hovered item's prompt, replaces it.
    virtual void ShowStatus(const std::string& text) = 0;
};

// What every export says once its file is written.
inline std::string ExportedTo(const std::string& path) {
    return "Exported to " + path;
}

}  // namespace kd
