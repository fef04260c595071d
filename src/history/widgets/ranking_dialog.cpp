#include "history/widgets/ranking_dialog.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

#include "history/history_pages.h"

namespace kd {

namespace {

constexpr double kDefaultDistanceM = 30.0;

QLineEdit* DateEdit(const QString& objectName, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral(R"(\d{4}-\d{2}-\d{2})")), edit));
    return edit;
}

// Nothing for an empty field; false in ok for a date that is not whole.
std::optional<std::string> DateOf(const QLineEdit& edit, bool& ok) {
    if (edit.text().isEmpty()) {
        return std::nullopt;
    }
    ok = ok && edit.hasAcceptableInput();
    return edit.text().toStdString();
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
      ranking_(NewRunTableWidget(QStringLiteral("ranking"), this)),
      skipped_(new QLabel(this)),
      printer_([this] { return Page(); }, ports_.exportFolder, *ports_.ui.dialogs,
               *ports_.ui.prompts) {
    setWindowTitle(QStringLiteral("Ranking"));
    resize(720, 520);
    auto* layout = new QVBoxLayout(this);

    distance_->setObjectName(QStringLiteral("distance"));
    distance_->setRange(0.01, 1000.0);
    distance_->setDecimals(2);
    distance_->setSuffix(QStringLiteral(" m"));
    distance_->setValue(kDefaultDistanceM);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("&Distance:"), distance_);
    fields->addRow(QStringLiteral("&From:"), from_);
    fields->addRow(QStringLiteral("&To:"), to_);
    auto* rank = new QPushButton(QStringLiteral("&Rank"), this);
    rank->setObjectName(QStringLiteral("rank"));
    rank->setDefault(true);
    connect(rank, &QPushButton::clicked, this, &RankingDialog::Rank);
    fields->addRow(QString(), rank);
    layout->addLayout(fields);

    connect(ranking_, &QTableWidget::cellDoubleClicked, this, [this](int row) { OpenRow(row); });
    layout->addWidget(ranking_, 1);
    skipped_->setObjectName(QStringLiteral("skipped"));
    layout->addWidget(skipped_);

    layout->addLayout(NewOutputButtonRow(*this, printer_, ports_,
                                         [this]() -> const RunTable& { return table_; }));

    Rank();
}

std::optional<RankingQuery> RankingDialog::Query() {
    bool ok = true;
    RankingQuery query;
    query.distanceM = distance_->value();
    query.from = DateOf(*from_, ok);
    query.to = DateOf(*to_, ok);
    if (!ok) {
        return std::nullopt;
    }
    return query;
}

void RankingDialog::Rank() {
    const std::optional<RankingQuery> query = Query();
    if (!query) {
        ports_.ui.prompts->ShowMessage(kDateFormatHint);
        return;
    }
    query_ = *query;
    const Ranking ranking = RankSubjects(registerRoot_, query_);
    table_ = RankingTableOf(ranking);
    ShowRunTable(*ranking_, table_);
    skipped_->setText(SkippedText(ranking.skipped));
    skipped_->setVisible(!ranking.skipped.empty());
}

DisplayList RankingDialog::Page() const {
    return RankingPage(RankingHeading(query_), table_);
}

void RankingDialog::OpenRow(int row) {
    if (row >= 0 && row < static_cast<int>(table_.files.size()) &&
        ports_.openRun(table_.files[static_cast<size_t>(row)].string())) {
        accept();
    }
}

}  // namespace kd
