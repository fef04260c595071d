// Report > Ranking: every subject of the register ranked by their best time
// at one distance, within a range of dates.
#pragma once

#include <QDialog>
#include <string>

#include "history/athlete_history.h"
#include "history/history_tables.h"
#include "history/widgets/history_window_parts.h"
#include "reports/widgets/report_printer.h"

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace kd {

inline constexpr const char* kDateFormatHint =
    "Enter the dates as YYYY-MM-DD, or leave them empty.";

class RankingDialog : public QDialog {
    Q_OBJECT

  public:
    // registerRoot: the folder with one folder per subject.
    RankingDialog(std::string registerRoot, const HistoryWindowPorts& ports,
                  QWidget* parent = nullptr);

    // Ranks by the fields; a date that is not YYYY-MM-DD is refused with a hint.
    void Rank();
    const RunTable& Table() const { return table_; }
    DisplayList Page() const;

  private:
    std::optional<RankingQuery> Query();
    void OpenRow(int row);

    std::string registerRoot_;
    HistoryWindowPorts ports_;
    RankingQuery query_;
    RunTable table_;
    QDoubleSpinBox* distance_;
    QLineEdit* from_;
    QLineEdit* to_;
    QTableWidget* ranking_;
    QLabel* skipped_;
    ReportPrinter printer_;
};

}  // namespace kd
