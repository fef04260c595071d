// What the history and the ranking windows share: the table of runs and the
// buttons that print the page and export it or the table.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/widgets/ui_ports.h"
#include "history/history_tables.h"

class QHBoxLayout;
class QDialog;
class QTableWidget;

namespace kd {

class ReportPrinter;

struct HistoryWindowPorts {
    UiPorts ui;
    std::string exportFolder;      // where the PDF and CSV files are first offered
    StatusLine* status = nullptr;  // says where an export went
    // Opens a run's file as File > Open does; true when it was read.
    std::function<bool(const std::string& path)> openRun;
};

// Read-only, whole rows selected.
QTableWidget* NewRunTableWidget(const QString& objectName, QWidget* parent);
// Each group's heading across the whole width above its first row.
void ShowRunTable(QTableWidget& widget, const RunTable& table);
// The table's row that ShowRunTable put in the widget's row; nothing for a
// group's heading.
std::optional<size_t> RunTableRowAt(const RunTable& table, int widgetRow);
// "Not read:" and each file with the reader's message, one a line.
QString SkippedText(const std::vector<SkippedFile>& skipped);

// The window's bottom row: Print, Export PDF and Export CSV on the left,
// Close on the right. table is read when a button is pressed.
QHBoxLayout* NewOutputButtonRow(QDialog& dialog, ReportPrinter& printer,
                                const HistoryWindowPorts& ports,
                                std::function<const RunTable&()> table);

}  // namespace kd
