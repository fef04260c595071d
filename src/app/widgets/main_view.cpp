#include "app/widgets/main_view.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include "reports/header_box.h"
#include "reports/widgets/display_list_painter.h"
#include "reports/widgets/report_list_view.h"

namespace kd {

namespace {

HeaderContent ScreenHeader(const AppState& app) {
    HeaderContent header;
    header.subjectName = app.subject.subjectName;
    header.comment = app.subject.subjectComment1;
    header.startTime = app.store.startTime;
    const bool live = app.viewMode >= kViewShuttleLive && app.viewMode <= kViewPlayersLive;
    // Between special shuttles the view stays live, but nothing runs to end.
    header.showsEscapeHint =
        live && app.store.measurementIdle == 0 && app.store.run.waitingForStart == 0;
    return header;
}

}  // namespace

MainView::MainView(AppState& app, QWidget* parent)
    : QWidget(parent),
      app_(app),
      list_(new ReportListView(app.report, this)),
      notes_(new QLabel(this)) {
    setObjectName(QStringLiteral("view"));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    notes_->setObjectName(QStringLiteral("notes"));
    notes_->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    notes_->hide();
}

void MainView::SetNotes(const std::vector<std::string>& notes) {
    QStringList lines;
    for (const std::string& note : notes) {
        lines << QString::fromStdString(note);
    }
    notes_->setText(lines.join(QLatin1Char('\n')));
    notes_->setVisible(!lines.isEmpty());
    PlaceNotes();
}

// Below the list, where the view is empty at its first size.
void MainView::PlaceNotes() {
    const int height = notes_->sizeHint().height();
    notes_->setGeometry(10, this->height() - height - 4, width() - 20, height);
}

void MainView::resizeEvent(QResizeEvent*) {
    PlaceNotes();
}

void MainView::SetModePainter(int viewMode, ModePainter painter) {
    modePainters_[viewMode] = std::move(painter);
}

void MainView::RepaintNow() {
    list_->Sync();
    repaint();
}

void MainView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (app_.store.dataPresent != 0) {
        DisplayList header;
        DrawHeaderBox(header, ScreenHeader(app_), HeaderTarget::kScreen);
        PaintDisplayList(painter, header);
    }
    const auto modePainter = modePainters_.find(app_.viewMode);
    if (modePainter != modePainters_.end()) {
        modePainter->second(painter, rect());
    }
}

void MainView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && escapeHandler_) {
        escapeHandler_();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace kd
