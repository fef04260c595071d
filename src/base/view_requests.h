// What core commands ask of the view once they have changed what it shows.
// The window sends the command to its view and waits for it; tests count.
#pragma once

namespace kd {

class ViewRequests {
  public:
    virtual ~ViewRequests() = default;
    // The view's Reset view command: no report until the user picks one.
    virtual void ResetView() = 0;
    // Invalidates the main window and repaints it at once.
    virtual void RepaintNow() = 0;
};

}  // namespace kd
