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
    // The run bar's Ignore button; nothing happens without the run bar.
    virtual void ShowIgnoreButton(bool show) = 0;
    // The template of the bar shown, 0 for none.
    virtual int DialogBarTemplate() const = 0;
};

// What a report command does with the bar instead of hiding it. The run bar
// is shown only between special shuttles, with the unit still held: hiding it
// would leave the rest of the shuttles without a Start.
inline void HideBarUnlessRunBar(DialogBar& bar) {
    if (bar.DialogBarTemplate() != kRunBarTemplate) {
        bar.HideDialogBar();
    }
}

}  // namespace kd
