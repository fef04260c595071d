/*
 * A horizontal header that paints its own sections. It has a fixed height of kHeight and its
 * sections cannot be clicked, moved or highlighted. paintSection frames each section in a grey
 * cell and draws its heading as up to three centred lines, splitting the heading at line feeds.
 */
#include "reports/widgets/report_header_view.h"

#include <QPainter>

namespace kd {

namespace {

const QColor kCellGrey(200, 200, 200);
// The heading is cut to 255 characters before it is split into lines.
constexpr int kMaxHeadingCharacters = 255;

}  // namespace

ReportHeaderView::ReportHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setFixedHeight(kHeight);
    setSectionsClickable(false);
    setSectionsMovable(false);
    setHighlightSections(false);
}

QSize ReportHeaderView::sizeHint() const {
    QSize size = QHeaderView::sizeHint();
    // The hint keeps kHeight so that layouts agree with the fixed height set in the constructor.
    size.setHeight(kHeight);
    return size;
}

void ReportHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid() || model() == nullptr) {
        return;
    }
    const QString heading = model()
                                ->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole)
                                .toString()
                                .left(kMaxHeadingCharacters);
    painter->save();
    painter->setClipRect(rect);
    painter->setPen(Qt::black);
    painter->setBrush(kCellGrey);
    // Shrinking by one pixel keeps the frame's right and bottom edges inside the clipped
    // rectangle.
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    // Line three is everything after the second line feed.
    const QStringList parts = heading.split('\n');
    // The bands start at top+2, +22 and +42, each 20 high, so the third ends at 62, inside the
    // 64-pixel header.
    for (int line = 0; line < 3 && line < parts.size(); ++line) {
        const QString text =
            line < 2 ? parts[line] : QStringList(parts.mid(2)).join(QStringLiteral(" "));
        const QRect band(rect.left(), rect.top() + kLineTop + line * kLineHeight, rect.width(),
                         kLineHeight);
        painter->drawText(band, Qt::AlignCenter | Qt::TextSingleLine, text);
    }
    painter->restore();
}

}  // namespace kd
