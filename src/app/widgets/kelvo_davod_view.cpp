/*
 * Paints the measurement screen. When the store holds data, it first draws the header box with the
 * subject, the comment, the start time and, in live modes, possibly the escape hint. It then hands
 * the whole widget rect to the painter registered for the current view mode. RepaintNow brings the
 * list in line with the report before a synchronous repaint. Escape goes to the escape handler
 * when one is set.
 */
#include "app/widgets/kelvo_davod_view.h"

#include <QKeyEvent>
#include <QPainter>

#include "reports/header_box.h"
#include "reports/widgets/display_list_painter.h"
#include "reports/widgets/list_davod.h"

namespace kd {

namespace {

HeaderContent ScreenHeader(const AppState& app) {
    HeaderContent header;
    header.subjectName = app.subject.subjectName;
    header.comment = app.subject.subjectComment1;
    header.startTime = app.store.startTime;
    // The live modes are the values from kViewShuttleLive to kViewPlayersLive inclusive, so this
    // check depends on their numeric order.
    const bool live = app.viewMode >= kViewShuttleLive && app.viewMode <= kViewPlayersLive;
    // Between special shuttles the view stays live, but nothing runs to end.
    header.showsEscapeHint =
        live && app.store.measurementIdle == 0 && app.store.run.waitingForStart == 0;
    return header;
}

}  // namespace

CKelvo_DavodView::CKelvo_DavodView(AppState& app, QWidget* parent)
    : QWidget(parent), app_(app), list_(new CListDavod(app.report, this)) {
    setObjectName(QStringLiteral("view"));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void CKelvo_DavodView::SetModePainter(int viewMode, ModePainter painter) {
    modePainters_[viewMode] = std::move(painter);
}

void CKelvo_DavodView::RepaintNow() {
    list_->Sync();
    repaint();
}

void CKelvo_DavodView::paintEvent(QPaintEvent*) {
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

void CKelvo_DavodView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && escapeHandler_) {
        escapeHandler_();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace kd
