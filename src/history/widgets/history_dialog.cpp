/*
 * Builds one athlete's history window. The table and the chart series are made once from the
 * history. Picking a series rebuilds only the chart. The printer asks Page for the drawing when it
 * needs it, so a print shows the series chosen at that moment.
 */
#include "history/widgets/history_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <span>

#include "history/history_pages.h"

namespace kd {

// Members start in their declared order, so history_ and ports_ are set before table_, series_ and
// printer_ read them. Reordering the header's fields would break this.
HistoryDialog::HistoryDialog(AthleteHistory history, const HistoryWindowPorts& ports,
                             QWidget* parent)
    : QDialog(parent),
      history_(std::move(history)),
      ports_(ports),
      table_(HistoryTableOf(history_)),
      series_(ChartSeriesOf(history_.runs)),
      seriesBox_(new QComboBox(this)),
      chartView_(new HistoryChartView(this)),
      runs_(NewRunTableWidget(QStringLiteral("runs"), this)),
      printer_([this] { return Page(); }, ports_.exportFolder, *ports_.ui.dialogs,
               *ports_.ui.prompts) {
    setWindowTitle(QStringLiteral("History - %1").arg(QString::fromStdString(history_.subject)));
    resize(780, 620);
    auto* layout = new QVBoxLayout(this);

    seriesBox_->setObjectName(QStringLiteral("series"));
    for (const ChartSeries& series : series_) {
        seriesBox_->addItem(QString::fromStdString(SeriesName(series)));
    }
    layout->addWidget(seriesBox_);
    layout->addWidget(chartView_, 2);

    ShowRunTable(*runs_, table_);
    // The history table has no groups, so a widget row is the table's row and OpenRow can index
    // files directly.
    connect(runs_, &QTableWidget::cellDoubleClicked, this, [this](int row) { OpenRow(row); });
    layout->addWidget(runs_, 3);
    if (!history_.skipped.empty()) {
        auto* skipped = new QLabel(SkippedText(history_.skipped), this);
        skipped->setObjectName(QStringLiteral("skipped"));
        layout->addWidget(skipped);
    }

    layout->addLayout(NewOutputButtonRow(*this, printer_, ports_,
                                         [this]() -> const RunTable& { return table_; }));

    // The index is set before the signal is connected, so the call below draws the chart once. An
    // index out of range leaves the view's chart as it was.
    const int chosen = DefaultChartSeries(history_.runs, series_);
    seriesBox_->setCurrentIndex(chosen);
    ChooseSeries(chosen);
    connect(seriesBox_, &QComboBox::currentIndexChanged, this,
            [this](int index) { ChooseSeries(index); });
}

DisplayList HistoryDialog::Page() const {
    return HistoryPage(history_.subject, Chart(), table_);
}

void HistoryDialog::ChooseSeries(int index) {
    if (index >= 0 && index < static_cast<int>(series_.size())) {
        chartView_->SetChart(HistoryChartOf(history_.runs, series_[static_cast<size_t>(index)]));
    }
}

// The window closes only when openRun reports that the file was read.
void HistoryDialog::OpenRow(int row) {
    if (row >= 0 && row < static_cast<int>(table_.files.size()) &&
        ports_.openRun(table_.files[static_cast<size_t>(row)].string())) {
        accept();
    }
}

}  // namespace kd
