/*
 * Checks the CSV text built from a report table and how the file is saved. The first line joins
 * the column titles. Rows end with CRLF, and a field holding a comma or quote is quoted, with
 * inner quotes doubled. The expected output shows a decimal comma written as a point, with leading
 * padding dropped. ReportCsvWithFacts puts a facts line and a blank line before the table.
 * SaveReportCsv returns false and shows a prompt when the file cannot be created.
 */
#include "reports/report_csv.h"

#include <gtest/gtest.h>

#include "reports/date_line.h"
#include "support/scripted_prompts.h"
#include "support/temp_dir.h"

namespace kd {
namespace {

// Appends each row at the end of the table and sets its cells by column index. Cells beyond the
// given ones stay unset.
ReportTable TableOf(ColumnSet columns, const std::vector<std::vector<std::string>>& rows) {
    ReportTable table;
    table.InsertColumnSet(columns);
    for (const auto& cells : rows) {
        const int row = table.InsertRow(table.RowCount());
        for (size_t column = 0; column < cells.size(); ++column) {
            table.SetCell(row, static_cast<int>(column), cells[column]);
        }
    }
    return table;
}

TEST(ReportCsv, QuotesFieldsAndWritesDecimalPoints) {
    // Cells as a locale with a decimal comma shows them.
    const ReportTable table =
        TableOf(playersColumns, {
                                    {"Smith, John", " 20,0", "   3,456", "    5,79"},
                                    {"Ann \"Flash\"", " 20,0", "   0,000", "    0,00"},
                                    {"", " Total time:", "1,2,3", ""},
                                });

    // The players set has an empty first title, hence the leading comma. " 20,0" becomes 20.0,
    // while "1,2,3" is written unchanged and quoted.
    EXPECT_EQ(BuildReportCsv(table),
              ",DISTANCE (m),TIME (s),SPEED (m/s)\r\n"
              "\"Smith, John\",20.0,3.456,5.79\r\n"
              "\"Ann \"\"Flash\"\"\",20.0,0.000,0.00\r\n"
              ",Total time:,\"1,2,3\",\r\n");
}

TEST(ReportCsv, ColumnTitlesJoinTheHeaderLines) {
    ReportTable table;
    table.InsertColumnSet(specialShuttleColumns);

    // The lines of a multi-line title are joined with spaces, as in "5 m time (s)".
    EXPECT_EQ(BuildReportCsv(table),
              "Player Name,Shuttle No,5 m time (s),turn time (s),5 m time (s),turn time (s),"
              "10 m time (s),turn time (s),10 m time (s),total shuttle time (s)\r\n");
}

TEST(ReportCsv, TheFactsOfTheHeaderComeFirst) {
    const ReportTable table = TableOf(playersColumns, {{"Ann", " 20,0", "   3,456", "    5,79"}});
    ResultsStore store;
    store.testKind = kMicrophoneWithReaction;
    store.startTime = 1'700'000'000;
    const SubjectInfo subject{"Kral, Peter", 1, 22, 0, 75, "", "", ""};
    const Protocol protocol;
    const GraphSetup graph;
    const ViewMode viewMode = ViewMode::kDigital;

    // In the facts line, sex 1 is written as Male and the 0 between age and weight as an empty
    // field. The test kind and start are spelled out, and the date comes from DateAndTime.
    EXPECT_EQ(ReportCsvWithFacts({store, subject, protocol, graph, table, viewMode}),
              "Name,Sex,Age (y),Height (cm),Weight (kg),Test,Start,Date\r\n"
              "\"Kral, Peter\",Male,22,,75,split test,microphone and start block," +
                  DateAndTime(store.startTime) +
                  "\r\n\r\n"
                  ",DISTANCE (m),TIME (s),SPEED (m/s)\r\n"
                  "Ann,20.0,3.456,5.79\r\n");
}

TEST(ReportCsv, FileThatCannotBeCreatedIsReported) {
    test::TempDir dir;
    test::ScriptedPrompts prompts;
    ReportTable table;
    table.InsertColumnSet(splitColumns);

    EXPECT_TRUE(SaveReportCsv(dir.File("report.csv"), table, prompts));
    EXPECT_EQ(test::ReadBytes(dir.File("report.csv")),
              ",SPLIT DISTANCE (m),SPLIT TIME (s),SPLIT SPEED (m/s),ELAPSED DISTANCE (m),"
              "ELAPSED TIME (s),ELAPSED SPEED (m/s)\r\n");
    EXPECT_TRUE(prompts.shown.empty());

    // A missing folder makes the save fail. The failure is reported as "File Save Error".
    EXPECT_FALSE(SaveReportCsv(dir.File("missing/report.csv"), table, prompts));
    EXPECT_EQ(prompts.shown, std::vector<std::string>{"File Save Error"});
}

}  // namespace
}  // namespace kd
