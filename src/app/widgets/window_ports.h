// The run controller's and the file commands' view of the window: the 50 ms
// timer, the view and the view requests, each a thin adapter over the
// widgets.
#pragma once

#include <QTimer>
#include <functional>

#include "base/view_requests.h"
#include "measure/run_ports.h"

namespace kd {

class MainView;
class CommandRouter;

class QtRunTimer : public RunTimer {
  public:
    explicit QtRunTimer(std::function<void()> tick);
    void StartRunTimer() override { timer_.start(); }
    void StopRunTimer() override { timer_.stop(); }

  private:
    QTimer timer_;
};

class QtRunView : public RunView, public ViewRequests {
  public:
    QtRunView(MainView& view, CommandRouter& router) : view_(view), router_(router) {}
    void Repaint() override;
    void ListRowChanged(int row) override;
    void ScrollListToRow(int row) override;
    void PlaceList(int x, int y, int width, int height) override;
    void GiveFocus() override;
    void ResetView() override;
    void RepaintNow() override { Repaint(); }

  private:
    MainView& view_;
    CommandRouter& router_;
};

}  // namespace kd
