// Subject > History: the selected subject's runs, newest first, under a
// chart of one quantity over their dates. A double-click opens a run.
#pragma once

#include <QDialog>
#include <vector>

#include "history/athlete_history.h"
#include "history/history_chart.h"
#include "history/history_tables.h"
#include "history/widgets/history_chart_view.h"
#include "history/widgets/history_window_parts.h"
#include "reports/widgets/report_printer.h"

class QComboBox;
class QTableWidget;

namespace kd {

class HistoryDialog : public QDialog {
    Q_OBJECT

  public:
    HistoryDialog(AthleteHistory history, const HistoryWindowPorts& ports,
                  QWidget* parent = nullptr);

    const RunTable& Table() const { return table_; }
    const HistoryChart& Chart() const { return chartView_->Chart(); }
    DisplayList Page() const;

  private:
    void ChooseSeries(int index);
    void OpenRow(int row);

    AthleteHistory history_;
    HistoryWindowPorts ports_;
    RunTable table_;
    std::vector<ChartSeries> series_;
    QComboBox* seriesBox_;
    HistoryChartView* chartView_;
    QTableWidget* runs_;
    ReportPrinter printer_;
};

}  // namespace kd
