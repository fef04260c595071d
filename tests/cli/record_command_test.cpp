/*
 * Runs the "record" command, which copies the byte stream of a timing unit for a given number of
 * seconds into a file, or to standard output for "-". The unit is chosen through the
 * KELVO_DAVOD_UNIT environment variable. The tests use the built-in simulator, a replay of a
 * stream file, a hardware setting with no unit attached, and a simulator whose scenario file is
 * missing. Unit failures exit 1, and bad options exit 2 with a message.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace kd::cli {
namespace {

using test::CliResult;
using test::RunCli;

class RecordCommand : public testing::Test {
  protected:
    // The third argument 1 overwrites any earlier setting; TearDown removes it so no later test
    // inherits it.
    static void UseUnit(const std::string& setting) {
        ::setenv("KELVO_DAVOD_UNIT", setting.c_str(), 1);
    }
    void TearDown() override { ::unsetenv("KELVO_DAVOD_UNIT"); }

    test::TempDir dir_;
};

TEST_F(RecordCommand, RecordsTheSimulatedUnitAtAThousandBytesASecond) {
    UseUnit("simulator");
    const auto begin = std::chrono::steady_clock::now();
    const CliResult result = RunCli({"record", "--seconds", "2", dir_.File("out.stream")});
    const auto took = std::chrono::steady_clock::now() - begin;
    ASSERT_EQ(result.code, 0) << result.err;
    const std::string bytes = test::ReadBytes(dir_.File("out.stream"));
    // Two seconds at one byte a millisecond is 2000 bytes; 40 bytes of slack cover timing at the
    // start and end.
    EXPECT_NEAR(static_cast<double>(bytes.size()), 2000.0, 40.0);
    // Not sooner than a unit sending a byte a millisecond can have sent them.
    EXPECT_GE(took, std::chrono::milliseconds(1990));
    EXPECT_NE(result.out.find("from Simulated timing unit (built-in runs)"), std::string::npos)
        << result.out;
}

TEST_F(RecordCommand, RecordsAReplayedStreamByteForByte) {
    std::string stream;
    for (int i = 0; i < 300; ++i) {
        // 300 bytes with every seventh one different, so a dropped, doubled or reordered byte
        // changes the content.
        stream.push_back(static_cast<char>(i % 7 == 0 ? 0x20 : 0x00));
    }
    test::WriteBytes(dir_.File("in.stream"), stream);
    UseUnit("replay:" + dir_.File("in.stream"));
    // --seconds also accepts the joined form name=value.
    const CliResult result = RunCli({"record", "--seconds=0.6", dir_.File("out.stream")});
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(test::ReadBytes(dir_.File("out.stream")), stream);

    // "-" is standard output, which then holds nothing but the stream.
    const CliResult piped = RunCli({"record", "--seconds=0.6", "-"});
    ASSERT_EQ(piped.code, 0) << piped.err;
    EXPECT_EQ(piped.out, stream);
    // The notice that the stream went to standard output is printed on standard error, leaving
    // standard output as pure stream.
    EXPECT_NE(piped.err.find("written to standard output"), std::string::npos) << piped.err;
}

TEST_F(RecordCommand, WithoutAUnitReportsErrorInCommunication) {
    // This setting finds no unit here, so recording fails and must not create the output file.
    UseUnit("ftdi");
    const CliResult result = RunCli({"record", "--seconds", "1", dir_.File("out.stream")});
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.err, "Error in communication\n");
    EXPECT_FALSE(std::filesystem::exists(dir_.File("out.stream")));
}

TEST_F(RecordCommand, AnUnusableUnitSettingIsReportedNotReplaced) {
    // The scenario file does not exist; the error must name the setting rather than fall back to
    // another unit.
    UseUnit("simulator:" + dir_.File("missing.scenario"));
    const CliResult result = RunCli({"record", "--seconds", "1", dir_.File("out.stream")});
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.err.rfind("kelvo-davod-cli record: KELVO_DAVOD_UNIT: scenario file '", 0), 0u)
        << result.err;
}

TEST_F(RecordCommand, RejectsBadUsageWithExitTwo) {
    // No --seconds, zero, negative, 86401 (one second over a day), a value with a unit suffix, no
    // output, two outputs and an unknown option.
    const std::vector<std::vector<std::string>> cases = {
        {"record", "out"},
        {"record", "--seconds", "0", "out"},
        {"record", "--seconds", "-1", "out"},
        {"record", "--seconds", "86401", "out"},
        {"record", "--seconds", "2s", "out"},
        {"record", "--seconds", "2"},
        {"record", "--seconds", "2", "a", "b"},
        {"record", "--minutes", "2", "out"},
    };
    for (const auto& args : cases) {
        const CliResult result = RunCli(args);
        EXPECT_EQ(result.code, 2) << testing::PrintToString(args);
        EXPECT_FALSE(result.err.empty());
    }
    EXPECT_EQ(
        RunCli({"record", "out"}).err,
        "kelvo-davod-cli record: --seconds is required\nTry 'kelvo-davod-cli record --help'.\n");
    EXPECT_EQ(RunCli({"record", "--help"}).code, 0);
}

}  // namespace
}  // namespace kd::cli
