/*
 * Feeds raw status bytes or a bundled sample to the decode command and checks its JSON output and
 * exit codes. Success prints one object for the decoded store to standard output. Usage mistakes
 * exit with 2 and a message on standard error, and an unreadable stream exits with 1.
 */
#include <gtest/gtest.h>

#include "support/cli_runner.h"

namespace kd::cli {
namespace {

using test::CliResult;
using test::RunCli;

TEST(DecodeCommand, PrintsTheStoreAsOneJsonObject) {
    // The first 0x20 comes 2000 bytes after the opening byte and the second 1000 bytes after that;
    // the decoded splits are 1994 and 1000 ticks.
    std::string stream(1, '\x10');
    stream += std::string(1999, '\0') + '\x20' + std::string(999, '\0') + '\x20';
    // "-" reads the stream from the supplied input, and --distances also accepts the = form.
    const CliResult result = RunCli({"decode", "--mode", "0", "--distances=10,20", "--expected",
                                     "2", "--refractory", "500", "-"},
                                    stream);

    ASSERT_EQ(result.code, 0) << result.err;
    // Two times are counted, yet the run is not reported finished.
    EXPECT_NE(result.out.find("\"timeCount\":2,\"finished\":0,\"armed\":0,"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("\"segmentTicks\":[1994,1000,0,"), std::string::npos);
    // Elapsed values are running sums: 1994 + 1000 = 2994 ticks, and 10 + 20 = 30 m.
    EXPECT_NE(result.out.find("\"elapsedTicks\":[1994,2994,0,"), std::string::npos);
    EXPECT_NE(result.out.find("\"elapsedDistance\":[10,30,0,"), std::string::npos);
    // The shuttle table is printed as well, with its first row all zeros for this split decode.
    EXPECT_NE(result.out.find("\"shuttleTable\":[[0,0,0,0,0,0,0,0],"), std::string::npos);
    EXPECT_EQ(result.out.back(), '\n');
}

TEST(DecodeCommand, DecodesTheBundledSample) {
    // With three 10 m splits and three expected times, the bundled sample is reported finished.
    const CliResult result =
        RunCli({"decode", "--mode", "0", "--distances", "10,10,10", "--expected", "3",
                KD_SAMPLES_DIR "/microphone-start-30m.stream"});
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_NE(result.out.find("\"finished\":1"), std::string::npos) << result.out;
}

TEST(DecodeCommand, RejectsBadUsageWithExitTwo) {
    // Each case breaks one rule: no --mode, mode 6 above 5, 1x not a whole number, an unknown
    // option, no stream, two streams, an empty list item, a negative, a trailing comma, a NaN or
    // huge distance, a time count of 51, a shuttle row of 10, --mode without a value, an unknown
    // command, or no arguments at all.
    const std::vector<std::vector<std::string>> cases = {
        {"decode", "-"},
        {"decode", "--mode", "6", "-"},
        {"decode", "--mode", "1x", "-"},
        {"decode", "--mode", "0", "--bogus", "1", "-"},
        {"decode", "--mode", "0"},
        {"decode", "--mode", "0", "a", "b"},
        {"decode", "--mode", "0", "--distances", "1,,2", "-"},
        // What cannot be a distance, refused as the split dialog refuses it.
        {"decode", "--mode", "0", "--distances", "-5,10", "-"},
        {"decode", "--mode", "0", "--distances", "10,", "-"},
        {"decode", "--mode", "0", "--distances", "nan", "-"},
        {"decode", "--mode", "0", "--distances", "1e38", "-"},
        {"decode", "--mode", "0", "--time-count", "51", "-"},
        {"decode", "--mode", "0", "--shuttle-row", "10", "-"},
        {"decode", "--mode"},
        {"frobnicate"},
        {},
    };
    for (const auto& args : cases) {
        const CliResult result = RunCli(args);
        EXPECT_EQ(result.code, 2) << testing::PrintToString(args);
        EXPECT_FALSE(result.err.empty());
        EXPECT_TRUE(result.out.empty());
    }
    // A bad distance item is quoted and refused with the same range message as the split dialog.
    EXPECT_EQ(RunCli({"decode", "--mode", "0", "--distances", "-5,10", "-"}).err,
              "kelvo-davod-cli decode: --distances: \"-5\": Please enter a number between 0 and "
              "100.\nTry 'kelvo-davod-cli decode --help'.\n");
}

TEST(DecodeCommand, UnreadableStreamExitsOne) {
    // A missing file is a runtime failure: exit 1, with the path and the system's reason, and no
    // help hint.
    const CliResult result = RunCli({"decode", "--mode", "0", "/nonexistent/stream"});
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.err,
              "kelvo-davod-cli decode: /nonexistent/stream: Error opening file (No such file or "
              "directory)\n");
    EXPECT_TRUE(result.out.empty());
}

TEST(CommandLine, HelpAndVersion) {
    EXPECT_EQ(RunCli({"--help"}).code, 0);
    EXPECT_NE(RunCli({"--help"}).out.find("decode"), std::string::npos);
    EXPECT_EQ(RunCli({"decode", "--help"}).code, 0);
    EXPECT_EQ(RunCli({"--version"}).out.rfind("kelvo-davod-cli ", 0), 0u);
}

}  // namespace
}  // namespace kd::cli
