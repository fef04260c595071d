/*
 * Checks the XML spreadsheet built from a report table, a store and subject info: once byte for
 * byte, and otherwise through small line parsers. DataRows and InfoTexts match lines by their
 * exact indentation and attributes, so they rely on the export's fixed layout. Info rows are
 * single styled lines, header cells carry style 2 and are skipped, and data cells are plain lines.
 * The fixture fills a digital report from its store and protocol and then exports it. The timezone
 * is fixed for the whole suite so the date line comes out the same on every machine.
 */
#include "reports/spreadsheet_export.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <regex>
#include <sstream>
#include <utility>
#include <vector>

#include "reports/report_csv.h"
#include "reports/report_fill.h"
#include "support/decimal_comma_locale.h"
#include "support/scripted_prompts.h"
#include "support/temp_dir.h"

namespace kd {
namespace {

using Cell = std::pair<std::string, std::string>;  // type, text
using CellRows = std::vector<std::vector<Cell>>;

// The data rows of an export; header cells carry a style and are left out.
CellRows DataRows(const std::string& xml) {
    // Header cells carry an ss:StyleID attribute, so this pattern matches only data cells.
    static const std::regex cellLine(
        "      <ss:Cell><ss:Data ss:Type=\"(\\w+)\">(.*)</ss:Data></ss:Cell>");
    CellRows rows;
    std::istringstream lines(xml);
    std::string line;
    bool inRow = false;
    while (std::getline(lines, line)) {
        std::smatch match;
        // A row tag only closes off the previous row. The next row is added when its first
        // matching cell appears, so styled header rows add nothing.
        if (line == "  <ss:Row>") {
            inRow = false;
        } else if (std::regex_match(line, match, cellLine)) {
            if (!inRow) {
                rows.emplace_back();
                inRow = true;
            }
            rows.back().emplace_back(match[1], match[2]);
        }
    }
    return rows;
}

std::vector<std::string> InfoTexts(const std::string& xml) {
    // Each info row is written whole on one line, four spaces in, with style 1.
    static const std::regex infoLine(
        "    <ss:Row ss:StyleID=\"1\"><ss:Cell><ss:Data ss:Type=\"String\">(.*)"
        "</ss:Data></ss:Cell></ss:Row>");
    std::vector<std::string> texts;
    std::istringstream lines(xml);
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch match;
        if (std::regex_match(line, match, infoLine)) {
            texts.push_back(match[1]);
        }
    }
    return texts;
}

int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    // The search restarts one past each hit, so overlapping matches are counted too.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

class SpreadsheetExportTest : public ::testing::Test {
  protected:
    // setenv and tzset are POSIX calls. With TZ fixed to UTC, a start time formats the same
    // everywhere.
    static void SetUpTestSuite() {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }

    // The fourth argument is text that FillDigitalReport puts into the table; the special-shuttle
    // test finds it in the first cell.
    void FillReport() { FillDigitalReport(table, *store, protocol, "Éva"); }
    std::string Export() { return BuildSpreadsheetExport(table, *store, subject); }

    std::unique_ptr<ResultsStore> store = std::make_unique<ResultsStore>();
    Protocol protocol;
    SubjectInfo subject;
    ReportTable table;
};

TEST_F(SpreadsheetExportTest, SmallSplitExportByteForByte) {
    store->testKind = kMicrophoneStart;
    store->segmentDistance[0] = 10.0f;
    store->segmentTicks[0] = 1850;
    store->timeCount = 1;
    store->RecomputeElapsed(1);
    // A fixed start time gives a known date line under the suite's UTC zone.
    store->startTime = 1796548530;
    subject.subjectName = "Eva Novak";
    subject.subjectComment1 = "windy";
    FillReport();

    // With one segment the split and elapsed columns are equal: 10.0 m, 1.850 s and 10 / 1.850 =
    // 5.405, shown as 5.41. The first column is 160 wide and the six data columns are 90 each.
    // Header rows indent their closing tag deeper than the data row does, and the byte comparison
    // catches any change there.
    EXPECT_EQ(Export(), R"(<?xml version="1.0"?>
<ss:Workbook xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet">
<ss:Styles>
  <ss:Style ss:ID="1">
    <ss:Font ss:Bold="1"/>
  </ss:Style>
  <ss:Style ss:ID="2">
    <ss:Font ss:Bold="1"/>
    <ss:Interior ss:Color="#FFFF00" ss:Pattern="Solid"/>
  </ss:Style>
</ss:Styles>
<ss:Worksheet ss:Name="Sheet1">
  <ss:Table>
      <ss:Column ss:Width="160"/>
      <ss:Column ss:Width="90"/>
      <ss:Column ss:Width="90"/>
      <ss:Column ss:Width="90"/>
      <ss:Column ss:Width="90"/>
      <ss:Column ss:Width="90"/>
      <ss:Column ss:Width="90"/>
    <ss:Row ss:StyleID="1"><ss:Cell><ss:Data ss:Type="String">Name: Eva Novak </ss:Data></ss:Cell></ss:Row>
    <ss:Row ss:StyleID="1"><ss:Cell><ss:Data ss:Type="String">Comment: windy </ss:Data></ss:Cell></ss:Row>
    <ss:Row ss:StyleID="1"><ss:Cell><ss:Data ss:Type="String">Date: 06.12.2026  at  09:15:30 </ss:Data></ss:Cell></ss:Row>
    <ss:Row ss:StyleID="1"><ss:Cell><ss:Data ss:Type="String">  </ss:Data></ss:Cell></ss:Row>
  <ss:Row>
      <ss:Cell ss:StyleID="2"><ss:Data ss:Type="String">   </ss:Data></ss:Cell>
      <ss:Cell ss:StyleID="2"><ss:Data ss:Type="String"> SPLIT </ss:Data></ss:Cell>
      <ss:Cell ss:StyleID="2"><ss:Data ss:Type="String"> SPLIT </ss:Data></ss:Cell>
      <ss:Cell ss:StyleID="2"><ss:Data ss:Type="String"> SPLIT </ss:Data></ss:Cell>
      <ss:Cell ss:StyleID="2"><ss:Data ss:Type="String"> ELAPSED </ss:Data></ss:Cell>
      <ss:Cell ss:StyleID="2"><ss:Data ss:Type="String"> ELAPSED </ss:Data></ss:Cell>
      <ss:Cell ss:StyleID="2"><ss:Data ss:Type="String"> ELAPSED </ss:Data></ss:Cell>
    </ss:Row>
  <ss:Row>
      <ss:Cell ss:StyleID="2"><ss:Data ss:Type="String">   </ss:Data></ss:Cell>
      <ss:Cell ss:StyleID="2"><ss:Data ss:Type="String"> DISTANCE </ss:Data></ss:Cell>
      <ss:Cell ss:StyleID="2"><ss:Data ss:Type="String"> TIME </ss:Data></ss:Cell>
      <ss:Cell ss:StyleID="2"><ss:Data ss:Type="String"> SPEED </ss:Data></ss:Cell>
      <ss:Cell ss:StyleID="2"><ss:Data ss:Type="String"> DISTANCE </ss:Data></ss:Cell>
      <ss:Cell ss:StyleID="2"><ss:Data ss:Type="String"> TIME </ss:Data></ss:Cell>
      <ss:Cell ss:StyleID="2"><ss:Data ss:Type="String"> SPEED </ss:Data></ss:Cell>
    </ss:Row>
  <ss:Row>
      <ss:Cell ss:StyleID="2"><ss:Data ss:Type="String">   </ss:Data></ss:Cell>
      <ss:Cell ss:StyleID="2"><ss:Data ss:Type="String"> (m) </ss:Data></ss:Cell>
      <ss:Cell ss:StyleID="2"><ss:Data ss:Type="String"> (s) </ss:Data></ss:Cell>
      <ss:Cell ss:StyleID="2"><ss:Data ss:Type="String"> (m/s) </ss:Data></ss:Cell>
      <ss:Cell ss:StyleID="2"><ss:Data ss:Type="String"> (m) </ss:Data></ss:Cell>
      <ss:Cell ss:StyleID="2"><ss:Data ss:Type="String"> (s) </ss:Data></ss:Cell>
      <ss:Cell ss:StyleID="2"><ss:Data ss:Type="String"> (m/s) </ss:Data></ss:Cell>
    </ss:Row>
  <ss:Row>
      <ss:Cell><ss:Data ss:Type="String">Start         - Photocell I</ss:Data></ss:Cell>
      <ss:Cell><ss:Data ss:Type="Number">10.0</ss:Data></ss:Cell>
      <ss:Cell><ss:Data ss:Type="Number">1.850</ss:Data></ss:Cell>
      <ss:Cell><ss:Data ss:Type="Number">5.41</ss:Data></ss:Cell>
      <ss:Cell><ss:Data ss:Type="Number">10.0</ss:Data></ss:Cell>
      <ss:Cell><ss:Data ss:Type="Number">1.850</ss:Data></ss:Cell>
      <ss:Cell><ss:Data ss:Type="Number">5.41</ss:Data></ss:Cell>
  </ss:Row>
    </ss:Table>
</ss:Worksheet>
</ss:Workbook>
)");
}

TEST_F(SpreadsheetExportTest, PlayersExportHasFourColumnsAndNoSubjectRows) {
    store->testKind = kPairedEvents;
    store->playersTest = true;
    store->playerNamesValid = true;
    // Every segment gets 20 m, so the first split speed is 20 / 3.456 = 5.787, shown as 5.79.
    std::fill(std::begin(store->segmentDistance), std::end(store->segmentDistance), 20.0f);
    store->segmentTicks[0] = 3456;
    store->timeCount = 1;
    // With playerNamesValid set, the first cell is the protocol's player name rather than the
    // subject's.
    protocol.playerNames[0] = "Ann";
    subject.subjectName = "not shown";
    FillReport();

    const std::string xml = Export();

    EXPECT_EQ(CountOf(xml, "<ss:Column "), 4);
    // Of the info rows, only the date and the blank row remain; a players test exports no subject
    // name or comment.
    EXPECT_EQ(InfoTexts(xml), (std::vector<std::string>{"Date: 01.01.1970  at  00:00:00 ", "  "}));
    EXPECT_EQ(
        DataRows(xml),
        (CellRows{
            {{"String", "Ann"}, {"Number", "20.0"}, {"Number", "3.456"}, {"Number", "5.79"}}}));
}

TEST_F(SpreadsheetExportTest, PlayersDataAfterASpecialShuttleUsePlayersColumns) {
    store->testKind = kSpecialShuttle;
    store->playersTest = true;
    store->shuttleRow = -1;
    FillReport();  // the Digital command shows the special-shuttle set

    const std::string xml = Export();

    // Although the special-shuttle set is shown, the export writes four columns, and its total row
    // keeps only its first four cells.
    EXPECT_EQ(CountOf(xml, "<ss:Column "), 4);
    EXPECT_EQ(DataRows(xml), (CellRows{{{"String", ""},
                                        {"String", "Total time:"},
                                        {"Number", "0.000"},
                                        {"Number", "0.000"}}}));
}

TEST_F(SpreadsheetExportTest, SpecialShuttleTotalRowKeepsItsLabelAsText) {
    store->testKind = kSpecialShuttle;
    store->shuttleRow = 0;
    // 1234 ticks shows as 1.234 in the total row.
    store->shuttleTable[0][0] = 1234;
    FillReport();

    const CellRows rows = DataRows(Export());

    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], (Cell{"String", "Éva"}));
    // Column 1 holds a Number in the first row, yet the total row's label in that same column
    // stays String.
    EXPECT_EQ(rows[0][1], (Cell{"Number", "1"}));
    EXPECT_EQ(rows[1][0], (Cell{"String", ""}));
    EXPECT_EQ(rows[1][1], (Cell{"String", "Total time:"}));
    EXPECT_EQ(rows[1][2], (Cell{"Number", "1.234"}));
    // Column 9 exists, so the special-shuttle set has at least ten columns. Its empty total still
    // shows as 0.000.
    EXPECT_EQ(rows[1][9], (Cell{"Number", "0.000"}));
}

TEST_F(SpreadsheetExportTest, ReactionRowLeavesEmptyCellsAsText) {
    store->testKind = kMicrophoneWithReaction;
    // 153 ticks is a reaction time of 0.153 s.
    store->segmentTicks[0] = 153;
    store->timeCount = 1;
    FillReport();

    // Cells left empty are typed String with no text, not Number.
    EXPECT_EQ(DataRows(Export()), (CellRows{{{"String", "Reaction time:"},
                                             {"String", ""},
                                             {"Number", "0.153"},
                                             {"String", ""},
                                             {"String", ""},
                                             {"String", ""},
                                             {"String", ""}}}));
}

TEST_F(SpreadsheetExportTest, EmptyListAfterResetGivesHeadersOnly) {
    // Even with no columns in the table, the export writes the seven-column layout, four info rows
    // and three header rows.
    table.ClearReportList();

    const std::string xml = Export();

    EXPECT_EQ(CountOf(xml, "<ss:Column "), 7);
    EXPECT_EQ(InfoTexts(xml).size(), 4u);
    EXPECT_EQ(CountOf(xml, "  <ss:Row>\n"), 3);
    EXPECT_TRUE(DataRows(xml).empty());
    // The last header row closes directly before the table ends, with no data rows in between.
    EXPECT_NE(xml.find("    </ss:Row>\n    </ss:Table>\n</ss:Worksheet>\n</ss:Workbook>\n"),
              std::string::npos);
}

TEST_F(SpreadsheetExportTest, MarkupCharactersAreEscaped) {
    subject.subjectName = "Tom & Jerry <jr>";
    subject.subjectComment1 = "a\x01z";  // no XML document can hold U+0001
    table.InsertColumnSet(splitColumns);
    table.InsertRow(0);
    table.SetCell(0, 0, "R&D <lab>");

    const std::string xml = Export();

    // &, < and > become entity references, in info rows and table cells alike.
    EXPECT_EQ(InfoTexts(xml)[0], "Name: Tom &amp; Jerry &lt;jr&gt; ");
    // The control byte is replaced by a three-byte sequence instead of being written as is.
    EXPECT_EQ(InfoTexts(xml)[1], "Comment: a\xEF\xBF\xBDz ");
    EXPECT_EQ(DataRows(xml)[0][0], (Cell{"String", "R&amp;D &lt;lab&gt;"}));
}

TEST_F(SpreadsheetExportTest, DecimalCommasBecomePointsOnlyInNumbers) {
    // Cells as a locale with a decimal comma shows them.
    table.InsertColumnSet(splitColumns);
    table.InsertRow(0);
    // The comma in this cell stays because the text is not a number.
    table.SetCell(0, 0, "Smith, John");
    table.SetCell(0, 1, " 20,0");
    table.SetCell(0, 2, "   3,456");
    table.SetCell(0, 3, "  -1,5e3");
    table.SetCell(0, 4, "inf");
    table.SetCell(0, 5, "1,2,3");

    // Leading spaces are dropped and a single decimal comma becomes a point: " 20,0" gives 20.0,
    // and "  -1,5e3" gives -1.5e3 with its exponent kept. "inf" and a text with two commas stay
    // String.
    EXPECT_EQ(DataRows(Export()), (CellRows{{{"String", "Smith, John"},
                                             {"Number", "20.0"},
                                             {"Number", "3.456"},
                                             {"Number", "-1.5e3"},
                                             {"String", "inf"},
                                             {"String", "1,2,3"},
                                             {"String", ""}}}));
}

TEST_F(SpreadsheetExportTest, ReportFollowsANumericLocaleWithDecimalCommaAndExportsPoints) {
    // Returns the name of the locale it switched to, or null when none is installed.
    const char* chosen = test::UseDecimalCommaLocale();
    if (chosen == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    store->segmentDistance[0] = 10.0f;
    store->segmentTicks[0] = 1850;
    store->timeCount = 1;
    store->RecomputeElapsed(1);
    FillReport();
    // Both exports are built while the comma locale is still active. Afterward the C numeric
    // locale is restored, so later tests run under it.
    const std::string xml = Export();
    const std::string csv = BuildReportCsv(table);
    std::setlocale(LC_NUMERIC, "C");

    // The report itself follows the locale, so the table holds 1,850.
    EXPECT_EQ(table.Cell(0, 2), "   1,850") << chosen;
    EXPECT_EQ(DataRows(xml)[0][2], (Cell{"Number", "1.850"}));
    // The CSV also writes decimal points, with commas kept only as field separators.
    EXPECT_NE(csv.find(",10.0,1.850,5.41,10.0,1.850,5.41\r\n"), std::string::npos);
}

TEST_F(SpreadsheetExportTest, WritesTheFileOrReportsFileSaveError) {
    test::TempDir dir;
    test::ScriptedPrompts prompts;
    const std::string path = dir.File(std::string(kExportFileName));
    // A file already at the path is replaced entirely: afterward its bytes are exactly the export.
    test::WriteBytes(path, "previous export");

    EXPECT_TRUE(ExportSpreadsheet(path, table, *store, subject, prompts));
    EXPECT_EQ(test::ReadBytes(path), Export());
    EXPECT_TRUE(prompts.shown.empty());

    // A path in a missing directory makes the export return false and show one save-error prompt.
    EXPECT_FALSE(
        ExportSpreadsheet(dir.File("missing/noname.xml"), table, *store, subject, prompts));
    EXPECT_EQ(prompts.shown, std::vector<std::string>{"File Save Error"});
}

}  // namespace
}  // namespace kd
