// Shows the report table in Qt's item views. The table stays the one holder
// of the texts; Sync() brings the views in line after the table changed:
// rows appended at the end are inserted, so that a live list keeps its place,
// and only a new layout resets the views.
#pragma once

#include <QAbstractTableModel>

#include "reports/report_table.h"

namespace kd {

class ReportTableModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    explicit ReportTableModel(const ReportTable& table, QObject* parent = nullptr)
        : QAbstractTableModel(parent), table_(table) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // True when the table's layout had changed and the views were reset.
    bool Sync();

  private:
    const ReportTable& table_;
    unsigned revision_ = 0;
    unsigned layoutRevision_ = 0;
    int rows_ = 0;
    int columns_ = 0;
};

}  // namespace kd
