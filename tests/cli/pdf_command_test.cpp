/*
 * Runs the command-line "pdf" command end to end through RunCli and reads the resulting PDF back
 * with PdfPageCount and PdfText. Before each test the fixture writes a small standard data file
 * that every test uses as input. The tests cover the one-page digital report, writing to standard
 * output for "-", and the graph report. They also cover four refusals: a file kind without a
 * graph, a damaged file, an output folder that does not exist and an unknown extension. None of
 * these refusals may leave an output file behind.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "datafiles/special_shuttle_data_file.h"
#include "datafiles/standard_data_file.h"
#include "support/cli_runner.h"
#include "support/pdf_text.h"
#include "support/temp_dir.h"

namespace kd::cli {
namespace {

using test::PdfPageCount;
using test::PdfText;
using test::RunCli;

class PdfCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        StandardData data;
        data.subject.subjectName = "Ann";
        data.timeCount = 2;
        // Two 10 m segments of 1850 and 1200 ticks, which the report prints as 1.850 s and,
        // summed, 3.050 s.
        data.segmentTicks = {1850, 1200};
        data.segmentDistance = {10.0f, 10.0f};
        data.testKind = kMicrophoneStart;
        test::WriteBytes(dir.File("sprint.gate"), EncodeStandardData(data));
    }

    test::TempDir dir;
};

TEST_F(PdfCommandTest, WritesTheDigitalReportPageWithoutAWindow) {
    const std::string out = dir.File("sprint.pdf");

    const auto result = RunCli({"pdf", dir.File("sprint.gate"), out});

    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(PdfPageCount(out), 1);
    const std::string text = PdfText(out);
    // 1.850 is the first split; 3.050 is the running total after the second gate, 1850 + 1200
    // ticks.
    for (const char* expected : {"Digital report", "Name: Ann", "SPLIT", "1.850", "3.050"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    }
}

TEST_F(PdfCommandTest, WritesToStandardOutputForADash) {
    const auto piped = RunCli({"pdf", dir.File("sprint.gate"), "-"});

    ASSERT_EQ(piped.code, 0) << piped.err;
    // The piped bytes are saved to a file only so the same PDF helpers can count pages and extract
    // text.
    test::WriteBytes(dir.File("piped.pdf"), piped.out);
    EXPECT_EQ(PdfPageCount(dir.File("piped.pdf")), 1);
    EXPECT_NE(PdfText(dir.File("piped.pdf")).find("Name: Ann"), std::string::npos);
    // Checked in the working directory: a dash must never become a file named "-".
    EXPECT_FALSE(std::filesystem::exists("-"));
}

TEST_F(PdfCommandTest, WritesTheGraphReportPageWithGraph) {
    const std::string out = dir.File("graph.pdf");

    const auto result = RunCli({"pdf", dir.File("sprint.gate"), out, "--graph"});

    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(PdfPageCount(out), 1);
    const std::string text = PdfText(out);
    EXPECT_NE(text.find("Graph report"), std::string::npos) << text;
    EXPECT_NE(text.find("CHECKPOINT (no)"), std::string::npos) << text;
}

TEST_F(PdfCommandTest, RefusesWhatItCannotDraw) {
    SpecialShuttleData shuttle;
    shuttle.shuttleRow = 0;
    std::strcpy(shuttle.settings.athleteName, "Eve");
    test::WriteBytes(dir.File("eve.gate3"), EncodeSpecialShuttleData(shuttle));
    // Two bytes are far too short to be a data file, so reading it must fail.
    test::WriteBytes(dir.File("broken.gate"), "KD");

    const auto noGraph = RunCli({"pdf", dir.File("eve.gate3"), dir.File("eve.pdf"), "--graph"});
    const auto broken = RunCli({"pdf", dir.File("broken.gate"), dir.File("broken.pdf")});
    // The folder "no" does not exist, so the output cannot be created and the exact File Save
    // Error with the system's reason is expected.
    const auto unwritable = RunCli({"pdf", dir.File("sprint.gate"), dir.File("no/such.pdf")});
    // An extension that names no data file format is a usage error (kExitUsage), not a read
    // failure, even though no such file exists either.
    const auto wrongType = RunCli({"pdf", dir.File("sprint.txt"), dir.File("x.pdf")});

    // A special shuttle file has nothing the graph report can draw, and the message must say so.
    EXPECT_EQ(noGraph.code, kExitFailure);
    EXPECT_NE(noGraph.err.find("no graph"), std::string::npos);
    EXPECT_EQ(broken.code, kExitFailure);
    EXPECT_FALSE(broken.err.empty());
    EXPECT_EQ(unwritable.code, kExitFailure);
    EXPECT_EQ(unwritable.err, "kelvo-davod-cli pdf: " + dir.File("no/such.pdf") +
                                  ": File Save Error (No such file or directory)\n");
    EXPECT_EQ(wrongType.code, kExitUsage);
    // Every failing run must leave no partial PDF behind.
    for (const char* name : {"eve.pdf", "broken.pdf", "x.pdf"}) {
        EXPECT_FALSE(std::filesystem::exists(dir.File(name))) << name;
    }
}

TEST_F(PdfCommandTest, IsListedInTheHelp) {
    // Commands are listed in the help one per line with a two-space indent.
    EXPECT_NE(RunCli({"--help"}).out.find("  pdf\n"), std::string::npos);
}

}  // namespace
}  // namespace kd::cli
