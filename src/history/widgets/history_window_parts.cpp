/*
 * Widgets and helpers shared by the history and ranking windows. ShowRunTable puts each group's
 * heading on its own line before that group's first row, and RunTableRowAt walks the table in the
 * same order to map a widget row back to a table row; the two must stay in step.
 * NewOutputButtonRow wires Print, Export PDF, Export CSV and Close to a dialog and its printer.
 */
#include "history/widgets/history_window_parts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include "reports/widgets/report_printer.h"

namespace kd {

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// The button has no parent until the layout is installed on a widget. Auto-default is off so that
// a focused button does not become the one Enter presses in the dialog.
QPushButton* AddButton(QBoxLayout& layout, const QString& text, const QString& objectName) {
    auto* button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    layout.addWidget(button);
    return button;
}

}  // namespace

QTableWidget* NewRunTableWidget(const QString& objectName, QWidget* parent) {
    auto* widget = new QTableWidget(parent);
    widget->setObjectName(objectName);
    widget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    widget->setSelectionBehavior(QAbstractItemView::SelectRows);
    widget->setSelectionMode(QAbstractItemView::SingleSelection);
    widget->verticalHeader()->hide();
    return widget;
}

void ShowRunTable(QTableWidget& widget, const RunTable& table) {
    // Spans are cleared as well, otherwise old group headings' spans would merge the cells of new
    // rows.
    widget.clear();
    widget.clearSpans();
    const int columns = static_cast<int>(table.headings.size());
    widget.setColumnCount(columns);
    // One widget line for each group heading plus one for each row.
    widget.setRowCount(static_cast<int>(table.rows.size() + table.groups.size()));
    QStringList headings;
    for (const std::string& heading : table.headings) {
        headings << Text(heading);
    }
    widget.setHorizontalHeaderLabels(headings);
    int line = 0;
    auto group = table.groups.begin();
    for (size_t row = 0; row < table.rows.size(); ++row) {
        // Several groups with the same firstRow each get their own heading line. A heading is only
        // enabled, not selectable, and spans every column.
        for (; group != table.groups.end() && group->firstRow == row; ++group, ++line) {
            auto* heading = new QTableWidgetItem(Text(group->heading));
            heading->setFlags(Qt::ItemIsEnabled);
            QFont bold = heading->font();
            bold.setBold(true);
            heading->setFont(bold);
            widget.setItem(line, 0, heading);
            widget.setSpan(line, 0, 1, columns);
        }
        for (size_t column = 0; column < table.rows[row].size(); ++column) {
            auto* item = new QTableWidgetItem(Text(table.rows[row][column]));
            // Each cell's tooltip is its run's path, which relies on files holding one path per
            // row.
            item->setToolTip(QString::fromStdString(table.files[row].string()));
            widget.setItem(line, static_cast<int>(column), item);
        }
        ++line;
    }
    widget.resizeColumnsToContents();
}

// With groups at rows 0 and 2 and four rows, the widget lines are heading, 0, 1, heading, 2, 3:
// widget row 4 gives 2, widget row 3 gives nothing. A negative row or a row past the end also
// gives nothing.
std::optional<size_t> RunTableRowAt(const RunTable& table, int widgetRow) {
    int line = 0;
    auto group = table.groups.begin();
    for (size_t row = 0; row < table.rows.size(); ++row) {
        for (; group != table.groups.end() && group->firstRow == row; ++group, ++line) {
            if (line == widgetRow) {
                return std::nullopt;
            }
        }
        if (line == widgetRow) {
            return row;
        }
        ++line;
    }
    return std::nullopt;
}

QString SkippedText(const std::vector<SkippedFile>& skipped) {
    QString text = QStringLiteral("Not read:");
    for (const SkippedFile& file : skipped) {
        text += QStringLiteral("\n%1: %2").arg(Text(file.file), Text(file.reason));
    }
    return text;
}

// The print and PDF handlers hold the printer and the dialog by reference, so the printer must
// live as long as the dialog. The dialog is the connections' context, so Qt drops them when the
// dialog is destroyed. The PDF handler copies the file dialog and status pointers now. The CSV
// handler copies the ports and calls table only when clicked, so it exports the table shown at
// that moment.
QHBoxLayout* NewOutputButtonRow(QDialog& dialog, ReportPrinter& printer,
                                const HistoryWindowPorts& ports,
                                std::function<const RunTable&()> table) {
    auto* layout = new QHBoxLayout;
    QObject::connect(AddButton(*layout, QStringLiteral("&Print..."), QStringLiteral("print")),
                     &QPushButton::clicked, &dialog,
                     [&printer, &dialog] { printer.Print(&dialog); });
    QObject::connect(
        AddButton(*layout, QStringLiteral("Export P&DF..."), QStringLiteral("exportPdf")),
        &QPushButton::clicked, &dialog,
        [&printer, files = ports.ui.fileDialogs, status = ports.status] {
            printer.ExportPdfAs(*files, *status);
        });
    QObject::connect(
        AddButton(*layout, QStringLiteral("Export &CSV..."), QStringLiteral("exportCsv")),
        &QPushButton::clicked, &dialog, [ports, table = std::move(table)] {
            ExportRunTableCsv(table(), ports.exportFolder, *ports.ui.fileDialogs, *ports.ui.prompts,
                              *ports.status);
        });
    layout->addStretch();
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    // Close rejects the dialog rather than accepting it.
    QObject::connect(close, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(close);
    return layout;
}

}  // namespace kd
