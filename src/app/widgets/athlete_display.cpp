/*
 * Shows a second, separate window for a projector: who is up next, the runner, a large clock, a
 * personal-best banner, gate times and a top five. Everything shown comes from model_'s content; a
 * timer calls Refresh every kRefreshMs, and the model follows the results store and the reader
 * thread's byte count, reporting whether anything changed. The two setters pass new data to the
 * model and redraw at once. FitFonts sizes every label from the window's height at construction
 * and on each resize.
 */
#include "app/widgets/athlete_display.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace kd {

namespace {

// Shares of the window's height: the time is read from 10 m, so it takes
// more than a quarter of the height; the rest is read from closer by.
constexpr double kClockShare = 0.30;
// Each label's fixed height is its share of the window's height; its font is 80% of that, or 75%
// for list lines, leaving room around the glyphs.
constexpr double kUpNextShare = 0.08;
constexpr double kRunnerShare = 0.06;
constexpr double kBannerShare = 0.08;
constexpr double kListLineShare = 0.06;
// The widest time the clock shows, with room to spare.
constexpr const char* kWidestTime = "88.888";

QLabel* MakeLabel(const char* name, Qt::Alignment alignment, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(alignment);
    return label;
}

// Clamped to at least one pixel, because a very small window would otherwise give a zero or
// negative size.
void SetPixelSize(QLabel* label, int pixels, bool bold) {
    QFont font = label->font();
    font.setPixelSize(std::max(pixels, 1));
    font.setBold(bold);
    label->setFont(font);
}

// An empty vector gives an empty string, which blanks the label.
QString Lines(const std::vector<std::string>& lines) {
    QStringList joined;
    for (const std::string& line : lines) {
        joined.append(QString::fromStdString(line));
    }
    return joined.join(QLatin1Char('\n'));
}

}  // namespace

AthleteDisplay::AthleteDisplay(const ResultsStore& store, std::function<uint64_t()> bytesReceived,
                               QWidget* parent)
    : QWidget(parent, Qt::Window),
      store_(store),
      bytesReceived_(std::move(bytesReceived)),
      timer_(new QTimer(this)),
      upNext_(MakeLabel("upNext", Qt::AlignLeft | Qt::AlignVCenter, this)),
      runner_(MakeLabel("runner", Qt::AlignCenter, this)),
      clock_(MakeLabel("finalTime", Qt::AlignCenter, this)),
      personalBest_(MakeLabel("personalBest", Qt::AlignCenter, this)),
      gates_(MakeLabel("gateTimes", Qt::AlignLeft | Qt::AlignTop, this)),
      topFive_(MakeLabel("topFive", Qt::AlignLeft | Qt::AlignTop, this)) {
    setObjectName(QStringLiteral("athleteDisplay"));
    setWindowTitle(QStringLiteral("Athlete display"));
    resize(kInitialWidth, kInitialHeight);
    // Light on dark carries furthest on a projector.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::black);
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
    QPalette gold = colours;
    gold.setColor(QPalette::WindowText, QColor(255, 200, 0));
    personalBest_->setPalette(gold);
    personalBest_->setText(QString::fromUtf8(kPersonalBestBanner));

    auto* lists = new QGridLayout;
    lists->addWidget(gates_, 0, 0);
    lists->addWidget(topFive_, 0, 1);
    lists->setColumnStretch(0, 1);
    lists->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 12, 24, 12);
    layout->setSpacing(0);
    layout->addWidget(upNext_);
    layout->addWidget(runner_);
    layout->addWidget(clock_);
    layout->addWidget(personalBest_);
    layout->addLayout(lists, 1);

    // Added to the widget, so F11 works while this window has focus, not only in the main window.
    auto* fullScreen = new QAction(this);
    fullScreen->setShortcut(Qt::Key_F11);
    connect(fullScreen, &QAction::triggered, this, &AthleteDisplay::ToggleFullScreen);
    addAction(fullScreen);

    // The banner keeps its place when hidden, so that the time never jumps.
    QSizePolicy keep = personalBest_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    personalBest_->setSizePolicy(keep);

    // Followed also while hidden, so that a display opened in the middle of
    // a run counts its clock from the run's start.
    connect(timer_, &QTimer::timeout, this, &AthleteDisplay::Refresh);
    timer_->start(kRefreshMs);
    FitFonts();
    ShowContent();
}

void AthleteDisplay::SetAthleteUpNext(const std::string& name, const std::string& folder) {
    model_.SetAthleteUpNext(name, folder);
    ShowContent();
}

void AthleteDisplay::SetTopFive(std::vector<TopEntry> rows) {
    model_.SetTopFive(std::move(rows));
    ShowContent();
}

// The labels are rewritten only when the model reports a change, not on every tick.
void AthleteDisplay::Refresh() {
    if (model_.Follow(store_, bytesReceived_())) {
        ShowContent();
    }
}

void AthleteDisplay::ToggleFullScreen() {
    if (isFullScreen()) {
        showNormal();
    } else {
        showFullScreen();
    }
}

void AthleteDisplay::ShowContent() {
    const AthleteDisplayContent& content = model_.Content();
    upNext_->setText(
        content.upNext.empty()
            ? QString()
            : QStringLiteral("Up next: %1").arg(QString::fromStdString(content.upNext)));
    // The runner's name matters once the next athlete is up; until then it
    // would only repeat the line above.
    runner_->setText(content.runner == content.upNext ? QString()
                                                      : QString::fromStdString(content.runner));
    clock_->setText(QString::fromStdString(content.clock));
    personalBest_->setVisible(content.personalBest);
    gates_->setText(Lines(content.gates));
    // The heading appears only when there are rows, so an empty top five leaves the label blank.
    std::vector<std::string> top;
    if (!content.topFive.empty()) {
        top.push_back("Top five");
    }
    for (const TopEntry& row : content.topFive) {
        // For example, rank 1 for "Ann" at "9.87" gives "1. Ann  9.87".
        top.push_back(std::to_string(row.rank) + ". " + row.athlete + "  " + row.time);
    }
    topFive_->setText(Lines(top));
}

void AthleteDisplay::FitFonts() {
    // For example, at 1000 by 1600 pixels the clock starts at 300 pixels, and the room is 1440
    // pixels.
    const int h = height();
    SetPixelSize(upNext_, static_cast<int>(h * kUpNextShare * 0.8), true);
    SetPixelSize(runner_, static_cast<int>(h * kRunnerShare * 0.8), false);
    SetPixelSize(personalBest_, static_cast<int>(h * kBannerShare * 0.8), true);
    SetPixelSize(gates_, static_cast<int>(h * kListLineShare * 0.75), false);
    SetPixelSize(topFive_, static_cast<int>(h * kListLineShare * 0.75), false);
    // As tall as the share allows and as wide as the window does.
    int clockPixels = static_cast<int>(h * kClockShare);
    QFont font = clock_->font();
    font.setPixelSize(std::max(clockPixels, 1));
    font.setBold(true);
    const int room = width() * 9 / 10;
    const int advance = QFontMetrics(font).horizontalAdvance(QLatin1String(kWidestTime));
    if (advance > room) {
        // The size shrinks in proportion to the overflow. For example, if "88.888" measures 1800
        // pixels, 300 * 1440 / 1800 gives 240. The integer division rounds down, which keeps the
        // text inside the room.
        clockPixels = clockPixels * room / advance;
    }
    SetPixelSize(clock_, clockPixels, true);
    // Fixed heights keep the rows still as their text changes; the gate and top-five lists take
    // what is left through their stretch factor.
    clock_->setFixedHeight(std::max(static_cast<int>(h * kClockShare), 1));
    upNext_->setFixedHeight(std::max(static_cast<int>(h * kUpNextShare), 1));
    runner_->setFixedHeight(std::max(static_cast<int>(h * kRunnerShare), 1));
    personalBest_->setFixedHeight(std::max(static_cast<int>(h * kBannerShare), 1));
}

void AthleteDisplay::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Runs after the base class, so height() and width() already give the new size.
    FitFonts();
}

}  // namespace kd
