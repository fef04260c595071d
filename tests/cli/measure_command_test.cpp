#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/prompts.h"
#include "datafiles/protocol_file.h"
#include "support/cli_runner.h"
#include "support/status_stream.h"
#include "support/temp_dir.h"

namespace kd::cli {
namespace {

using test::CliResult;
using test::RunCli;

class MeasureCommand : public testing::Test {
  protected:
    static void UseUnit(const std::string& setting) {
        ::setenv("KELVO_DAVOD_UNIT", setting.c_str(), 1);
    }
    void TearDown() override { ::unsetenv("KELVO_DAVOD_UNIT"); }

    // A microphone start, then events the given ticks apart, then idle bytes.
    std::string Recording(std::vector<int> splits) {
        test::StatusStream stream;
        stream.Repeat(0x00, 100).Then(0x10);
        for (const int ticks : splits) {
            stream.EventAfter(ticks);
        }
        stream.Repeat(0x00, 100);
        const std::string path = dir_.File("run.stream");
        test::WriteBytes(path, {stream.Bytes().begin(), stream.Bytes().end()});
        return path;
    }
    std::string Protocol(int players) {
        struct Quiet : Prompts {
            void ShowMessage(const std::string&, MessageIcon) override {}
            bool AskYesNo(const std::string&) override { return false; }
        } prompts;
        kd::Protocol protocol;
        protocol.protocolName = "Team";
        protocol.protocolDistance = 20.0f;
        protocol.playerCount = players;
        for (int p = 0; p < players; ++p) {
            protocol.playerNames[static_cast<size_t>(p)] = "Player " + std::to_string(p + 1);
        }
        const std::string path = dir_.File("team.zoradoru");
        EXPECT_TRUE(WriteProtocolFile(path, protocol, prompts));
        return path;
    }

    test::TempDir dir_;
};

TEST_F(MeasureCommand, RefusedValuesExitWithTheDialogsMessage) {
    UseUnit("simulator");
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const std::vector<Case> cases{
        {{"--test", "shuttle", "--segments", "51", "--length", "10"},
         "Please enter an integer between 1 and 50.\n"},
        {{"--test", "shuttle", "--segments", "5", "--length", "0"},
         "Please enter a number between 0.1 and 100.\n"},
        {{"--test", "split", "--distances", "20,x"}, "Please enter a number.\n"},
        {{"--test", "split", "--start", "photocell", "--distances", "0,0.05"},
         "Please enter a number between 0.1 and 100.\n"},
        {{"--test", "special", "--name", std::string(66, 'a'), "--distance-i", "5", "--distance-ii",
          "10"},
         "Please enter no more than 65 characters.\n"},
        {{"--test", "special", "--distance-i", "51", "--distance-ii", "10"},
         "Please enter a number between 0.1 and 50.\n"},
        // A field a first start leaves empty is asked for by its option.
        {{"--test", "split"},
         "kelvo-davod-cli measure: --distances is required\nTry 'kelvo-davod-cli measure "
         "--help'.\n"},
        {{"--test", "players"},
         "kelvo-davod-cli measure: --protocol is required\nTry 'kelvo-davod-cli measure "
         "--help'.\n"},
        {{"--test", "special", "--distance-i", "5"},
         "kelvo-davod-cli measure: --distance-ii is required\nTry 'kelvo-davod-cli measure "
         "--help'.\n"},
        {{"--test", "split", "--distances", "20", "--refractory", "10001"},
         "Please enter an integer between 0 and 10000.\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"measure"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult result = RunCli(args);
        EXPECT_EQ(result.code, 2) << c.args[1];
        EXPECT_EQ(result.err, c.err) << c.args[1];
        EXPECT_EQ(result.out, "");
    }
    EXPECT_EQ(RunCli({"measure", "--test", "sprint"}).code, 2);
}

TEST_F(MeasureCommand, WithoutAUnitReportsErrorInCommunication) {
    UseUnit("ftdi");
    const CliResult result = RunCli({"measure", "--test", "split", "--distances", "20"});
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.err, "Error in communication\n");
    EXPECT_EQ(result.out, "");
}

TEST_F(MeasureCommand, ReplayGivesExactlyWhatTheDecoderMakesOfTheRecording) {
    UseUnit("replay:" + Recording({500, 400, 300}));
    const std::string save = dir_.File("run.gate");
    const CliResult result = RunCli({"measure", "--test", "split", "--start", "microphone",
                                     "--distances", "5,4,3", "--save", save});
    ASSERT_EQ(result.code, 0) << result.err;
    const std::string rows =
        "Start         - Photocell I   \t  5.0\t   0.494\t   10.12\t     5.0\t   0.494\t   10.12\n"
        "Photocell I   - Photocell II  \t  4.0\t   0.400\t   10.00\t     9.0\t   0.894\t   10.07\n"
        "Photocell II  - Photocell III \t  3.0\t   0.300\t   10.00\t    12.0\t   1.194\t   10.05\n";
    EXPECT_EQ(result.out, rows + "END of TEST\nreport\n" + rows);
    EXPECT_TRUE(std::filesystem::exists(save));
}

TEST_F(MeasureCommand, ReplayThatEndsEarlyIsAnIncompleteRun) {
    UseUnit("replay:" + Recording({500}));
    const CliResult result =
        RunCli({"measure", "--test", "split", "--distances", "5,4,3", "--refractory", "100"});
    EXPECT_EQ(result.code, 3) << result.err;
    EXPECT_NE(result.out.find("End of TEST - ESC or ERROR in communication\nEND of TEST\nreport\n"),
              std::string::npos)
        << result.out;
}

// Each kind of test runs to its end on the built-in simulator, in its own test
// so that the four real-time runs go side by side.
struct SimulatedKind {
    const char* name;
    std::vector<std::string> args;
};

class MeasureCommandOnTheSimulator : public MeasureCommand,
                                     public testing::WithParamInterface<SimulatedKind> {};

TEST_P(MeasureCommandOnTheSimulator, CompletesTheTest) {
    UseUnit("simulator");
    std::vector<std::string> args{"measure"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const bool players = args[2] == "players";
    const bool special = args[2] == "special";
    if (players) {
        args.insert(args.end(), {"--protocol", Protocol(1)});
    }
    const std::string saved = dir_.File("special.gate3");
    if (special) {
        args.insert(args.end(), {"--save", saved});
    }
    const CliResult result = RunCli(args);
    EXPECT_EQ(result.code, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("\nreport\n"), std::string::npos);
    EXPECT_EQ(std::filesystem::exists(saved), special);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, MeasureCommandOnTheSimulator,
    testing::Values(
        SimulatedKind{"Split", {"--test", "split", "--start", "photocell", "--distances", "0,5"}},
        SimulatedKind{"Shuttle", {"--test", "shuttle", "--segments", "1", "--length", "5"}},
        SimulatedKind{"Players", {"--test", "players"}},
        SimulatedKind{"Special",
                      {"--test", "special", "--shuttles", "1", "--name", "Ann", "--distance-i", "1",
                       "--distance-ii", "1"}}),
    [](const testing::TestParamInfo<SimulatedKind>& info) { return info.param.name; });

}  // namespace
}  // namespace kd::cli
