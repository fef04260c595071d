/*
 * Drives the measure command through RunCli, with the unit chosen by KELVO_DAVOD_UNIT: the
 * simulator, a replay of a byte stream built with StatusStream, or ftdi with no device present.
 * Fixture helpers write recordings, a player protocol and a subject register in a temporary
 * folder. The tests check refused arguments, communication failure, replayed output, finding an
 * athlete by typed name, and which files a complete or incomplete run leaves. UseUnit must run
 * before RunCli, and TearDown clears the variable again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/prompts.h"
#include "datafiles/protocol_file.h"
#include "datafiles/standard_data_file.h"
#include "register/subject_register_model.h"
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
    // setenv affects the whole test process, so without this a unit chosen by one test would carry
    // into the next.
    void TearDown() override { ::unsetenv("KELVO_DAVOD_UNIT"); }

    // A microphone start, then events the given ticks apart, then idle bytes.
    std::string Recording(std::vector<int> splits) {
        // Every call writes the same run.stream, so a later call replaces an earlier one. The
        // returned path is used after "replay:".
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
    // Writes a protocol with the given number of players, named "Player 1" onward. The quiet
    // prompts show nothing and answer no, so writing never waits on a dialog. A failed write fails
    // the test, but the path is still returned.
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

    // A register of these subjects under the test's folder: each one's folder
    // by its description.
    std::map<std::string, std::string> Register(const std::vector<SubjectRecord>& subjects) {
        SubjectRegisterModel model;
        model.Load(Root());
        std::map<std::string, std::string> folders;
        for (const SubjectRecord& subject : subjects) {
            const SubjectChange change = model.Create(subject);
            EXPECT_TRUE(change.ok()) << change.error;
            folders[SubjectDescription(subject)] = model.FolderOf(change.id);
        }
        return folders;
    }
    std::string Root() const { return dir_.File("register"); }

    test::TempDir dir_;
};

// The files directly in a folder, as the history reads them.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path().string());
        }
    }
    return files;
}

// A parse failure is recorded as a failed expectation, and the data is still returned, filled as
// far as parsing got.
StandardData ReadStandardData(const std::string& path) {
    StandardData data;
    EXPECT_EQ(ParseStandardData(test::ReadBytes(path), data), ReadOutcome::kOk) << path;
    return data;
}

SubjectRecord Athlete(std::string name, int32_t sex, std::string birthDate, int32_t height = 0,
                      int32_t weight = 0) {
    SubjectRecord subject;
    subject.name = std::move(name);
    subject.sex = sex;
    subject.birthDate = std::move(birthDate);
    subject.height = height;
    subject.weight = weight;
    return subject;
}

// Every refusal must exit 2 with exactly the dialog's or the parser's message and print nothing.
// The simulator unit ensures no refusal comes from a missing device.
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
        {{"--test", "players", "--protocol", "team.zoradoru", "--subject", "Novak Jan"},
         "kelvo-davod-cli measure: --subject does not go with --test players\nTry "
         "'kelvo-davod-cli measure --help'.\n"},
        {{"--test", "split", "--distances", "20", "--root", "/tmp"},
         "kelvo-davod-cli measure: --root goes with --subject\nTry 'kelvo-davod-cli measure "
         "--help'.\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"measure"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult result = RunCli(args);
        // c.args[1] is the test kind, which labels the failing case.
        EXPECT_EQ(result.code, 2) << c.args[1];
        EXPECT_EQ(result.err, c.err) << c.args[1];
        EXPECT_EQ(result.out, "");
    }
    // An unknown test kind also exits 2; its message is not checked.
    EXPECT_EQ(RunCli({"measure", "--test", "sprint"}).code, 2);
}

// With ftdi selected and no device, the command exits 1 and prints only the communication error.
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
    // The rows appear twice: once live as they are measured, then again after "report".
    EXPECT_EQ(result.out, rows + "END of TEST\nreport\n" + rows);
    EXPECT_TRUE(std::filesystem::exists(save));
}

TEST_F(MeasureCommand, ReplayThatEndsEarlyIsAnIncompleteRun) {
    // One event for three distances: the replay runs out first, and that ends the run like ESC,
    // with exit 3.
    UseUnit("replay:" + Recording({500}));
    const CliResult result =
        RunCli({"measure", "--test", "split", "--distances", "5,4,3", "--refractory", "100"});
    EXPECT_EQ(result.code, 3) << result.err;
    EXPECT_NE(result.out.find("End of TEST - ESC or ERROR in communication\nEND of TEST\nreport\n"),
              std::string::npos)
        << result.out;
}

// Two "Novák Eva" entries differ only by birth year, and the two Petr entries only by accents.
TEST_F(MeasureCommand, FindsTheAthleteByNameOrNameAndYearWithoutRegardToCaseOrAccents) {
    const auto folders =
        Register({Athlete("Novák Eva", 0, "2004-03-01"), Athlete("Novák Eva", 0, "2006-07-01"),
                  Athlete("Svoboda Jan", 1, ""), Athlete("Žofia Kráľová", 0, ""),
                  // Told apart by their accents alone.
                  Athlete("Novák Petr", 1, ""), Athlete("Novak Petr", 1, "")});
    const std::string tryHelp = "\nTry 'kelvo-davod-cli measure --help'.\n";
    struct Case {
        std::string typed;
        std::string athlete;  // whose folder takes the run; empty: none is found
        int code;
        std::string err;
    };
    // Case and leading space are ignored. Accents are ignored unless the exact spelling picks one,
    // so "Novak Petr" finds its own entry while "novak petr" matches both. A year in parentheses
    // picks one of two equal names.
    const std::vector<Case> cases{
        {"Svoboda Jan", "Svoboda Jan", 0, ""},
        {" SVOBODA jan", "Svoboda Jan", 0, ""},
        {"zofia KRALOVA", "Žofia Kráľová", 0, ""},
        {"Novák Eva (2006)", "Novák Eva (2006)", 0, ""},
        {"novak eva (2004)", "Novák Eva (2004)", 0, ""},
        {"Novak Petr", "Novak Petr", 0, ""},
        {"Novák Eva", "", 2,
         "kelvo-davod-cli measure: \"Novák Eva\" names 2 athletes; give one of them as listed:\n"
         "  Novák Eva (2004)\n  Novák Eva (2006)" +
             tryHelp},
        {"novak petr", "", 2,
         "kelvo-davod-cli measure: \"novak petr\" names 2 athletes; give one of them as listed:\n"
         "  Novak Petr\n  Novák Petr" +
             tryHelp},
        {"Svoboda", "", 1,
         "kelvo-davod-cli measure: no athlete \"Svoboda\" in the register " + Root() + "\n"},
    };
    // A short run, so that the athlete found shows in the file saved.
    UseUnit("replay:" + Recording({300}));
    // Svoboda Jan is found twice, so each checked run is removed to keep his folder at the
    // descriptor plus one run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const CliResult result = RunCli({"measure", "--test", "split", "--distances", "1",
                                         "--subject", c.typed, "--root", Root()});
        EXPECT_EQ(result.code, c.code) << result.err;
        if (c.athlete.empty()) {
            // Refused before the unit was opened: no run, no "Error in communication".
            EXPECT_EQ(result.err, c.err);
            EXPECT_EQ(result.out, "");
            continue;
        }
        const std::string folder = folders.at(c.athlete);
        const std::vector<std::string> files = FilesIn(folder);
        ASSERT_EQ(files.size(), 2u) << "the descriptor and the run";
        // The .gate file is picked by name because the listing order is not fixed.
        const std::string run = files[files[0].ends_with(".gate") ? 0 : 1];
        EXPECT_TRUE(result.out.ends_with("\nsaved " + run + "\n")) << result.out;
        EXPECT_EQ(ReadStandardData(run).subject.subjectName, c.athlete);
        std::filesystem::remove(run);
    }
    // A register root that does not exist exits 1, with the system's error text in the message.
    const CliResult missing = RunCli({"measure", "--test", "split", "--distances", "1", "--subject",
                                      "Svoboda Jan", "--root", dir_.File("none")});
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.err, "kelvo-davod-cli measure: " + dir_.File("none") +
                               ": the register folder does not exist (No such file or "
                               "directory)\n");
}

TEST_F(MeasureCommand, SavesACompleteRunInTheAthletesFolderWithTheAthletesData) {
    const auto folders = Register({Athlete("Kráľ Ján", 1, "2000-01-01", 181, 77)});
    const std::string folder = folders.at("Kráľ Ján (2000)");
    UseUnit("simulator");
    const CliResult result =
        RunCli({"measure", "--test", "split", "--start", "microphone", "--distances", "10,10",
                "--subject", "kral jan", "--root", Root()});
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // Seven characters skip "\nsaved ". Dropping one more takes off the trailing newline. For
    // example, "…\nsaved /r/a.gate\n" yields "/r/a.gate".
    const size_t saved = result.out.rfind("\nsaved ");
    ASSERT_NE(saved, std::string::npos) << result.out;
    const std::filesystem::path path = result.out.substr(saved + 7, result.out.size() - saved - 8);
    EXPECT_EQ(path.parent_path(), std::filesystem::path(folder));
    EXPECT_TRUE(path.filename().string().ends_with(" split.gate")) << path;
    const StandardData data = ReadStandardData(path.string());
    EXPECT_EQ(data.timeCount, 2);
    EXPECT_EQ(data.subject.subjectName, "Kráľ Ján (2000)");
    EXPECT_EQ(data.subject.subjectSex, 1);
    EXPECT_EQ(data.subject.subjectHeight, 181);
    EXPECT_EQ(data.subject.subjectWeight, 77);
    // Born on New Year's Day: as old on the day of the run as its year says.
    const std::time_t start = data.startTime;
    std::tm local{};
    ::localtime_r(&start, &local);
    EXPECT_EQ(data.subject.subjectAge, local.tm_year + 1900 - 2000);
}

// Without --save, an incomplete run (exit 3) is reported on stderr and left out of the athlete's
// folder. With --save it goes only to the named file, still carrying the athlete's data.
TEST_F(MeasureCommand, AnIncompleteRunGoesIntoTheAthletesFolderOnlyWithSave) {
    const auto folders = Register({Athlete("Svoboda Jan", 1, "", 180, 75)});
    const std::string folder = folders.at("Svoboda Jan");
    UseUnit("replay:" + Recording({500}));
    const std::vector<std::string> args{"measure", "--test",       "split",       "--distances",
                                        "5,4,3",   "--subject",    "Svoboda Jan", "--root",
                                        Root(),    "--refractory", "100"};
    const CliResult kept = RunCli(args);
    EXPECT_EQ(kept.code, 3);
    EXPECT_EQ(kept.out.find("saved"), std::string::npos) << kept.out;
    EXPECT_EQ(kept.err, "kelvo-davod-cli measure: the run was not complete and is not saved in " +
                            folder + " (--save FILE keeps it)\n");
    EXPECT_EQ(FilesIn(folder).size(), 1u) << "the descriptor alone";

    std::vector<std::string> withSave = args;
    const std::string save = dir_.File("early.gate");
    withSave.insert(withSave.end(), {"--save", save});
    const CliResult saved = RunCli(withSave);
    EXPECT_EQ(saved.code, 3);
    EXPECT_EQ(saved.err, "");
    EXPECT_EQ(ReadStandardData(save).subject.subjectHeight, 180);
    EXPECT_EQ(FilesIn(folder).size(), 1u);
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
    // args[0] is "measure" and args[1] is "--test", so args[2] is the kind.
    const bool players = args[2] == "players";
    const bool special = args[2] == "special";
    if (players) {
        args.insert(args.end(), {"--protocol", Protocol(1)});
    }
    // Only the special test is given --save, so the file must exist for it alone.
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
