/*
 * Replays a display list's drawing operations on a QPainter. PaintDisplayList scales page lists to
 * tenths of a millimetre with y upward, then visits each op with OpPainter, which draws the lines,
 * rectangles and texts. Texts get their font from FontOf, their flags from AlignmentOf and their
 * string from Shown. The whole list is drawn between one save and one restore, so the caller's
 * painter keeps its own state afterwards.
 */
#include "reports/widgets/display_list_painter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <variant>

namespace kd {

namespace {

// One inch is 25.4 mm, which is 254 tenths of a millimetre.
constexpr double kTenthsOfMmPerInch = 254.0;

QColor ColourOf(Rgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// The view's fonts, heights in the display list's units.
QFont ViewFont(int height, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    // The size is given in the painter's units, so on a scaled page a height of 30 becomes 3 mm on
    // paper.
    font.setPixelSize(height);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

QFont FontOf(FontChoice font) {
    switch (font) {
        case FontChoice::kSmall:
            return ViewFont(12, false);
        case FontChoice::kLarge:
            return ViewFont(30, false);
        case FontChoice::kLargeBold:
            return ViewFont(30, true);
    }
    // Reached only for a value outside the listed enumerators; it falls back to the small font.
    return ViewFont(12, false);
}

int AlignmentOf(const TextOp& text) {
    // TextDontClip lets a text run past its box instead of being cut off.
    int flags = Qt::TextDontClip;
    switch (text.horizontal) {
        case HorizontalAlign::kLeft:
            flags |= Qt::AlignLeft;
            break;
        case HorizontalAlign::kCenter:
            flags |= Qt::AlignHCenter;
            break;
        case HorizontalAlign::kRight:
            flags |= Qt::AlignRight;
            break;
    }
    if (text.vertical == VerticalAlign::kTop) {
        flags |= Qt::AlignTop;
    } else {
        // Any text not aligned to the top is centred vertically and kept on a single line.
        flags |= Qt::AlignVCenter | Qt::TextSingleLine;
    }
    return flags;
}

// Trailing blanks do not show but Qt measures them, which would pull centred
// and right-aligned texts, such as the fixed-width segment names, to the left.
QString Shown(const TextOp& text) {
    QString shown = QString::fromUtf8(text.text);
    if (text.horizontal != HorizontalAlign::kLeft) {
        // Left-aligned texts keep their trailing blanks, since those do not shift where the text
        // starts.
        while (shown.endsWith(u' ')) {
            shown.chop(1);
        }
    }
    return shown;
}

class OpPainter {
  public:
    OpPainter(QPainter& painter, bool yUp) : painter_(painter), yUp_(yUp) {}

    void operator()(const LineOp& line) const {
        painter_.setPen(QPen(ColourOf(line.pen), 1));
        painter_.drawLine(QPoint(line.from.x, line.from.y), QPoint(line.to.x, line.to.y));
    }

    void operator()(const RectangleOp& rectangle) const {
        const Rect& r = rectangle.rect;
        // A rectangle with zero width or height draws nothing, not even its outline.
        if (r.left == r.right || r.top == r.bottom) {
            return;
        }
        painter_.setPen(QPen(ColourOf(rectangle.pen), 1));
        painter_.setBrush(ColourOf(rectangle.brush));
        // Normalising gives a positive size even when the bottom lies above the top, as it does in
        // the y-upward page frame.
        painter_.drawRect(QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)).normalized());
        // The fill is cleared so it does not carry over to later drawing on this painter.
        painter_.setBrush(Qt::NoBrush);
    }

    // With y upward Qt would draw the glyphs upside down, so each text is
    // drawn in a local y-down frame.
    void operator()(const TextOp& text) const {
        painter_.save();
        // Page lists run with y upward, so the local scale flips y back to downward for the
        // glyphs.
        const int flip = yUp_ ? -1 : 1;
        painter_.scale(1, flip);
        const Rect& b = text.box;
        // The box's y values are negated to match the flipped scale: a top of 100 and a bottom of
        // 50 become -100 and -50, and normalising then orders them.
        const QRectF box =
            QRectF(QPointF(b.left, flip * b.top), QPointF(b.right, flip * b.bottom)).normalized();
        painter_.setPen(ColourOf(text.colour));
        painter_.setFont(FontOf(text.font));
        QString shown = Shown(text);
        if (text.elided) {
            // The text is shortened to the box width; keepsEnd keeps both ends and cuts from the
            // middle, otherwise the end is cut.
            shown = painter_.fontMetrics().elidedText(
                shown, text.keepsEnd ? Qt::ElideMiddle : Qt::ElideRight,
                static_cast<int>(box.width()));
        }
        painter_.drawText(box, AlignmentOf(text), shown);
        painter_.restore();
    }

  private:
    QPainter& painter_;
    bool yUp_;
};

}  // namespace

void PaintDisplayList(QPainter& painter, const DisplayList& list) {
    painter.save();
    const bool page = list.coordinates == Coordinates::kPageTenthsOfMm;
    // Page lists scale by dpi/254 with y negated, so at 300 dpi one tenth of a millimetre spans
    // about 1.18 device pixels and y counts upward.
    if (page) {
        const QPaintDevice* device = painter.device();
        painter.scale(device->logicalDpiX() / kTenthsOfMmPerInch,
                      -device->logicalDpiY() / kTenthsOfMmPerInch);
    }
    // The y-up flag is set exactly when the list is a page, matching the negative scale above.
    const OpPainter paint(painter, page);
    for (const DrawOp& op : list.ops) {
        std::visit(paint, op);
    }
    painter.restore();
}

}  // namespace kd
