/*
 * Keeps one HistoryChart and, on each paint, draws it into a new display list in screen pixels and
 * paints that list. SetChart replaces the chart and asks for a repaint.
 */
#include "history/widgets/history_chart_view.h"

#include <QPainter>

#include "reports/widgets/display_list_painter.h"

namespace kd {

HistoryChartView::HistoryChartView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("chart"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setMinimumHeight(220);
}

void HistoryChartView::SetChart(HistoryChart chart) {
    chart_ = std::move(chart);
    update();
}

void HistoryChartView::paintEvent(QPaintEvent*) {
    DisplayList drawing;
    // Insets the chart 8 pixels left and right and 4 pixels top and bottom.
    DrawHistoryChart(drawing, chart_, {8, 4, width() - 8, height() - 4},
                     Coordinates::kScreenPixels);
    QPainter painter(this);
    PaintDisplayList(painter, drawing);
}

}  // namespace kd
