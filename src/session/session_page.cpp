/*
 * Builds the printable display list of a testing day, with y falling as negative values below the
 * top edge. The page has a boxed title, the heading, a row of column headings with a rule beneath
 * it, one row per athlete for as many as fit, a note on any athletes left out, and the legend.
 * ColumnWidths is computed once and used by both the heading row and every athlete row, so each
 * column lines up.
 */
#include "session/session_page.h"

#include <algorithm>

#include "reports/print_page.h"

namespace kd {

namespace {

// The printable height of an A4 page within its 15 mm margins.
constexpr int kPageBottom = -2670;
constexpr int kTitleBottom = -80;
constexpr int kHeadingTop = -110;
constexpr int kHeadingBottom = -170;
constexpr int kTableTop = -220;
// The height of each line; every cell spans from its top down to top minus this pitch.
constexpr int kRowPitch = 60;
constexpr int kCellPadding = 10;
constexpr int kAthleteWidth = 500;
constexpr Rgb kCurrentShade{225, 225, 225};

constexpr const char* kLegend =
    "* personal best    ( ) set aside, to be run again    DNF ended early";

void Title(DisplayList& page, const std::string& heading) {
    page.Line({0, 0}, {kPageWidth, 0});
    page.Line({kPageWidth, 0}, {kPageWidth, kTitleBottom});
    page.Line({kPageWidth, kTitleBottom}, {0, kTitleBottom});
    page.Line({0, kTitleBottom}, {0, 0});
    page.Text({100, 0, 1700, kTitleBottom}, "KELVO ZIZIV - Testing day", FontChoice::kLargeBold,
              kBlack, HorizontalAlign::kLeft);
    page.ElidedText({0, kHeadingTop, kPageWidth, kHeadingBottom}, heading, FontChoice::kLarge,
                    kBlack);
}

// The athlete's column is wide; the trials, best and rank share the rest.
std::vector<int> ColumnWidths(const SessionTable& table) {
    // The number of columns after the athlete's, at least 1 so the division below is never by
    // zero. With the six headings "Athlete", "Trial 1" to "Trial 3", "Best (s)" and "Rank", this
    // is 5.
    const int others = static_cast<int>(std::max<size_t>(table.headings.size(), 2) - 1);
    std::vector<int> widths{kAthleteWidth};
    // The athlete's width stays first and the other columns share the rest equally; any remainder
    // of the integer division is left blank at the right edge.
    widths.resize(table.headings.size(), (kPageWidth - kAthleteWidth) / others);
    return widths;
}

void Cell(DisplayList& page, int left, int width, int top, std::string text, FontChoice font,
          Rgb colour = kBlack) {
    // Padding is only on the left; the text may run to the column's right edge and is elided past
    // it.
    page.ElidedText({left + kCellPadding, top, left + width, top - kRowPitch}, std::move(text),
                    font, colour);
}

void Row(DisplayList& page, const SessionRow& row, const std::vector<int>& widths, int top) {
    int left = 0;
    size_t column = 0;
    // Advances to the next column in heading order: athlete, each trial, best, rank.
    const auto next = [&] { left += widths[column++]; };
    Cell(page, left, widths[column], top, row.athlete, FontChoice::kLarge);
    next();
    for (const SessionCell& cell : row.trials) {
        if (cell.current) {
            // The shade is added before the cell's text.
            page.Rectangle({left, top, left + widths[column], top - kRowPitch}, kCurrentShade,
                           kCurrentShade);
        }
        // A personal best gets the " *" and red that the legend explains.
        Cell(page, left, widths[column], top, cell.personalBest ? cell.text + " *" : cell.text,
             FontChoice::kLarge, cell.personalBest ? kRed : kBlack);
        next();
    }
    Cell(page, left, widths[column], top, row.best, FontChoice::kLargeBold);
    next();
    Cell(page, left, widths[column], top, row.rank, FontChoice::kLarge);
}

}  // namespace

DisplayList SessionPage(const std::string& heading, const SessionTable& table) {
    DisplayList page;
    page.coordinates = Coordinates::kPageTenthsOfMm;
    Title(page, heading);
    const std::vector<int> widths = ColumnWidths(table);
    int left = 0;
    for (size_t column = 0; column < table.headings.size(); ++column) {
        Cell(page, left, widths[column], kTableTop, table.headings[column], FontChoice::kLargeBold);
        left += widths[column];
    }
    page.Line({0, kTableTop - kRowPitch}, {kPageWidth, kTableTop - kRowPitch});
    // Room for the rows below the headings, less one line for the legend.
    const int room = (kTableTop - kRowPitch - kPageBottom) / kRowPitch - 2;
    // With these constants, room is (−280 + 2670) / 60 = 39, less 2, which is 37. That keeps one
    // line for the overflow note and one for the legend, so a table of 40 athletes shows its first
    // 37.
    const int shown = std::min(static_cast<int>(table.rows.size()), room);
    for (int row = 0; row < shown; ++row) {
        // The first row sits just under the heading rule, and each later row is one pitch lower.
        Row(page, table.rows[static_cast<size_t>(row)], widths, kTableTop - kRowPitch * (row + 1));
    }
    // The top of the line just after the last row shown.
    int bottom = kTableTop - kRowPitch * (shown + 1);
    // The note appears only when rows were cut off; for 40 athletes it reads "3 more athletes are
    // in the CSV export."
    if (shown < static_cast<int>(table.rows.size())) {
        Cell(page, 0, kPageWidth, bottom,
             std::to_string(table.rows.size() - static_cast<size_t>(shown)) +
                 " more athletes are in the CSV export.",
             FontChoice::kLarge);
        // The legend moves down one line to make room for the note.
        bottom -= kRowPitch;
    }
    Cell(page, 0, kPageWidth, bottom, kLegend, FontChoice::kLarge);
    return page;
}

}  // namespace kd
