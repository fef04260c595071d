/*
 * Paints the main view: a boxed header with name, comment and start date whenever data is present,
 * then the painter registered for the current view mode. Mode painters come from SetModePainter
 * and are looked up by app.viewMode on each paint; a mode without one shows only the header. The
 * list child is fed from app.report and resynchronised by RepaintNow. Escape goes to the escape
 * handler when one is set, other keys to QWidget.
 */
#include "app/kelvo_davod_view.h"

#include <QKeyEvent>
#include <QPainter>
#include <ctime>

#include "reports/list_davod.h"

namespace kd {

namespace {

const QRect kHeaderBox(QPoint(10, 5), QPoint(710, 65));
constexpr int kTextIndent = 10;

QString Text(const std::string& text) {
    return QString::fromUtf8(text);
}

// An empty string comes back when localtime_r fails, and also when strftime returns 0 because the
// text would not fit the 64-byte buffer; a stored -1, for instance, is read as 4294967295, not as
// one second before the epoch.
std::string FormatLocal(int32_t startTime, const char* format) {
    // Stored as 32 bits; read unsigned so that dates after 2038 stay right.
    const std::time_t time = static_cast<uint32_t>(startTime);
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr) {
        return {};
    }
    char buffer[64];
    const size_t length = std::strftime(buffer, sizeof buffer, format, &local);
    return std::string(buffer, length);
}

}  // namespace

QFont MakeViewFont(int height, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(height);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

// The date and the time come from two separate conversions of the same value, giving "Date:
// dd.mm.yyyy  at  hh:mm:ss".
std::string HeaderDateLine(int32_t startTime) {
    return "Date: " + FormatLocal(startTime, "%d.%m.%Y") + "  at  " +
           FormatLocal(startTime, "%H:%M:%S");
}

// Font sizes are pixel heights, so the header text does not scale with the screen's point size
// settings.
CKelvo_DavodView::CKelvo_DavodView(AppState& app, QWidget* parent)
    : QWidget(parent),
      app_(app),
      smallFont_(MakeViewFont(12, false)),
      largeFont_(MakeViewFont(30, false)),
      largeBoldFont_(MakeViewFont(30, true)),
      list_(new CListDavod(app.report, this)) {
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
    // The header is drawn first and the mode painter gets the whole widget rect, so a painter that
    // fills it covers the header.
    if (app_.store.dataPresent != 0) {
        DrawHeader(painter, kHeaderBox);
    }
    const auto modePainter = modePainters_.find(app_.viewMode);
    if (modePainter != modePainters_.end()) {
        modePainter->second(painter, rect());
    }
}

void CKelvo_DavodView::DrawHeader(QPainter& painter, const QRect& box) const {
    painter.save();
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    painter.setFont(smallFont_);
    // For kHeaderBox: (710 - 10) / 2 + 10 + 10 = 370, so each line runs from x 20 to 370.
    // TextDontClip lets longer text run past that.
    const int right = (box.right() - box.left()) / 2 + box.left() + 10;
    const auto line = [&](int top, const QString& text) {
        painter.drawText(QRect(QPoint(box.left() + kTextIndent, box.top() + top),
                               QPoint(right, box.top() + top + 10)),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
                         text);
    };
    line(8, QStringLiteral("Name: ") + Text(app_.subject.subjectName));
    line(23, QStringLiteral("Comment: ") + Text(app_.subject.subjectComment1));
    line(38, Text(HeaderDateLine(app_.store.startTime)));
    // Live means any mode value from kViewShuttleLive to kViewPlayersLive inclusive. The ESC hint
    // at top + 73 lies below the box's bottom (top + 60), under the header.
    const bool live = app_.viewMode >= kViewShuttleLive && app_.viewMode <= kViewPlayersLive;
    if (live && app_.store.run.waitingForStart == 0) {
        painter.drawText(QRect(QPoint(10, box.top() + 73), QPoint(200, box.top() + 83)),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
                         QStringLiteral("ESC - END of Test"));
    }
    // restore keeps this pen, brush and font from reaching the mode painter that runs next.
    painter.restore();
}

void CKelvo_DavodView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && escapeHandler_) {
        escapeHandler_();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace kd
