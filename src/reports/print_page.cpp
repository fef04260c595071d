/*
 * Builds one printed page as a display list in tenths of a millimetre with y upward, so everything
 * under the top edge has negative y. PrintPage takes its title from the view mode and draws the
 * heading band with the printed header box. It then draws either the sprint profile, or the
 * optional chart followed by the report table. The table's cells come from the ReportTable the
 * view already filled, but the page uses its own headings and widths, chosen by PrintedColumnsFor.
 */
#include "reports/print_page.h"

#include <array>
#include <string>

#include "datafiles/athlete_name.h"
#include "reports/graph_geometry.h"
#include "reports/header_box.h"
#include "reports/report_commands.h"
#include "reports/report_fill.h"
#include "reports/sprint_profile_drawing.h"
#include "reports/sprint_profile_report.h"
#include "reports/subject_facts.h"

namespace kd {

namespace {

// Widths sum to the page width: 360 + 6 × 240 = 1800.
constexpr std::array<PrintedColumn, 7> kSplitPrinted{{
    {"      ", 360},
    {"SPLIT\nDISTANCE\n(m)", 240},
    {"SPLIT\nTIME\n(s)", 240},
    {"SPLIT\nSPEED\n(m/s)", 240},
    {"ELAPSED\nDISTANCE\n(m)", 240},
    {"ELAPSED\nTIME\n(s)", 240},
    {"ELAPSED\nSPEED\n(m/s)", 240},
}};

// These four columns fill 360 + 3 × 240 = 1080 of the 1800 units, while Box still draws across the
// full width.
constexpr std::array<PrintedColumn, 4> kPlayersPrinted{{
    {"      ", 360},
    {"\nDISTANCE\n(m)", 240},
    {"\nTIME\n(s)", 240},
    {"\nSPEED\n(m/s)", 240},
}};

// The list's ten columns scaled to the page: the seven event times share
// what the name, the number and the total leave.
constexpr std::array<PrintedColumn, 10> kSpecialShuttlePrinted{{
    {" Player\nName \n ", 270},
    {"Shuttle\nNo\n", 150},
    {" 5 m\ntime\n(s)", 160},
    {" turn\ntime\n(s)", 160},
    {" 5 m\ntime\n(s)", 160},
    {" turn\ntime\n(s)", 160},
    {"10 m\ntime\n(s)", 160},
    {" turn\ntime\n(s)", 160},
    {"10 m\ntime\n(s)", 160},
    {"total shuttle\ntime\n(s)", 260},
}};

// The table starts just under the heading band on the digital page and lower when a chart is drawn
// above it.
constexpr int kDigitalTableTop = -400;
constexpr int kGraphTableTop = -1000;
constexpr int kHeadingHeight = 140;
// Each row advances 80 units but its text box is 60 high, leaving 20 between rows.
constexpr int kRowPitch = 80;
constexpr int kRowTextHeight = 60;

void Box(DisplayList& page, int top, int bottom) {
    page.Line({0, top}, {kPageWidth, top});
    page.Line({kPageWidth, top}, {kPageWidth, bottom});
    page.Line({kPageWidth, bottom}, {0, bottom});
    page.Line({0, bottom}, {0, top});
}

void Table(DisplayList& page, const ReportTable& table, std::span<const PrintedColumn> columns,
           int top) {
    // The heading strip is 140 high, and each heading is centred in its column and hangs down from
    // 10 units under the top line.
    Box(page, top, top - kHeadingHeight);
    int left = 0;
    for (const PrintedColumn& column : columns) {
        page.Text({left, top - 10, left + column.width, top - kHeadingHeight},
                  std::string(column.heading), FontChoice::kLarge, kBlack, HorizontalAlign::kCenter,
                  VerticalAlign::kTop);
        left += column.width;
    }
    const int bodyTop = top - kHeadingHeight;
    const int rows = table.RowCount();
    // With 5 rows on the digital page, bodyTop = -400 - 140 = -540 and the body box ends at -540 -
    // 5 × 80 = -940. No lines are drawn between rows.
    Box(page, bodyTop, bodyTop - kRowPitch * rows);
    for (int row = 0; row < rows; ++row) {
        const int rowTop = bodyTop - kRowPitch * row;
        left = 0;
        // Only as many cells are read as the printed set has columns, and Cell gives an empty text
        // for any column the table lacks.
        for (int column = 0; column < static_cast<int>(columns.size()); ++column) {
            const int right = left + columns[static_cast<size_t>(column)].width;
            page.Text({left, rowTop, right, rowTop - kRowTextHeight},
                      std::string(table.Cell(row, column)), FontChoice::kLarge, kBlack,
                      HorizontalAlign::kCenter);
            left = right;
        }
    }
}

// Null for every other mode, which PrintPage takes to mean that no report is chosen.
const char* TitleOf(ViewMode viewMode) {
    switch (viewMode) {
        case ViewMode::kDigital:
            return "KELVO ZIZIV - Digital report";
        case ViewMode::kGraph:
            return "KELVO ZIZIV - Graph report";
        case ViewMode::kSprintProfile:
            return "KELVO ZIZIV - Sprint profile";
        default:
            return nullptr;
    }
}

// The title box and the block with the subject and the date.
void HeadingBand(DisplayList& page, const ReportSources& sources, const char* title) {
    // The title strip spans the page width from y 0 to -80, with the title left-aligned from x
    // 100.
    Box(page, 0, -80);
    page.Text({100, 0, 1000, -80}, title, FontChoice::kLargeBold, kBlack, HorizontalAlign::kLeft);

    HeaderContent header;
    header.subjectName = sources.subject.subjectName;
    header.facts = SubjectFactsLine(sources.subject, sources.store);
    header.comment = sources.subject.subjectComment1;
    header.startTime = sources.store.startTime;
    header.showsSubject = !sources.store.playersTest;
    DrawHeaderBox(page, header, HeaderTarget::kPrinted);
}

}  // namespace

std::span<const PrintedColumn> PrintedColumnsFor(const ReportTable& table, bool playersTest) {
    // The special-shuttle layout is recognised by the table's ten columns, not by the test kind,
    // and it is checked before the players flag.
    if (table.ColumnCount() == static_cast<int>(specialShuttleColumns.size())) {
        return kSpecialShuttlePrinted;
    }
    if (playersTest) {
        return kPlayersPrinted;
    }
    return kSplitPrinted;
}

DisplayList PrintPage(const ReportSources& sources) {
    DisplayList page;
    page.coordinates = Coordinates::kPageTenthsOfMm;
    const char* title = TitleOf(sources.viewMode);
    if (title == nullptr) {
        if (!sources.store.dataPresent) {
            return page;
        }
        // Results but no report chosen, as after a run or an open: the
        // digital report of the results, never a blank page.
        ReportTable digital;
        // The table is filled in a local copy, so the view's own table and mode stay as they are.
        FillDigitalReport(digital, sources.store, sources.protocol,
                          AthleteNameUtf8(sources.store.specialShuttleActive));
        const ViewMode digitalMode = ViewMode::kDigital;
        // The second call sees kDigital, whose title is not null, so the recursion is one level
        // deep. The local table and mode outlive it.
        return PrintPage({sources.store, sources.subject, sources.protocol, sources.graph, digital,
                          digitalMode});
    }
    HeadingBand(page, sources, title);

    // The sprint profile page has no table and ends after its figures and chart.
    if (sources.viewMode == ViewMode::kSprintProfile) {
        DrawSprintProfile(page, CurrentSprintProfile(sources), kPrintedSprintProfileArea,
                          Coordinates::kPageTenthsOfMm);
        return page;
    }
    const bool graph = sources.viewMode == ViewMode::kGraph;
    if (graph) {
        DrawGraph(page, GraphDataOf(sources), kPrintedGraphArea, GraphTarget::kPrinted);
    }
    Table(page, sources.table, PrintedColumnsFor(sources.table, sources.store.playersTest),
          graph ? kGraphTableTop : kDigitalTableTop);
    return page;
}

}  // namespace kd
