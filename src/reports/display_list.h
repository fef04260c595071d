// A drawing as plain data, so that one renderer can put it on the screen, a
// printer, a PDF or an image, and tests can read positions without pixels.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace kd {

struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kRed{255, 0, 0};

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// Corners as given; with y upward top is above bottom, so top > bottom.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Pixels with y downward, or tenths of a millimetre with y upward and the
// origin at the top-left corner of the printable area.
enum class Coordinates { kScreenPixels, kPageTenthsOfMm };

// The view's three fonts, all Arial: 12 units, 30 units, 30 units bold.
// Units are those of the display list's coordinates.
enum class FontChoice { kSmall, kLarge, kLargeBold };

enum class HorizontalAlign { kLeft, kCenter, kRight };
// kTop lays out several lines from the top of the box; kCenter centres one line.
enum class VerticalAlign { kTop, kCenter };

struct LineOp {
    Point from;
    Point to;
    Rgb pen;  // solid, one unit wide
};

// Filled with the brush and outlined with the pen; an empty rectangle draws nothing.
struct RectangleOp {
    Rect rect;
    Rgb pen;
    Rgb brush;
};

struct TextOp {
    Rect box;
    std::string text;  // UTF-8; "\n" separates lines when aligned to the top
    FontChoice font;
    Rgb colour;
    HorizontalAlign horizontal;
    VerticalAlign vertical;
    // One line cut with an ellipsis where it would cross the box's right edge.
    bool elided = false;
    // When cut, the ellipsis goes in the middle, so that the end (a name's
    // birth year) stays.
    bool keepsEnd = false;
};

using DrawOp = std::variant<LineOp, RectangleOp, TextOp>;

struct DisplayList {
    Coordinates coordinates = Coordinates::kScreenPixels;
    std::vector<DrawOp> ops;

    void Line(Point from, Point to, Rgb pen = kBlack) { ops.emplace_back(LineOp{from, to, pen}); }
    void Text(Rect box, std::string text, FontChoice font, Rgb colour, HorizontalAlign horizontal,
              VerticalAlign vertical = VerticalAlign::kCenter) {
        ops.emplace_back(TextOp{box, std::move(text), font, colour, horizontal, vertical});
    }
    // Left-aligned and centred on one line, cut at the box's right edge.
    void ElidedText(Rect box, std::string text, FontChoice font, Rgb colour) {
        ops.emplace_back(TextOp{box, std::move(text), font, colour, HorizontalAlign::kLeft,
                                VerticalAlign::kCenter, true});
    }
    // ElidedText cut in the middle, keeping the text's end.
    void ElidedTextKeepingEnd(Rect box, std::string text, FontChoice font, Rgb colour) {
        ElidedText(box, std::move(text), font, colour);
        std::get<TextOp>(ops.back()).keepsEnd = true;
    }
    void Rectangle(Rect rect, Rgb pen, Rgb brush) {
        ops.emplace_back(RectangleOp{rect, pen, brush});
    }
};

}  // namespace kd
