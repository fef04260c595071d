/*
 * Runs start-up, settings keeping and exit against a temporary program folder, a scripted unit
 * behind a real DeviceLink, a recording register and scripted prompts. The tests check the
 * defaults, configuration errors, unit calls, folders and command-line handling that result.
 * Further tests check how the window's arguments become a help or version request, a file to open
 * or the old command line. One AppState persists across StartUp calls within a test, so a later
 * call sees what the earlier one left in settings.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/configuration_file.h"
#include "datafiles/file_messages.h"
#include "datafiles/protocol_file.h"
#include "link/device_link.h"
#include "link/timing_decoder.h"
#include "protocol/remembered_protocol.h"
#include "support/recording_register.h"
#include "support/scripted_prompts.h"
#include "support/scripted_unit.h"
#include "support/temp_dir.h"

namespace kd {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::RecordingRegister;
using test::ScriptedPrompts;
using test::ScriptedUnit;
using test::TempDir;
using test::UnitScript;
using test::WriteBytes;

// Encodes a default Configuration with the given sensitivity and a refractory period of 300 ticks.
std::string ConfigurationWithSensitivity(int32_t sensitivity) {
    Configuration config;
    config.sensitivity = sensitivity;
    config.refractoryTicks = 300;
    return EncodeConfiguration(config);
}

class StartUpTest : public testing::Test {
  protected:
    // The App folder exists, so DeriveProgramFolders keeps it as the program folder; the empty
    // per-user folder is never chosen.
    StartUpTest() {
        fs::create_directory(dir.path() / "App");
        app->folders = DeriveProgramFolders((dir.path() / "App").string(), "");
    }

    void StartUp(const std::string& commandLine = "") {
        RunStartUp(*app, link, subjects, prompts, commandLine);
    }

    TempDir dir;
    std::unique_ptr<AppState> app = std::make_unique<AppState>();
    std::shared_ptr<UnitScript> unit = std::make_shared<UnitScript>();
    // decoder takes app->store and link takes decoder, so these members depend on being declared
    // after app and decoder; reordering them would bind to objects not yet built.
    TimingDecoder decoder{app->store};
    DeviceLink link{decoder, ScriptedUnit::Factory(unit)};
    RecordingRegister subjects;
    ScriptedPrompts prompts;
};

TEST_F(StartUpTest, FirstStartSetsTheDefaultsCreatesTheDataFolderAndExitWritesTheFile) {
    StartUp();

    // With no configuration file these first-start defaults apply without a prompt, and the file
    // is written only at exit.
    EXPECT_EQ(app->store.sensitivity, 0);
    EXPECT_EQ(app->store.refractoryTicks, 200);
    EXPECT_EQ(app->store.setup.shuttleSegments, 5);
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_TRUE(fs::is_directory(app->folders.dataFolder));
    EXPECT_EQ(app->folders.dataFolder, (dir.path() / "App" / "DATA").string());
    EXPECT_FALSE(fs::exists(app->folders.configPath));

    ASSERT_TRUE(RunExit(*app, prompts));
    EXPECT_EQ(ReadBytes(app->folders.configPath).size(), kConfigFileSize);
    EXPECT_EQ(fs::path(app->folders.configPath).filename(), "default.verured");
}

TEST_F(StartUpTest, ChangedSettingsReachTheDiskAfterTheCommandThatChangedThem) {
    StartUp();
    app->settings = std::make_shared<MemorySettings>();

    // A first start writes its defaults at the first command.
    KeepChangedSettings(*app, subjects, prompts);
    ASSERT_TRUE(fs::exists(app->folders.configPath));
    // Removing the file shows whether the next call writes again.
    fs::remove(app->folders.configPath);
    KeepChangedSettings(*app, subjects, prompts);
    EXPECT_FALSE(fs::exists(app->folders.configPath)) << "unchanged settings are not written again";

    // Changing a split distance and selecting a subject makes the next call write the file and
    // store the subject's folder in settings.
    app->store.setup.splitDistance[0] = 30.0f;
    subjects.valid = true;
    subjects.subjectFolder = "/register/Ann";
    KeepChangedSettings(*app, subjects, prompts);

    Configuration written;
    ASSERT_EQ(ParseConfiguration(ReadBytes(app->folders.configPath), written), ReadOutcome::kOk);
    EXPECT_EQ(written.setup.splitDistance[0], 30.0f);
    EXPECT_EQ(app->settings->Value(kSelectedSubjectKey), "/register/Ann");
    EXPECT_TRUE(prompts.shown.empty());
}

// PrintTo names the case in failure output instead of printing its bytes.
struct BadConfiguration {
    const char* name;
    std::string bytes;
    const char* message;
    friend void PrintTo(const BadConfiguration& value, std::ostream* out) { *out << value.name; }
};

class BadConfigurationTest : public StartUpTest,
                             public testing::WithParamInterface<BadConfiguration> {};

TEST_P(BadConfigurationTest, IsReportedAndLeavesTheBuiltInValues) {
    WriteBytes(app->folders.configPath, GetParam().bytes);
    StartUp();

    EXPECT_EQ(prompts.shown, std::vector<std::string>{GetParam().message});
    // The built-in values 10, 1000 and 0 differ from the first-start defaults 0, 200 and 5, so
    // they show that neither the file's contents nor the first-start defaults were applied.
    EXPECT_EQ(app->store.sensitivity, 10);
    EXPECT_EQ(app->store.refractoryTicks, 1000);
    EXPECT_EQ(app->store.setup.shuttleSegments, 0);
    // Start-up goes on: the unit still gets the level.
    EXPECT_EQ(unit->Calls(),
              (std::vector<std::string>{"open Vivedozoro", "bitmode 250 32", "close"}));
}

// Overwrites the last byte of the magic; bytes must be at least as long as the magic.
std::string WithLastMagicByte(std::string bytes, char last) {
    bytes[kConfigMagic.size() - 1] = last;
    return bytes;
}

// OnlyTheMagic ends right after the magic and reports reading past the end; ForeignMagic is a full
// file whose magic differs in its last byte and reports incompatible data.
INSTANTIATE_TEST_SUITE_P(
    StartUp, BadConfigurationTest,
    testing::Values(BadConfiguration{"OnlyTheMagic", std::string(kConfigMagic),
                                     "An attempt was made to access default.verured past its end."},
                    BadConfiguration{"ForeignMagic",
                                     WithLastMagicByte(ConfigurationWithSensitivity(3), '2'),
                                     kIncompatibleData}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUpTest, SendsTheStoredSensitivityThroughASetupAccess) {
    WriteBytes(app->folders.configPath, ConfigurationWithSensitivity(7));
    StartUp();

    EXPECT_EQ(app->store.sensitivity, 7);
    // Sensitivity 7 gives 247 where the built-in 10 gives 250; the link opens, sends the level,
    // closes and is not busy afterwards.
    EXPECT_EQ(unit->Calls(),
              (std::vector<std::string>{"open Vivedozoro", "bitmode 247 32", "close"}));
    EXPECT_FALSE(link.LinkBusy());
}

TEST_F(StartUpTest, GoesOnWithoutAUnit) {
    // With no unit only the open is attempted, yet start-up still keeps the command line and
    // creates the data folder.
    unit->present = false;
    StartUp("runner");

    EXPECT_EQ(unit->Calls(), std::vector<std::string>{"open Vivedozoro"});
    EXPECT_FALSE(link.LinkBusy());
    EXPECT_EQ(app->commandLineFileName, "runner");
    EXPECT_TRUE(fs::is_directory(app->folders.dataFolder));
}

struct CommandLineCase {
    const char* name;
    const char* commandLine;
    bool registerInUse;
    const char* subjectFolder;  // empty: no subject chosen by folder
    const char* fileName;
    friend void PrintTo(const CommandLineCase& value, std::ostream* out) { *out << value.name; }
};

class CommandLineTest : public StartUpTest, public testing::WithParamInterface<CommandLineCase> {};

TEST_P(CommandLineTest, ChoosesTheSubjectFolderAndTheProposedFileName) {
    const CommandLineCase& line = GetParam();
    app->subjectRegisterInUse = line.registerInUse;
    StartUp(line.commandLine);

    std::vector<std::string> expected;
    if (line.registerInUse) {
        // Open gets the register root, DATA beside the App folder, and "ZIZIV".
        expected.push_back("Open " + (dir.path() / "DATA").string() + " ZIZIV");
    }
    if (*line.subjectFolder != '\0') {
        expected.push_back("SelectByDataFolder " +
                           (dir.path() / "DATA" / line.subjectFolder).string());
    }
    EXPECT_EQ(subjects.calls, expected);
    EXPECT_EQ(app->commandLineFileName, line.fileName);
}

// With the register in use, a line of three words takes the first as the subject folder under the
// register root and the rest as the file name; one word is only a file name. Without the register
// the line gives neither.
INSTANTIATE_TEST_SUITE_P(
    StartUp, CommandLineTest,
    testing::Values(CommandLineCase{"Empty", "", true, "", ""},
                    CommandLineCase{"OneWord", "sprint.gate", true, "", "sprint.gate"},
                    CommandLineCase{"ThreeWords", "first second third", true, "first",
                                    "second third"},
                    CommandLineCase{"RegisterNotInUse", "first second", false, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowArgumentsTest, HelpAndVersionComeFirst) {
    using Arguments = std::vector<std::string>;
    const struct {
        Arguments arguments;
        WindowRequest request;
    } cases[] = {
        {{}, WindowRequest::kStart},
        {{"--help"}, WindowRequest::kHelp},
        {{"-h"}, WindowRequest::kHelp},
        {{"--version"}, WindowRequest::kVersion},
        {{"--help", "sprint.gate"}, WindowRequest::kHelp},
        {{"Doe_Jane", "--help"}, WindowRequest::kStart},  // a proposed name, as ever
        {{"sprint.gate"}, WindowRequest::kStart},
    };
    for (const auto& c : cases) {
        // Help and version count only as the first argument; after a proposed name "--help" is
        // part of that name.
        EXPECT_EQ(WindowRequestOf(c.arguments), c.request) << testing::PrintToString(c.arguments);
    }
}

TEST(WindowArgumentsTest, OpensASingleExistingDataFileAndKeepsTheOldCommandLineOtherwise) {
    TempDir dir;
    // Only a single argument naming an existing regular file ending in .gate, .gate2 or .gate3 is
    // opened; anything else is joined with spaces into the command line, the name Save proposes.
    for (const char* name :
         {"run.gate", "team.gate2", "shuttle.gate3", "notes.txt", "with blank.gate"}) {
        WriteBytes(dir.File(name), "");
    }
    fs::create_directory(dir.path() / "folder.gate");
    const std::string run = dir.File("run.gate");
    const struct {
        std::vector<std::string> arguments;
        std::string commandLine;
        std::string fileToOpen;
    } cases[] = {
        {{run}, "", run},
        {{dir.File("team.gate2")}, "", dir.File("team.gate2")},
        {{dir.File("shuttle.gate3")}, "", dir.File("shuttle.gate3")},
        // One argument is one file, blanks and all.
        {{dir.File("with blank.gate")}, "", dir.File("with blank.gate")},
        // Not yet a file: the name Save proposes.
        {{dir.File("new.gate")}, dir.File("new.gate"), ""},
        {{dir.File("folder.gate")}, dir.File("folder.gate"), ""},
        {{dir.File("notes.txt")}, dir.File("notes.txt"), ""},
        {{"Doe_Jane", run}, "Doe_Jane " + run, ""},
        {{}, "", ""},
    };
    for (const auto& c : cases) {
        const StartArguments start = ReadStartArguments(c.arguments);
        EXPECT_EQ(start.commandLine, c.commandLine) << testing::PrintToString(c.arguments);
        EXPECT_EQ(start.fileToOpen, c.fileToOpen) << testing::PrintToString(c.arguments);
    }
}

TEST_F(StartUpTest, TheSelectedSubjectIsKeptAcrossARestartUnlessTheCommandLineNamesOne) {
    subjects.valid = true;
    subjects.subjectFolder = (dir.path() / "DATA" / "Novak Jan").string();
    // Stores the selected folder in settings; remembering an invalid selection further down clears
    // it.
    RememberSelectedSubject(*app, subjects);
    const std::string reselect = "SelectByDataFolder " + subjects.subjectFolder;

    StartUp();
    // A plain start re-selects the remembered folder as its last register call.
    EXPECT_EQ(subjects.calls.back(), reselect);

    subjects.calls.clear();
    // A subject named on the command line wins over the remembered one.
    StartUp("other sprint.gate");
    EXPECT_EQ(subjects.calls.back(),
              "SelectByDataFolder " + (dir.path() / "DATA" / "other").string());

    subjects.valid = false;
    RememberSelectedSubject(*app, subjects);
    subjects.calls.clear();
    StartUp();
    // Nothing is remembered any more, so Open is the only call.
    EXPECT_EQ(subjects.calls.size(), 1u);  // Open alone
}

TEST_F(StartUpTest, ReloadsTheProtocolFileLastLoadedOrSaved) {
    Protocol team;
    team.protocolName = "Team";
    team.protocolDistance = 30.0f;
    const std::string path = dir.File("team.zoradoru");
    ASSERT_TRUE(WriteProtocolFile(path, team, prompts));
    // settings is used before StartUp, so a fresh AppState already holds a settings object;
    // start-up reloads the file from it without a prompt and marks the player names valid.
    RememberProtocolFile(*app->settings, path);

    StartUp();

    EXPECT_EQ(app->currentProtocol.protocolName, "Team");
    EXPECT_TRUE(app->store.playerNamesValid);
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(StartUpTest, UsesThePerUserFolderWhenTheProgramFolderCannotBeWritten) {
    const fs::path perUser = dir.path() / "home" / "Kelvo_Davod" / "App";
    // The executable folder does not exist, so the per-user folder becomes the program folder;
    // start-up creates its DATA and exit writes the configuration there, while the missing folder
    // is never created.
    app->folders =
        DeriveProgramFolders((dir.path() / "missing" / "bin").string(), perUser.string());
    StartUp();
    ASSERT_TRUE(RunExit(*app, prompts));

    EXPECT_EQ(app->folders.programFolder, perUser.string());
    EXPECT_TRUE(fs::is_directory(perUser / "DATA"));
    EXPECT_EQ(ReadBytes((perUser / "default.verured").string()).size(), kConfigFileSize);
    EXPECT_EQ(app->folders.registerDataRoot, (perUser.parent_path() / "DATA").string());
    EXPECT_FALSE(fs::exists(dir.path() / "missing"));
}

TEST_F(StartUpTest, ExitReportsAConfigurationThatCannotBeWritten) {
    StartUp();
    // The path points into a folder that does not exist, so the write fails; RunExit returns false
    // after a single save-error prompt.
    app->folders.configPath = (dir.path() / "gone" / "default.verured").string();

    EXPECT_FALSE(RunExit(*app, prompts));
    EXPECT_EQ(prompts.shown, std::vector<std::string>{kSaveFileError});
}

}  // namespace
}  // namespace kd
