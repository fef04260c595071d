// Report > Ranking: the subjects of the register ranked by their best time at
// one distance, each start on its own, within a range of dates, for one sex
// and range of birth years when chosen.
#pragma once

#include <QDialog>
#include <string>

#include "history/athlete_history.h"
#include "history/history_tables.h"
#include "history/widgets/history_window_parts.h"
#include "reports/widgets/report_printer.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;

namespace kd {

inline constexpr const char* kDateFormatHint =
    "Enter the dates as YYYY-MM-DD, or leave them empty.";
inline constexpr const char* kFromAfterToHint = "The From date is after the To date.";
inline constexpr const char* kBornFromAfterBornToHint =
    "The Born from year is after the Born to year.";

class RankingDialog : public QDialog {
    Q_OBJECT

  public:
    // registerRoot: the folder with one folder per subject.
    RankingDialog(std::string registerRoot, const HistoryWindowPorts& ports,
                  QWidget* parent = nullptr);

    // Ranks by the fields; a date that is not a real YYYY-MM-DD, or a range
    // that ends before it begins, is refused with a hint.
    void Rank();
    const RunTable& Table() const { return table_; }
    DisplayList Page() const;

  private:
    RankingQuery Query() const;
    void OpenRow(int row);

    std::string registerRoot_;
    HistoryWindowPorts ports_;
    RankingQuery query_;
    RunTable table_;
    QDoubleSpinBox* distance_;
    QLineEdit* from_;
    QLineEdit* to_;
    QComboBox* start_;
    QComboBox* sex_;
    QSpinBox* bornFrom_;
    QSpinBox* bornTo_;
    QTableWidget* ranking_;
    QLabel* skipped_;
    ReportPrinter printer_;
};

}  // namespace kd
