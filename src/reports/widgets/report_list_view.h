// The report list: the live results of a test and the digital report, read
// from the report table.
#pragma once

#include <QTreeView>

#include "reports/report_table.h"

namespace kd {

class ReportHeaderView;
class ReportTableModel;

class ReportListView : public QTreeView {
    Q_OBJECT

  public:
    explicit ReportListView(const ReportTable& table, QWidget* parent = nullptr);

    // Picks up whatever changed in the table.
    void Sync();
    void ScrollToRow(int row);
    // A zero size hides the list.
    void Place(int x, int y, int width, int height);

    ReportHeaderView* Header() const { return header_; }

  private:
    ReportTableModel* model_;
    ReportHeaderView* header_;
    const ReportTable& table_;
};

}  // namespace kd
