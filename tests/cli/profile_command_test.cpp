/*
 * Checks the "profile" command, which fits a sprint profile (MSS, TAU, MAC, PMAX, RSE and per-gate
 * residuals) to the gate times of a standard data file. When a body mass is known, the command
 * adds a force-velocity profile. Output is compared as text, including the exact README output for
 * the bundled sample, and as JSON. Mass and height come from the file unless --mass and --height
 * override them, and a file saved through FileCommands for a subject chosen in the register
 * carries that subject's body. Runs that cannot be profiled exit 1 with a reason, and bad options
 * exit 2.
 */
#include <gtest/gtest.h>

#include "app/file_commands.h"
#include "app/subject_info_command.h"
#include "datafiles/special_shuttle_data_file.h"
#include "datafiles/standard_data_file.h"
#include "support/cli_runner.h"
#include "support/recording_register.h"
#include "support/scripted_file_dialogs.h"
#include "support/scripted_prompts.h"
#include "support/temp_dir.h"

namespace kd::cli {
namespace {

using test::RunCli;
using test::TempDir;

// KD_SAMPLES_DIR comes from the build; the expected output below shows this sample holds 6 gates
// up to 40 m.
const std::string kSample = std::string(KD_SAMPLES_DIR) + "/sprint-40m.gate";

// Builds a standard file with one 10 m segment per tick value and a 170 cm subject; ticks may hold
// no more entries than segmentTicks. A weight of 0 is how these tests leave the body mass unknown.
std::string SprintFile(int32_t testKind, std::vector<int32_t> ticks, int32_t weight = 60) {
    StandardData data;
    data.subject.subjectWeight = weight;
    data.subject.subjectHeight = 170;
    data.timeCount = static_cast<int32_t>(ticks.size());
    std::copy(ticks.begin(), ticks.end(), data.segmentTicks.begin());
    std::fill_n(data.segmentDistance.begin(), ticks.size(), 10.0f);
    data.testKind = testKind;
    return EncodeStandardData(data);
}

// The example of the README, whose output must stay what the README shows.
TEST(ProfileCommand, PrintsTheSampleAsTheReadmeShowsIt) {
    const auto result = RunCli({"profile", kSample});
    ASSERT_EQ(result.code, 0) << result.err;
    // The figures agree with each other: 8.865 / 0.944 ≈ 9.39 for MAC, 8.865 × 9.39 / 4 ≈ 20.81
    // for PMAX, and each residual is time minus model, e.g. 1.210 − 1.260 = −0.050. Likewise 557.8
    // N / 60 kg = 9.30 N/kg and 557.8 × 9.163 / 4 ≈ 1277.8 W.
    EXPECT_EQ(result.out,
              "Sprint profile of 6 gates, time correction 0.000 s\n"
              "  MSS      8.865 m/s\n"
              "  TAU      0.944 s\n"
              "  MAC       9.39 m/s²\n"
              "  PMAX     20.81 W/kg\n"
              "  RSE      0.031 s\n"
              "\n"
              "  distance (m)  time (s)  model (s)  residual (s)\n"
              "           5.0     1.210      1.260        -0.050\n"
              "          10.0     1.952      1.953        -0.001\n"
              "          15.0     2.592      2.575         0.017\n"
              "          20.0     3.190      3.167         0.023\n"
              "          30.0     4.330      4.319         0.011\n"
              "          40.0     5.435      5.454        -0.019\n"
              "\n"
              "Force-velocity profile, body mass 60.0 kg, height 170.0 cm\n"
              "  F0           557.8 N\n"
              "  F0 rel        9.30 N/kg\n"
              "  V0           9.163 m/s\n"
              "  Pmax        1277.8 W\n"
              "  Pmax rel     21.30 W/kg\n"
              "  FV slope    -1.015 N·s/(kg·m)\n"
              "  RFmax        0.573\n"
              "  Drf         -0.090 s/m\n");
    EXPECT_TRUE(result.err.empty());
}

TEST(ProfileCommand, JsonHoldsTheForcePartOnlyWhenTheBodyIsKnown) {
    const auto full = RunCli({"profile", kSample, "--json", "--mass", "80", "--height=180"});
    ASSERT_EQ(full.code, 0) << full.err;
    // rfind at position 0 tests a prefix: MSS must be the first key and begin 8.86.
    EXPECT_EQ(full.out.rfind("{\"MSS\":8.86", 0), 0u) << full.out;
    for (const char* key : {"\"TAU\":", "\"MAC\":", "\"PMAX\":", "\"RSE\":", "\"residuals\":[",
                            "\"F0\":", "\"F0_rel\":", "\"V0\":", "\"Pmax\":", "\"Pmax_rel\":",
                            "\"FV_slope\":", "\"RFmax\":", "\"Drf\":"}) {
        EXPECT_NE(full.out.find(key), std::string::npos) << key;
    }
    // The JSON object must close the output, followed by a single newline.
    EXPECT_EQ(full.out.substr(full.out.size() - 2), "}\n");
    // The heavier body of the options, not the file's 60 kg, carries the force.
    EXPECT_NE(full.out.find("\"F0\":7"), std::string::npos) << full.out;

    TempDir dir;
    // Weight 0 leaves the body unknown, so only the speed part can be computed.
    test::WriteBytes(dir.File("light.gate"), SprintFile(kMicrophoneStart, {1850, 1200, 1100}, 0));
    const auto speedOnly = RunCli({"profile", dir.File("light.gate"), "--json"});
    ASSERT_EQ(speedOnly.code, 0) << speedOnly.err;
    EXPECT_EQ(speedOnly.out.find("\"F0\""), std::string::npos);
    // In JSON mode the missing force part is reported on standard error, so standard output stays
    // JSON; in text mode the same sentence is part of standard output.
    EXPECT_EQ(speedOnly.err, "No force-velocity profile: the subject's weight is not known.\n");
    const auto text = RunCli({"profile", dir.File("light.gate")});
    EXPECT_NE(text.out.find("\nNo force-velocity profile: the subject's weight is not known.\n"),
              std::string::npos)
        << text.out;
}

TEST(ProfileCommand, AFileSavedForTheChosenSubjectCarriesTheBodyForTheForcePart) {
    TempDir dir;
    // The app state is built by hand as a finished run would leave it: four 10 m segments from a
    // microphone start, data present but not yet saved.
    auto state = std::make_unique<AppState>();
    state->subjectRegisterInUse = true;
    ResultsStore& store = state->store;
    store.testKind = kMicrophoneStart;
    store.startTime = 1'765'000'000;
    store.timeCount = 4;
    const int32_t ticks[] = {1900, 1200, 1100, 1000};
    for (int entry = 0; entry < 4; ++entry) {
        store.segmentTicks[entry] = ticks[entry];
        store.segmentDistance[entry] = 10.0f;
    }
    // Derives the running totals from the four segment times before the save.
    store.RecomputeElapsed(4);
    store.dataPresent = true;
    store.dataSaved = false;
    test::RecordingRegister subjects;
    subjects.valid = true;
    // Height 182 cm and weight 75 kg are the body the profile must later report from the saved
    // file.
    subjects.subject = {"Kral Peter", 1, "2004-05-10", 182, 75, "", "", ""};
    subjects.subjectFolder = dir.path().string();
    // Must run before Save, so that the run carries the chosen subject's details when it is
    // written.
    LabelNewRun(*state, subjects);
    test::ScriptedFileDialogs dialogs;
    // The save dialog answers a name without extension; the profile run below expects the saved
    // file as sprint.gate.
    dialogs.answers = {dir.File("sprint")};
    test::ScriptedPrompts prompts;
    // View and status requests do nothing here, because the test only looks at the saved file.
    struct NoView : ViewRequests {
        void ResetView() override {}
        void RepaintNow() override {}
    } view;
    struct NoStatus : StatusLine {
        void ShowStatus(const std::string&) override {}
    } status;
    ASSERT_TRUE(FileCommands(*state, subjects, dialogs, prompts, view, status).Save());

    const auto result = RunCli({"profile", dir.File("sprint.gate")});

    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_NE(result.out.find("\nForce-velocity profile, body mass 75.0 kg, height 182.0 cm\n"
                              "  F0  "),
              std::string::npos)
        << result.out;
    EXPECT_TRUE(result.err.empty()) << result.err;
}

TEST(ProfileCommand, FilesWithoutAProfileExitOneWithTheReason) {
    TempDir dir;
    // The first segment of 0 ticks fits a photocell start, which the message says is timed from
    // Photocell I.
    test::WriteBytes(dir.File("photocell.gate"),
                     SprintFile(kPhotocellStart, {0, 1200, 1100, 1050}));
    test::WriteBytes(dir.File("short.gate"), SprintFile(kStartBlockStart, {1850, 1200}));
    // Three equal 1000-tick splits; the expected outcome is that the fit does not converge.
    test::WriteBytes(dir.File("pace.gate"), SprintFile(kMicrophoneStart, {1000, 1000, 1000}));
    // A default special shuttle file is refused by its kind, since it is no sprint from a start
    // signal.
    test::WriteBytes(dir.File("shuttle.gate3"), EncodeSpecialShuttleData(SpecialShuttleData{}));
    struct Case {
        std::string file;
        std::string message;
    };
    for (const Case& c : {
             Case{"photocell.gate",
                  "No sprint profile: a photocell start times from Photocell I, not from the "
                  "start signal."},
             Case{"short.gate",
                  "No sprint profile: it needs at least 3 gates with a distance above 0, and "
                  "there are 2."},
             Case{"pace.gate", "No sprint profile: the fit did not converge."},
             Case{"shuttle.gate3",
                  "No sprint profile: a special shuttle is not a sprint from a start signal."},
             Case{"missing.gate", "Error opening file (No such file or directory)"},
         }) {
        const auto result = RunCli({"profile", dir.File(c.file)});
        EXPECT_EQ(result.code, 1) << c.file;
        // Every reason follows the command name and the path, and nothing at all goes to standard
        // output.
        EXPECT_EQ(result.err,
                  "kelvo-davod-cli profile: " + dir.File(c.file) + ": " + c.message + "\n");
        EXPECT_TRUE(result.out.empty()) << result.out;
    }
}

TEST(ProfileCommand, UsageErrorsExitTwo) {
    // Each set fails on its arguments alone: no file, an extension that is no data file, a mass of
    // 0 or 1e38, a height of 2500 cm, a time correction of 30 s, a word or NaN as a number, and a
    // value given to the --json flag.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"profile"},
             {"profile", "run.txt"},
             {"profile", kSample, "--mass", "0"},
             {"profile", kSample, "--mass", "1e38"},
             {"profile", kSample, "--height", "2500"},
             {"profile", kSample, "--time-correction", "30"},
             {"profile", kSample, "--height", "tall"},
             {"profile", kSample, "--time-correction", "nan"},
             {"profile", kSample, "--json=yes"},
         }) {
        const auto result = RunCli(args);
        EXPECT_EQ(result.code, 2) << testing::PrintToString(args);
        EXPECT_FALSE(result.err.empty());
    }
}

}  // namespace
}  // namespace kd::cli
