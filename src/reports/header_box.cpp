#include "reports/header_box.h"

#include "reports/date_line.h"

namespace kd {

namespace {

struct HeaderStyle {
    Rect box;
    bool filled;
    FontChoice font;
    int textLeft;
    int textRight;
    int firstLineTop;
    int linePitch;   // negative on the page, where y grows upward
    int lineHeight;  // likewise
};

// On the screen the box (10, 5)-(710, 65) and its text boxes include their
// right and bottom pixels, so those edges lie one pixel further here.
constexpr HeaderStyle kScreenHeader{.box = {10, 5, 711, 66},
                                    .filled = true,
                                    .font = FontChoice::kSmall,
                                    .textLeft = 20,
                                    .textRight = 371,
                                    .firstLineTop = 13,
                                    .linePitch = 13,
                                    .lineHeight = 11};
constexpr HeaderStyle kPrintedHeader{.box = {0, -100, 1800, -380},
                                     .filled = false,
                                     .font = FontChoice::kLarge,
                                     .textLeft = 100,
                                     .textRight = 1000,
                                     .firstLineTop = -100,
                                     .linePitch = -70,
                                     .lineHeight = -60};

constexpr Rect kEscapeHintBox{10, 78, 201, 89};

void Outline(DisplayList& out, const Rect& box) {
    out.Line({box.left, box.top}, {box.right, box.top});
    out.Line({box.right, box.top}, {box.right, box.bottom});
    out.Line({box.right, box.bottom}, {box.left, box.bottom});
    out.Line({box.left, box.bottom}, {box.left, box.top});
}

}  // namespace

void DrawHeaderBox(DisplayList& out, const HeaderContent& content, HeaderTarget target) {
    const HeaderStyle& style = target == HeaderTarget::kScreen ? kScreenHeader : kPrintedHeader;
    if (style.filled) {
        out.Rectangle(style.box, kBlack, kWhite);
    } else {
        Outline(out, style.box);
    }
    const auto top = [&](int number) { return style.firstLineTop + number * style.linePitch; };
    if (content.showsSubject) {
        // A name or comment of any length reaches at most to the frame, less
        // the margin kept on the left, and is cut there.
        const int frameRight = style.box.right - (style.textLeft - style.box.left);
        const auto lineBox = [&](int number) {
            return Rect{style.textLeft, top(number), frameRight, top(number) + style.lineHeight};
        };
        // The name is cut in the middle: its end is the birth year that tells
        // two subjects of one name apart.
        out.ElidedTextKeepingEnd(lineBox(0), "Name: " + content.subjectName, style.font, kBlack);
        out.ElidedText(lineBox(1), content.facts, style.font, kBlack);
        out.ElidedText(lineBox(2), "Comment: " + content.comment, style.font, kBlack);
    }
    out.Text({style.textLeft, top(3), style.textRight, top(3) + style.lineHeight},
             DateLine(content.startTime), style.font, kBlack, HorizontalAlign::kLeft);
    if (content.showsEscapeHint) {
        out.Text(kEscapeHintBox, "ESC - END of Test", style.font, kBlack, HorizontalAlign::kLeft);
    }
}

}  // namespace kd
