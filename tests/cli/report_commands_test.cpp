/*
 * Exercises the "report", "export" and "csv" commands on data files built with the encoders. The
 * "report" command prints one tab-separated row per segment and picks its reader from the
 * extension (.gate, .gate2, .gate3). The "export" command writes an XML spreadsheet and "csv"
 * writes comma-separated rows, either to a file or, for "-", to standard output. Read failures
 * exit 1 with the program's message after the command name and the path, and wrong arguments exit
 * 2.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <limits>

#include "datafiles/players_data_file.h"
#include "datafiles/special_shuttle_data_file.h"
#include "datafiles/standard_data_file.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace kd::cli {
namespace {

using test::RunCli;
using test::TempDir;

// The ampersand in the name tests XML escaping in the export; the run is two 10 m segments of 1850
// and 1200 ticks.
std::string SprintFile() {
    StandardData data;
    data.subject.subjectName = "Ann & Bob";
    data.subject.subjectComment1 = "warm";
    data.timeCount = 2;
    data.segmentTicks = {1850, 1200};
    data.segmentDistance = {10.0f, 10.0f};
    data.testKind = kMicrophoneStart;
    return EncodeStandardData(data);
}

TEST(ReportCommand, PrintsEachRowsCellsJoinedByTabs) {
    TempDir dir;
    test::WriteBytes(dir.File("sprint.gate"), SprintFile());

    const auto result = RunCli({"report", dir.File("sprint.gate")});

    ASSERT_EQ(result.code, 0) << result.err;
    // Each row holds the label, distance, split, speed, then cumulative distance, time and average
    // speed: 10.0 / 1.850 = 5.41 and 10.0 / 1.200 = 8.33 m/s, while the totals are 20.0 m in 1.850
    // + 1.200 = 3.050 s, i.e. 6.56 m/s.
    EXPECT_EQ(result.out,
              "Start         - Photocell I   \t 10.0\t   1.850\t    5.41\t    10.0\t   1.850\t"
              "    5.41\n"
              "Photocell I   - Photocell II  \t 10.0\t   1.200\t    8.33\t    20.0\t   3.050\t"
              "    6.56\n");
    EXPECT_TRUE(result.err.empty());
}

TEST(ReportCommand, ChoosesTheReaderByExtension) {
    TempDir dir;
    PlayersData players;
    players.timeCount = 1;
    players.segmentTicks[0] = 3456;
    players.segmentDistance[0] = 20.0f;
    players.playerNames[0] = "Zoë";
    players.playerCount = 1;
    test::WriteBytes(dir.File("team.gate2"), EncodePlayersData(players));

    SpecialShuttleData shuttle;
    shuttle.shuttleRow = 0;
    shuttle.shuttleTable[0] = {1000, 1100, 1200, 1300, 800, 900, 1000, 7300};
    std::strcpy(shuttle.settings.athleteName, "Eve");
    test::WriteBytes(dir.File("eve.gate3"), EncodeSpecialShuttleData(shuttle));

    // One player row: the name, 20.0 m, 3456 ticks as 3.456 s, and 20.0 / 3.456 ≈ 5.79 m/s; a
    // non-ASCII name must come back unchanged.
    EXPECT_EQ(RunCli({"report", dir.File("team.gate2")}).out, "Zoë\t 20.0\t   3.456\t    5.79\n");
    const auto special = RunCli({"report", dir.File("eve.gate3")});
    ASSERT_EQ(special.code, 0) << special.err;
    // Only the first line is compared exactly: the name, a 1, then the eight table values in
    // seconds; a total-time line must follow later.
    EXPECT_EQ(special.out.substr(0, special.out.find('\n')),
              "Eve\t   1\t   1.000\t   1.100\t   1.200\t   1.300\t   0.800\t   0.900\t   1.000\t"
              "   7.300");
    EXPECT_NE(special.out.find("\t Total time:\t"), std::string::npos);
}

// The program's message, after the command and the file, with the cause.
TEST(ReportCommand, ReadErrorsPrintTheProgramsMessageAndExitOne) {
    TempDir dir;
    const std::string sprint = SprintFile();
    // Dropping the last 3 bytes makes the reader run past the end; the message names only the
    // file, not its folder.
    test::WriteBytes(dir.File("cut.gate"), sprint.substr(0, sprint.size() - 3));
    // The length is passed so the trailing NUL is kept; this header is expected to be refused as
    // Incompatible data.
    test::WriteBytes(dir.File("foreign.gate"), std::string("\x0FVivedOzoro_V1.1\0", 17));
    std::filesystem::create_directory(dir.File("folder.gate"));
    StandardData endless;
    endless.timeCount = 2;
    // 2147483647 is the largest int32_t, which the reader refuses as a time that cannot be
    // measured.
    endless.segmentTicks = {1850, 2147483647};
    endless.segmentDistance = {10.0f, 10.0f};
    test::WriteBytes(dir.File("endless.gate"), EncodeStandardData(endless));
    StandardData nowhere = endless;
    nowhere.segmentTicks = {1850, 1200};
    // A NaN distance is refused with its own wording, separate from the time case.
    nowhere.segmentDistance = {10.0f, std::numeric_limits<float>::quiet_NaN()};
    test::WriteBytes(dir.File("nowhere.gate"), EncodeStandardData(nowhere));
    struct Case {
        std::string file;
        std::string message;
    };
    for (const Case& c : {
             Case{"missing.gate", "Error opening file (No such file or directory)"},
             Case{"folder.gate", "Error opening file (Is a directory)"},
             Case{"foreign.gate", "Incompatible data"},
             Case{"cut.gate", "An attempt was made to access cut.gate past its end."},
             Case{"endless.gate", "Incompatible data (a time that cannot be measured)"},
             Case{"nowhere.gate", "Incompatible data (a distance that cannot be measured)"},
         }) {
        const auto result = RunCli({"report", dir.File(c.file)});
        EXPECT_EQ(result.code, 1) << c.file;
        EXPECT_EQ(result.err,
                  "kelvo-davod-cli report: " + dir.File(c.file) + ": " + c.message + "\n");
        EXPECT_TRUE(result.out.empty());
    }
}

TEST(ReportCommand, UsageErrorsExitTwo) {
    // No file, a non-data extension, an extra argument, export and csv without an output, and an
    // unknown extension that only starts like a known one.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"report"},
                                               {"report", "run.txt"},
                                               {"report", "a.gate", "b"},
                                               {"export", "a.gate"},
                                               {"csv", "a.gate"},
                                               {"csv", "a.gatex", "out.csv"}}) {
        const auto result = RunCli(args);
        EXPECT_EQ(result.code, 2) << testing::PrintToString(args);
        EXPECT_FALSE(result.err.empty());
    }
}

TEST(ExportCommand, WritesTheSpreadsheetAndTheCsv) {
    TempDir dir;
    test::WriteBytes(dir.File("sprint.gate"), SprintFile());

    ASSERT_EQ(RunCli({"export", dir.File("sprint.gate"), dir.File("out.xml")}).code, 0);
    ASSERT_EQ(RunCli({"csv", dir.File("sprint.gate"), dir.File("out.csv")}).code, 0);

    const std::string xml = test::ReadBytes(dir.File("out.xml"));
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\"?>\n", 0), 0u);
    // The ampersand is written as &amp; inside the spreadsheet cell.
    EXPECT_NE(xml.find("Name: Ann &amp; Bob </ss:Data>"), std::string::npos);
    EXPECT_NE(xml.find("<ss:Data ss:Type=\"Number\">3.050</ss:Data>"), std::string::npos);
    const std::string csv = test::ReadBytes(dir.File("out.csv"));
    // CSV rows keep the padded label and end in CR LF.
    EXPECT_NE(csv.find("Start         - Photocell I,10.0,1.850,5.41,10.0,1.850,5.41\r\n"),
              std::string::npos)
        << csv;

    // "-" is standard output, never a file of that name.
    EXPECT_EQ(RunCli({"csv", dir.File("sprint.gate"), "-"}).out, csv);
    EXPECT_EQ(RunCli({"export", dir.File("sprint.gate"), "-"}).out, xml);
    EXPECT_FALSE(std::filesystem::exists("-"));
}

TEST(ExportCommand, UncreatableOutputGivesFileSaveError) {
    TempDir dir;
    test::WriteBytes(dir.File("sprint.gate"), SprintFile());
    // The output's folder does not exist, so the error names the output path with the system's
    // reason.
    const auto result = RunCli({"export", dir.File("sprint.gate"), "/nonexistent/out.xml"});
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.err,
              "kelvo-davod-cli export: /nonexistent/out.xml: File Save Error (No such file or "
              "directory)\n");
}

}  // namespace
}  // namespace kd::cli
