/*
 * Builds the testing-day panel: a large label naming the current athlete and trial, a grid of
 * command buttons whose actions come from the caller's actionFor, three report buttons that only
 * re-emit their clicks as the panel's signals, and a read-only session table. ShowSession rebuilds
 * both the label and the table from scratch on every call, from the session's current slot and
 * SessionTableOf. The panel keeps no session state of its own beyond the widgets, so callers must
 * call ShowSession after every change they want shown.
 */
#include "app/widgets/testing_day_panel.h"

#include <QAction>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/command_ids.h"
#include "session/session_table.h"

namespace kd {

namespace {

// The button takes its text, enabled state and trigger from the action, so disabling the action
// disables the button; Expanding makes the five buttons in a row share the row's width.
QToolButton* NewCommandButton(QAction* action, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

}  // namespace

TestingDayPanel::TestingDayPanel(const std::function<QAction*(CommandId)>& actionFor,
                                 QWidget* parent)
    : QWidget(parent), upNext_(new QLabel(this)), table_(new QTableWidget(this)) {
    upNext_->setObjectName(QStringLiteral("upNext"));
    QFont big = upNext_->font();
    // The label's own size scaled by 1.4, e.g. 10 pt becomes 14 pt.
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    upNext_->setFont(big);
    upNext_->setWordWrap(true);

    // Row 0 holds the five command buttons in array order at columns 0 to 4; row 1 holds Print,
    // Export PDF and Export CSV at columns 0 to 2.
    auto* commands = new QGridLayout;
    const CommandId ids[] = {CommandId::kTrialStart, CommandId::kTrialRepeat, CommandId::kTrialSkip,
                             CommandId::kTrialAddAthlete, CommandId::kTestingDayEnd};
    int column = 0;
    for (const CommandId id : ids) {
        commands->addWidget(NewCommandButton(actionFor(id), this), 0, column++);
    }
    auto* print = new QPushButton(QStringLiteral("Print"), this);
    auto* pdf = new QPushButton(QStringLiteral("Export PDF"), this);
    auto* csv = new QPushButton(QStringLiteral("Export CSV"), this);
    // The panel does no printing or exporting itself; whoever owns it connects these signals.
    connect(print, &QPushButton::clicked, this, &TestingDayPanel::PrintRequested);
    connect(pdf, &QPushButton::clicked, this, &TestingDayPanel::ExportPdfRequested);
    connect(csv, &QPushButton::clicked, this, &TestingDayPanel::ExportCsvRequested);
    commands->addWidget(print, 1, 0);
    commands->addWidget(pdf, 1, 1);
    commands->addWidget(csv, 1, 2);

    table_->setObjectName(QStringLiteral("sessionTable"));
    // Display only: no editing, no selection, and the table never takes the keyboard focus.
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setFocusPolicy(Qt::NoFocus);
    table_->verticalHeader()->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(upNext_);
    layout->addLayout(commands);
    // Stretch factor 1 gives the table all spare height while the label and buttons keep their
    // size.
    layout->addWidget(table_, 1);
}

void TestingDayPanel::ShowSession(const TestingDaySession& session, bool running) {
    const SessionState& state = session.state();
    const std::optional<Slot> current = session.Current();
    if (current) {
        // current->athlete indexes state.athletes; trial is zero-based, so trial 0 with 3 trials
        // set shows "trial 1 of 3".
        const SessionAthlete& athlete =
            state.athletes[static_cast<size_t>(current->athlete)].athlete;
        // The two-string arg fills %1 and %2 at once, giving e.g. "Up next: <description>, trial 2
        // of 3"; the later args fill %3 and %4.
        upNext_->setText(QStringLiteral("%1: %2, trial %3 of %4")
                             .arg(running ? QStringLiteral("Running") : QStringLiteral("Up next"),
                                  QString::fromStdString(athlete.description))
                             .arg(current->trial + 1)
                             .arg(state.setup.trials));
    } else {
        // An empty Current() is shown as the day being over.
        upNext_->setText(QStringLiteral("Testing day over"));
    }

    const SessionTable table = SessionTableOf(state);
    // clear() drops every item and header label, so each call rebuilds the whole table.
    table_->clear();
    table_->setColumnCount(static_cast<int>(table.headings.size()));
    table_->setRowCount(static_cast<int>(table.rows.size()));
    QStringList headings;
    for (const std::string& heading : table.headings) {
        headings << QString::fromStdString(heading);
    }
    table_->setHorizontalHeaderLabels(headings);
    // The cell of the current trial gets the palette's highlight colour lightened to 170 percent.
    const QColor currentColour = palette().color(QPalette::Highlight).lighter(170);
    // Each row is filled left to right: athlete name, one cell per trial, then best, then rank.
    for (int row = 0; row < table_->rowCount(); ++row) {
        const SessionRow& cells = table.rows[static_cast<size_t>(row)];
        int column = 0;
        table_->setItem(row, column++, new QTableWidgetItem(QString::fromStdString(cells.athlete)));
        for (const SessionCell& cell : cells.trials) {
            auto* item = new QTableWidgetItem(QString::fromStdString(cell.text));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (cell.personalBest) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
                // A personal best is bold and gets " PB" appended, so "7.12" becomes "7.12 PB".
                item->setText(item->text() + QStringLiteral(" PB"));
            }
            if (cell.current) {
                item->setBackground(currentColour);
            }
            table_->setItem(row, column++, item);
        }
        table_->setItem(row, column++, new QTableWidgetItem(QString::fromStdString(cells.best)));
        // Rank takes the last column, so column is not advanced again.
        table_->setItem(row, column, new QTableWidgetItem(QString::fromStdString(cells.rank)));
    }
    // Widths are refitted to the new contents after each rebuild.
    table_->resizeColumnsToContents();
}

}  // namespace kd
