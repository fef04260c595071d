#include "history/history_pages.h"

#include <algorithm>

#include "reports/print_page.h"

namespace kd {

namespace {

// The printable height of an A4 page within its 15 mm margins.
constexpr int kPageBottom = -2670;
constexpr int kTitleBottom = -80;
constexpr int kHeadingTop = -110;
constexpr int kHeadingBottom = -170;
constexpr Rect kChartArea{0, -220, kPageWidth, -1000};
constexpr int kHistoryTableTop = -1060;
constexpr int kRankingTableTop = -220;
constexpr int kRowPitch = 60;
constexpr int kCellPadding = 10;

void Box(DisplayList& page, int top, int bottom) {
    page.Line({0, top}, {kPageWidth, top});
    page.Line({kPageWidth, top}, {kPageWidth, bottom});
    page.Line({kPageWidth, bottom}, {0, bottom});
    page.Line({0, bottom}, {0, top});
}

void Title(DisplayList& page, const std::string& title, const std::string& heading) {
    Box(page, 0, kTitleBottom);
    page.Text({100, 0, 1700, kTitleBottom}, title, FontChoice::kLargeBold, kBlack,
              HorizontalAlign::kLeft);
    // A history's heading is the subject: a long name keeps its birth year.
    page.ElidedTextKeepingEnd({0, kHeadingTop, kPageWidth, kHeadingBottom}, heading,
                              FontChoice::kLarge, kBlack);
}

// Letters of the large font are seldom wider than these on average (Arial's
// digits are 0.56 of the font's height), so a text given this much room a
// letter is drawn whole.
constexpr int kLetterWidth = 17;
constexpr int kHeadingLetterWidth = 21;  // bold

int TextWidth(const std::string& text, int letterWidth) {
    return static_cast<int>(text.size()) * letterWidth + 2 * kCellPadding;
}

// Every column as wide as its longest text needs when the page has the room,
// the spare room shared out alike. Otherwise the widest columns (a long name,
// a long file name) are cut down to one width, so that the short ones (the
// rank, the time, the date) stay whole; a heading is never cut.
std::vector<int> ColumnWidths(const RunTable& table) {
    const size_t columns = table.headings.size();
    std::vector<int> heading(columns);
    std::vector<int> needed(columns);
    for (size_t column = 0; column < columns; ++column) {
        heading[column] = TextWidth(table.headings[column], kHeadingLetterWidth);
        needed[column] = heading[column];
        for (const auto& row : table.rows) {
            needed[column] = std::max(needed[column], TextWidth(row[column], kLetterWidth));
        }
    }
    const auto widthsCappedAt = [&](int cap) {
        std::vector<int> widths(columns);
        for (size_t column = 0; column < columns; ++column) {
            widths[column] = std::min(needed[column], std::max(heading[column], cap));
        }
        return widths;
    };
    const auto total = [](const std::vector<int>& widths) {
        int sum = 0;
        for (const int width : widths) {
            sum += width;
        }
        return sum;
    };
    std::vector<int> widths = widthsCappedAt(kPageWidth);
    if (total(widths) <= kPageWidth) {
        const int spare =
            (kPageWidth - total(widths)) / std::max<int>(static_cast<int>(columns), 1);
        for (int& width : widths) {
            width += spare;
        }
        return widths;
    }
    // The widest cap that fits the page.
    int low = 0;
    int high = kPageWidth;
    while (low < high) {
        const int cap = (low + high + 1) / 2;
        if (total(widthsCappedAt(cap)) <= kPageWidth) {
            low = cap;
        } else {
            high = cap - 1;
        }
    }
    widths = widthsCappedAt(low);
    // Headings alone wider than the page all shrink alike.
    if (const int sum = total(widths); sum > kPageWidth) {
        for (int& width : widths) {
            width = width * kPageWidth / sum;
        }
    }
    return widths;
}

void Row(DisplayList& page, const std::vector<std::string>& cells, const std::vector<int>& widths,
         int top, FontChoice font) {
    int left = 0;
    for (size_t column = 0; column < cells.size(); ++column) {
        page.ElidedText({left + kCellPadding, top, left + widths[column], top - kRowPitch},
                        cells[column], font, kBlack);
        left += widths[column];
    }
}

// A line of the table below its headings: a group's heading or a row.
struct TableLine {
    const RunTableGroup* group = nullptr;
    size_t row = 0;
};

std::vector<TableLine> LinesOf(const RunTable& table) {
    std::vector<TableLine> lines;
    auto group = table.groups.begin();
    for (size_t row = 0; row < table.rows.size(); ++row) {
        for (; group != table.groups.end() && group->firstRow == row; ++group) {
            lines.push_back({&*group, row});
        }
        lines.push_back({nullptr, row});
    }
    return lines;
}

void Table(DisplayList& page, const RunTable& table, int top) {
    const std::vector<int> widths = ColumnWidths(table);
    Row(page, table.headings, widths, top, FontChoice::kLargeBold);
    page.Line({0, top - kRowPitch}, {kPageWidth, top - kRowPitch});
    const std::vector<TableLine> lines = LinesOf(table);
    const int room = (top - kRowPitch - kPageBottom) / kRowPitch - 1;
    const size_t shown = std::min(lines.size(), static_cast<size_t>(std::max(room, 0)));
    size_t rowsShown = 0;
    for (size_t line = 0; line < shown; ++line) {
        const int lineTop = top - kRowPitch * (static_cast<int>(line) + 1);
        if (lines[line].group != nullptr) {
            page.ElidedText({kCellPadding, lineTop, kPageWidth, lineTop - kRowPitch},
                            lines[line].group->heading, FontChoice::kLargeBold, kBlack);
        } else {
            Row(page, table.rows[lines[line].row], widths, lineTop, FontChoice::kLarge);
            ++rowsShown;
        }
    }
    if (rowsShown < table.rows.size()) {
        const int lineTop = top - kRowPitch * (static_cast<int>(shown) + 1);
        page.ElidedText(
            {0, lineTop, kPageWidth, lineTop - kRowPitch},
            std::to_string(table.rows.size() - rowsShown) + " more rows are in the CSV export.",
            FontChoice::kLarge, kBlack);
    }
}

}  // namespace

DisplayList HistoryPage(const std::string& subject, const HistoryChart& chart,
                        const RunTable& table) {
    DisplayList page;
    page.coordinates = Coordinates::kPageTenthsOfMm;
    Title(page, "KELVO ZIZIV - Athlete history", subject);
    DrawHistoryChart(page, chart, kChartArea, Coordinates::kPageTenthsOfMm);
    Table(page, table, kHistoryTableTop);
    return page;
}

DisplayList RankingPage(const std::string& heading, const RunTable& table) {
    DisplayList page;
    page.coordinates = Coordinates::kPageTenthsOfMm;
    Title(page, "KELVO ZIZIV - Ranking", heading);
    Table(page, table, kRankingTableTop);
    return page;
}

std::string RankingHeading(const RankingQuery& query) {
    std::string heading = "Ranking at " + DistanceHeading(query.distanceM);
    if (query.from) {
        heading += ", from " + *query.from;
    }
    if (query.to) {
        heading += (query.from ? " to " : ", to ") + *query.to;
    }
    if (query.startMode) {
        heading += std::string(", ") + RunStartModeName(*query.startMode) + " start";
    }
    if (query.sex) {
        heading += *query.sex == 0 ? ", female" : ", male";
    }
    if (query.bornFrom) {
        heading += ", born from " + std::to_string(*query.bornFrom);
    }
    if (query.bornTo) {
        heading += (query.bornFrom ? " to " : ", born to ") + std::to_string(*query.bornTo);
    }
    return heading;
}

}  // namespace kd
