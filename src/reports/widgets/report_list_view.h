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
    // A zero size hides the list. The list keeps the placement's origin and
    // grows beyond its size into the room its parent gives it.
    void Place(int x, int y, int width, int height);
    // The part of the parent the list may fill, as far as its right and
    // bottom edges; none until the parent gives it.
    void SetRoom(const QRect& room);

    ReportHeaderView* Header() const { return header_; }

  private:
    void ApplyPlacement();

    QRect placement_;
    QRect room_;
    ReportTableModel* model_;
    ReportHeaderView* header_;
    const ReportTable& table_;
};

}  // namespace kd
