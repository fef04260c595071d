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
    page.ElidedText({0, kHeadingTop, kPageWidth, kHeadingBottom}, heading, FontChoice::kLarge,
                    kBlack);
}

// Each column as wide as its longest text, shared out over the page's width.
std::vector<int> ColumnWidths(const RunTable& table) {
    std::vector<size_t> longest(table.headings.size());
    for (size_t column = 0; column < longest.size(); ++column) {
        longest[column] = table.headings[column].size();
        for (const auto& row : table.rows) {
            longest[column] = std::max(longest[column], row[column].size());
        }
    }
    size_t total = 0;
    for (size_t& length : longest) {
        length = std::max<size_t>(length, 3);
        total += length;
    }
    std::vector<int> widths;
    for (const size_t length : longest) {
        widths.push_back(static_cast<int>(kPageWidth * length / std::max<size_t>(total, 1)));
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

void Table(DisplayList& page, const RunTable& table, int top) {
    const std::vector<int> widths = ColumnWidths(table);
    Row(page, table.headings, widths, top, FontChoice::kLargeBold);
    page.Line({0, top - kRowPitch}, {kPageWidth, top - kRowPitch});
    const int room = (top - kRowPitch - kPageBottom) / kRowPitch - 1;
    const int shown = std::min(static_cast<int>(table.rows.size()), room);
    for (int row = 0; row < shown; ++row) {
        Row(page, table.rows[static_cast<size_t>(row)], widths, top - kRowPitch * (row + 1),
            FontChoice::kLarge);
    }
    if (shown < static_cast<int>(table.rows.size())) {
        page.ElidedText(
            {0, top - kRowPitch * (shown + 1), kPageWidth, top - kRowPitch * (shown + 2)},
            std::to_string(table.rows.size() - static_cast<size_t>(shown)) +
                " more rows are in the CSV export.",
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
    return heading;
}

}  // namespace kd
