/*
 * Draws the main view. When the store has data, it draws a header box with the subject, its facts
 * line, the comment, the start time and possibly the escape hint, then whatever the current view
 * mode's painter adds. A red notes label sits at the foot, and the report list fills the space
 * above it. Both are placed again on each resize and on each change of notes.
 */
#include "app/widgets/main_view.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include "reports/header_box.h"
#include "reports/subject_facts.h"
#include "reports/widgets/display_list_painter.h"
#include "reports/widgets/report_list_view.h"

namespace kd {

namespace {

HeaderContent ScreenHeader(const AppState& app) {
    HeaderContent header;
    header.subjectName = app.subject.subjectName;
    header.facts = SubjectFactsLine(app.subject, app.store);
    header.comment = app.subject.subjectComment1;
    header.startTime = app.store.startTime;
    header.showsEscapeHint = ShowsEscapeHint(app.viewMode, app.store);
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
    // An empty vector yields an empty list, so the label is hidden and the list takes back the
    // foot of the view.
    notes_->setVisible(!lines.isEmpty());
    PlaceNotesAndList();
}

// Below the list, where the view is empty at its first size; the list grows
// into the rest of the view, keeping the margin of its left side.
void MainView::PlaceNotesAndList() {
    // Example for an 800 by 560 view with a notes label 20 pixels high: the label sits at (10,
    // 536) and is 780 wide, and the list's room runs from (0, 0) to (789, 531). With the notes
    // hidden, the room ends at y 549 instead.
    const int height = notes_->sizeHint().height();
    notes_->setGeometry(10, this->height() - height - 4, width() - 20, height);
    const int bottom = notes_->isHidden() ? this->height() - 10 : notes_->geometry().top() - 4;
    list_->SetRoom(QRect(QPoint(0, 0), QPoint(width() - 11, bottom - 1)));
}

void MainView::resizeEvent(QResizeEvent*) {
    PlaceNotesAndList();
}

void MainView::SetModePainter(ViewMode viewMode, ModePainter painter) {
    modePainters_[viewMode] = std::move(painter);
}

void MainView::RepaintNow() {
    list_->Sync();
    repaint();
}

void MainView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (app_.store.dataPresent) {
        DisplayList header;
        DrawHeaderBox(header, ScreenHeader(app_), HeaderTarget::kScreen);
        PaintDisplayList(painter, header);
    }
    const auto modePainter = modePainters_.find(app_.viewMode);
    // Mode painters draw after the header and get the whole widget rect, not only the space below
    // the header.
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
