/*
 * Builds the ranking window: its fields form a query, which is checked, ranked over the register
 * root, shown, printed and exported. Rank runs once when the window is built and again on each
 * press of Rank. A query that fails the check only shows a hint, so table_ and query_ keep the
 * last good ranking and the page heading always matches the shown table.
 */
#include "history/widgets/ranking_dialog.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "history/history_pages.h"

namespace kd {

namespace {

constexpr double kDefaultDistanceM = 30.0;
// The birth years' boxes show "Any" at their minimum, a year below any they take.
constexpr int kAnyYear = 1899;
constexpr int kLastYear = 9999;
// Item data for "Both" and "All starts"; Query leaves the field empty for them.
constexpr int kEverySex = -1;
constexpr int kEveryStart = -1;

// The format is not checked here. Ten characters is the length of YYYY-MM-DD.
QLineEdit* DateEdit(const QString& objectName, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
    edit->setMaxLength(10);
    return edit;
}

QSpinBox* YearBox(const QString& objectName, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(objectName);
    // The box starts at its minimum, so it shows "Any" until a year is chosen.
    box->setRange(kAnyYear, kLastYear);
    box->setSpecialValueText(QStringLiteral("Any"));
    box->setValue(kAnyYear);
    return box;
}

// Nothing for an empty field; the check of the whole query judges the rest.
std::optional<std::string> DateOf(const QLineEdit& edit) {
    // Only an empty field gives nothing; a field holding only spaces is passed on to the query
    // check.
    if (edit.text().isEmpty()) {
        return std::nullopt;
    }
    return edit.text().toStdString();
}

std::optional<int> YearOf(const QSpinBox& box) {
    // A box at its minimum gives no limit, so that year itself can never be asked for.
    return box.value() == kAnyYear ? std::nullopt : std::optional<int>(box.value());
}

// kNone maps to null, which Rank reads as no fault. Both date faults share one hint. The last
// return covers a value outside the listed cases.
const char* HintFor(RankingQueryFault fault) {
    switch (fault) {
        case RankingQueryFault::kNone:
            return nullptr;
        case RankingQueryFault::kFromNotADate:
        case RankingQueryFault::kToNotADate:
            return kDateFormatHint;
        case RankingQueryFault::kFromAfterTo:
            return kFromAfterToHint;
        case RankingQueryFault::kBornFromAfterBornTo:
            return kBornFromAfterBornToHint;
    }
    return nullptr;
}

}  // namespace

RankingDialog::RankingDialog(std::string registerRoot, const HistoryWindowPorts& ports,
                             QWidget* parent)
    : QDialog(parent),
      registerRoot_(std::move(registerRoot)),
      ports_(ports),
      distance_(new QDoubleSpinBox(this)),
      from_(DateEdit(QStringLiteral("from"), this)),
      to_(DateEdit(QStringLiteral("to"), this)),
      start_(new QComboBox(this)),
      sex_(new QComboBox(this)),
      bornFrom_(YearBox(QStringLiteral("bornFrom"), this)),
      bornTo_(YearBox(QStringLiteral("bornTo"), this)),
      ranking_(NewRunTableWidget(QStringLiteral("ranking"), this)),
      skipped_(new QLabel(this)),
      printer_([this] { return Page(); }, ports_.exportFolder, *ports_.ui.dialogs,
               *ports_.ui.prompts) {
    setWindowTitle(QStringLiteral("Ranking"));
    resize(720, 620);
    auto* layout = new QVBoxLayout(this);

    distance_->setObjectName(QStringLiteral("distance"));
    // The range keeps the distance above zero and at two decimals.
    distance_->setRange(0.01, 1000.0);
    distance_->setDecimals(2);
    distance_->setSuffix(QStringLiteral(" m"));
    distance_->setValue(kDefaultDistanceM);
    start_->setObjectName(QStringLiteral("start"));
    start_->addItem(QStringLiteral("All starts"), kEveryStart);
    for (const RunStartMode mode : kRankingStartOrder) {
        // The item data is the mode's int value, which Query casts back to RunStartMode.
        start_->addItem(QString::fromUtf8(RunStartModeName(mode)), static_cast<int>(mode));
    }
    sex_->setObjectName(QStringLiteral("sex"));
    sex_->addItem(QStringLiteral("Both"), kEverySex);
    // 0 is female and 1 is male, as RankingHeading reads them.
    sex_->addItem(QStringLiteral("Female"), 0);
    sex_->addItem(QStringLiteral("Male"), 1);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("&Distance:"), distance_);
    fields->addRow(QStringLiteral("&From:"), from_);
    fields->addRow(QStringLiteral("&To:"), to_);
    fields->addRow(QStringLiteral("&Start:"), start_);
    fields->addRow(QStringLiteral("Se&x:"), sex_);
    fields->addRow(QStringLiteral("&Born from:"), bornFrom_);
    fields->addRow(QStringLiteral("Born t&o:"), bornTo_);
    auto* rank = new QPushButton(QStringLiteral("&Rank"), this);
    rank->setObjectName(QStringLiteral("rank"));
    // Rank is the default button, so Enter in any field ranks again.
    rank->setDefault(true);
    connect(rank, &QPushButton::clicked, this, &RankingDialog::Rank);
    fields->addRow(QString(), rank);
    layout->addLayout(fields);

    // Group headings take widget rows here, so OpenRow maps the row through RunTableRowAt.
    connect(ranking_, &QTableWidget::cellDoubleClicked, this, [this](int row) { OpenRow(row); });
    layout->addWidget(ranking_, 1);
    skipped_->setObjectName(QStringLiteral("skipped"));
    layout->addWidget(skipped_);

    layout->addLayout(NewOutputButtonRow(*this, printer_, ports_,
                                         [this]() -> const RunTable& { return table_; }));

    // Fills the table before the window is shown.
    Rank();
}

RankingQuery RankingDialog::Query() const {
    RankingQuery query;
    query.distanceM = distance_->value();
    query.from = DateOf(*from_);
    query.to = DateOf(*to_);
    if (const int start = start_->currentData().toInt(); start != kEveryStart) {
        query.startMode = static_cast<RunStartMode>(start);
    }
    if (const int sex = sex_->currentData().toInt(); sex != kEverySex) {
        query.sex = sex;
    }
    query.bornFrom = YearOf(*bornFrom_);
    query.bornTo = YearOf(*bornTo_);
    return query;
}

void RankingDialog::Rank() {
    const RankingQuery query = Query();
    // A fault shows its hint and returns before anything shown changes.
    if (const char* hint = HintFor(FaultOf(query))) {
        ports_.ui.prompts->ShowMessage(hint);
        return;
    }
    // query_ is set together with table_ and only after the check passes, so Page heads the page
    // with the query that made the table.
    query_ = query;
    const Ranking ranking = RankSubjects(registerRoot_, query_);
    table_ = RankingTableOf(ranking);
    ShowRunTable(*ranking_, table_);
    skipped_->setText(SkippedText(ranking.skipped));
    // The label is hidden when every file was read.
    skipped_->setVisible(!ranking.skipped.empty());
}

DisplayList RankingDialog::Page() const {
    return RankingPage(RankingHeading(query_), table_);
}

void RankingDialog::OpenRow(int row) {
    // A group heading's row gives no run and does nothing. The window closes only when the run was
    // opened.
    const std::optional<size_t> run = RunTableRowAt(table_, row);
    if (run && ports_.openRun(table_.files[*run].string())) {
        accept();
    }
}

}  // namespace kd
