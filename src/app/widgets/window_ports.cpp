/*
 * Adapts the run controller's timer and view ports to Qt: the timer calls tick every
 * RunTimer::kPeriod, and each view call is forwarded to MainView, its list, or the command router.
 */
#include "app/widgets/window_ports.h"

#include "app/command_ids.h"
#include "app/command_router.h"
#include "app/widgets/main_view.h"
#include "reports/widgets/report_list_view.h"

namespace kd {

QtRunTimer::QtRunTimer(std::function<void()> tick) {
    timer_.setInterval(RunTimer::kPeriod);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, std::move(tick));
}

void QtRunView::Repaint() {
    view_.RepaintNow();
}

// The row argument is unused; every change leads to the same List()->Sync() call.
void QtRunView::ListRowChanged(int) {
    view_.List()->Sync();
}

void QtRunView::ScrollListToRow(int row) {
    view_.List()->ScrollToRow(row);
}

void QtRunView::PlaceList(int x, int y, int width, int height) {
    view_.List()->Place(x, y, width, height);
}

void QtRunView::GiveFocus() {
    view_.setFocus();
}

void QtRunView::ResetView() {
    // Goes through the router as the kResetView command instead of acting on the view directly.
    router_.Send(CommandId::kResetView);
}

}  // namespace kd
