#include "app/widgets/athlete_bar.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QStringListModel>
#include <QToolBar>
#include <QVBoxLayout>

namespace kd {

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

AthleteBar::AthleteBar(Search search, QWidget* parent)
    : QWidget(parent),
      search_(std::move(search)),
      name_(new QLabel(this)),
      details_(new QLabel(this)),
      bests_(new QLabel(this)),
      searchBox_(new QLineEdit(this)),
      matchList_(new QStringListModel(this)),
      completer_(new QCompleter(matchList_, this)) {
    setObjectName(QStringLiteral("athleteBar"));
    name_->setObjectName(QStringLiteral("athleteName"));
    details_->setObjectName(QStringLiteral("athleteDetails"));
    bests_->setObjectName(QStringLiteral("athleteBests"));
    searchBox_->setObjectName(QStringLiteral("athleteSearch"));
    // Read from a few steps away while the athlete gets ready.
    QFont large = name_->font();
    large.setPointSizeF(large.pointSizeF() * 2.0);
    large.setBold(true);
    name_->setFont(large);
    name_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    searchBox_->setPlaceholderText(QStringLiteral("Find athlete"));
    searchBox_->setClearButtonEnabled(true);
    searchBox_->setMinimumWidth(220);
    // The register decides what matches, without regard to case or accents,
    // so the list shows the matches unfiltered. The completer is only handed
    // the box, so that choosing leaves the box's text to the bar.
    completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer_->setMaxVisibleItems(kMatchesListed);
    completer_->setWidget(searchBox_);
    connect(searchBox_, &QLineEdit::textEdited, this, &AthleteBar::ListMatches);
    connect(searchBox_, &QLineEdit::returnPressed, this, &AthleteBar::ChooseFromTyping);
    connect(completer_, qOverload<const QModelIndex&>(&QCompleter::activated), this,
            [this](const QModelIndex& index) { Choose(index.row()); });

    auto* who = new QVBoxLayout;
    who->setSpacing(0);
    who->addWidget(name_);
    who->addWidget(details_);
    who->addWidget(bests_);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addLayout(who, 1);
    layout->addWidget(searchBox_, 0, Qt::AlignTop);
}

void AthleteBar::PlaceAtTop(QMainWindow& window, bool visible) {
    auto* bar = new QToolBar(QStringLiteral("Athlete"), &window);
    bar->setObjectName(QStringLiteral("athleteToolBar"));
    bar->setMovable(false);
    bar->setFloatable(false);
    // Part of the window, not a toolbar the user may hide and then miss.
    bar->toggleViewAction()->setVisible(false);
    bar->addWidget(this);
    bar->setVisible(visible);
    window.addToolBarBreak(Qt::TopToolBarArea);
    window.addToolBar(Qt::TopToolBarArea, bar);
}

void AthleteBar::Show(const AthleteSummary& summary) {
    name_->setText(Text(summary.name));
    details_->setText(Text(summary.details));
    details_->setVisible(!summary.details.empty());
    bests_->setText(Text(summary.bests));
    bests_->setVisible(!summary.bests.empty());
}

void AthleteBar::ListMatches(const QString& typed) {
    matches_ = search_(typed.toStdString());
    QStringList lines;
    for (const AthleteMatch& match : matches_) {
        lines.append(Text(match.description));
    }
    matchList_->setStringList(lines);
    if (lines.isEmpty()) {
        completer_->popup()->hide();
    } else {
        completer_->complete();
    }
}

void AthleteBar::ChooseFromTyping() {
    const QModelIndex highlighted = completer_->popup()->currentIndex();
    const bool listed = completer_->popup()->isVisible() && highlighted.isValid();
    Choose(listed ? highlighted.row() : 0);
}

void AthleteBar::Choose(int row) {
    if (row < 0 || static_cast<size_t>(row) >= matches_.size()) {
        return;
    }
    const QString folder = Text(matches_[static_cast<size_t>(row)].folder);
    // Cleared first, so that the Enter that chose from the list chooses nothing more.
    matches_.clear();
    matchList_->setStringList({});
    completer_->popup()->hide();
    searchBox_->clear();
    emit Chosen(folder);
}

}  // namespace kd
