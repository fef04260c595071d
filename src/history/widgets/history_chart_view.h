// The history window's chart of one value over the dates.
#pragma once

#include <QWidget>

#include "history/history_chart.h"

namespace kd {

// Paints a history chart over its whole area.
class HistoryChartView : public QWidget {
  public:
    explicit HistoryChartView(QWidget* parent = nullptr);
    void SetChart(HistoryChart chart);
    const HistoryChart& Chart() const { return chart_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    HistoryChart chart_;
};

}  // namespace kd
