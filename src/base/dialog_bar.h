// The main frame's dialog bar as the view's commands see it: at most one bar
// at a time, the run bar (Start, Ignore, Save, EXIT) or the export bar.
#pragma once

namespace kd {

inline constexpr int kRunBarTemplate = 145;
inline constexpr int kExportBarTemplate = 146;

class DialogBar {
  public:
    virtual ~DialogBar() = default;
    // Hides and destroys the bar when one exists.
    virtual void HideDialogBar() = 0;
    // Each replaces whatever bar is shown; 0, or -1 when the bar cannot be made.
    virtual int ShowRunBar() = 0;
    virtual int ShowExportBar() = 0;
    // Does nothing when the current bar has no such control.
    virtual void ShowBarButton(int controlId, bool show) = 0;
};

}  // namespace kd
