// The real program in a virtual X display: it opens its window, ends through
// File > Exit with its configuration written beside it, and keeps a run that
// it was killed over. Without a display it still answers --help and --version.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <utility>

#include "app/configuration_file.h"
#include "app/recovery_file.h"
#include "datafiles/byte_reader.h"
#include "datafiles/standard_data_file.h"
#include "register/folder_subject_register.h"
#include "session/session_file.h"
#include "session/testing_day_session.h"
#include "support/scripted_prompts.h"
#include "support/temp_dir.h"

namespace kd {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;

// True when the shell's command -v finds the tool; its output is discarded and only the exit
// status counts.
bool Installed(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

class RealWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        // GTEST_SKIP inside SetUp returns from it and the test body is not run, so without both
        // tools no program copy is made.
        for (const char* tool : {"xvfb-run", "xdotool"}) {
            if (!Installed(tool)) {
                GTEST_SKIP() << tool << " is not installed; scripts/install-deps.sh installs it";
            }
        }
        // A copy of the program, so that its folder and configuration are the test's own.
        fs::copy_file(KD_PROGRAM, program);
    }

    // The exit status of SCRIPT driving the program on the simulated unit.
    int Drive(const std::string& script) const {
        // xvfb-run -a picks a free display number; unsetting QT_QPA_PLATFORM lets Qt use the
        // virtual X display, and KELVO_DAVOD_UNIT selects the simulated unit. The script gets the
        // program copy's path as its one argument.
        const std::string command =
            "xvfb-run -a -s '-screen 0 1024x768x24' env -u QT_QPA_PLATFORM "
            "KELVO_DAVOD_UNIT=simulator '" +
            script + "' '" + program.string() + "'";
        const int status = std::system(command.c_str());
        // An end by signal gives -1, which never equals a script's exit code.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    TempDir dir;
    // Declared after dir, so the temporary folder exists when this path is built.
    fs::path program = dir.path() / "kelvo-davod";
};

TEST_F(RealWindowTest, OpensUnderXvfbAndWritesTheConfigurationWhenClosed) {
    EXPECT_EQ(Drive(KD_DRIVE_WINDOW), 0);

    // The configuration is read from beside the program copy, where the exit through File > Exit
    // wrote it.
    const std::string config = ReadBytes((dir.path() / "default.verured").string());
    ASSERT_EQ(config.size(), kConfigFileSize);
    EXPECT_EQ(config.substr(0, kConfigMagic.size()), kConfigMagic);
    // Reads the four bytes at offset 19 as one int32.
    EXPECT_EQ(ByteReader(std::string_view(config).substr(19, 4)).Int32(),
              200);  // a first start's refractory period
    EXPECT_TRUE(fs::is_directory(dir.path() / "DATA"));
}

TEST_F(RealWindowTest, ARunKilledOverItsEndOfTestMessageIsOfferedAtTheNextStart) {
    // The recovery file in the program's DATA folder must parse as standard data and still hold
    // the four times of the killed run.
    EXPECT_EQ(Drive(KD_KILL_AT_END_OF_TEST), 0);

    StandardData kept;
    ASSERT_EQ(
        ParseStandardData(
            ReadBytes(RecoveryPath((dir.path() / "DATA").string(), DataFileKind::kStandard)), kept),
        ReadOutcome::kOk);
    EXPECT_EQ(kept.timeCount, 4);
}

// The program's exit status and output, run without a display.
std::pair<int, std::string> RunWithoutDisplay(const std::string& argument) {
    // Both display variables and the Qt platform are unset so the program finds no display; stderr
    // is merged into the captured output.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" +
                                std::string(KD_PROGRAM) + "' " + argument + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {-1, "cannot run " + command};
    }
    std::string output;
    char buffer[4096];
    // Reads in 4096-byte chunks until fread returns 0 at the end of the output.
    for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, read);
    }
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(RealProgramTest, AnswersHelpAndVersionWithoutADisplayButNeedsOneForTheWindow) {
    const struct {
        const char* argument;
        int status;
        // [\s\S]* stands for any text including newlines, which "." does not match in std::regex,
        // and regex_match must cover the whole output.
        const char* output;  // a regular expression of the whole output
    } cases[] = {
        {"--help", 0, "Usage: kelvo-davod \\[FILE\\]\n[\\s\\S]*--version[\\s\\S]*"},
        {"-h", 0, "Usage: kelvo-davod [\\s\\S]*"},
        {"--version", 0, "kelvo-davod [0-9]+\\.[0-9]+\\.[0-9]+\n"},
        {"sprint.gate", 1, "kelvo-davod: no display to open a window on [\\s\\S]*"},
    };
    for (const auto& c : cases) {
        const auto [status, output] = RunWithoutDisplay(c.argument);
        EXPECT_EQ(status, c.status) << c.argument;
        EXPECT_TRUE(std::regex_match(output, std::regex(c.output))) << c.argument << ": " << output;
    }
}

// The register lies beside the program's folder, so the program gets one of its own.
class RealWindowTestingDayTest : public testing::Test {
  protected:
    // Cancels every register dialog, so opening the register and creating subjects ask nothing.
    class NoDialogs : public RegisterDialogs {
      public:
        std::optional<std::string> ChooseSubject(SubjectRegisterModel&) override {
            return std::nullopt;
        }
        LoadSource ChooseLoadSource(const std::string&) override { return LoadSource::kCancelled; }
    };

    TempDir dir;
    fs::path programFolder = dir.path() / "App";
    // App and DATA share a parent, where DeriveProgramFolders puts the register beside the program
    // folder.
    fs::path registerRoot = dir.path() / "DATA";
};

TEST_F(RealWindowTestingDayTest, AKillMidDayKeepsEveryFinishedRunAndOffersToResume) {
    // The skip is in the body because this fixture has no SetUp.
    for (const char* tool : {"xvfb-run", "xdotool"}) {
        if (!Installed(tool)) {
            GTEST_SKIP() << tool << " is not installed; scripts/install-deps.sh installs it";
        }
    }
    fs::create_directories(programFolder);
    const fs::path program = programFolder / "kelvo-davod";
    fs::copy_file(KD_PROGRAM, program);
    // A 30 m sprint of three 10 m gates, started by the microphone.
    Configuration config;
    config.refractoryTicks = 200;
    // Three 10 m splits make the 30 m sprint; the scenario file below feeds the simulated unit its
    // events.
    config.setup.splitDistance[0] = config.setup.splitDistance[1] = config.setup.splitDistance[2] =
        10.0f;
    test::WriteBytes((programFolder / "default.verured").string(), EncodeConfiguration(config));
    const fs::path scenario = dir.path() / "sprint.scenario";
    test::WriteBytes(scenario.string(),
                     "200 microphone 20\n1400 photocell 30\n2400 photocell 30\n"
                     "3400 photocell 30\n");
    NoDialogs dialogs;
    test::ScriptedPrompts prompts;
    FolderSubjectRegister athletes(dialogs, prompts);
    athletes.Open(registerRoot.string(), "ZIZIV");
    // Two subjects are created; first keeps the folder of the first, which is where the one saved
    // run must land.
    const std::string first = athletes.model().FolderOf(
        athletes.model().Create({"Adam Bell", 1, "2004-05-10", 0, 0, "", "", ""}).id);
    athletes.model().Create({"Beata Cerna", 0, "2005-02-01", 0, 0, "", "", ""});

    // Built like Drive, but the unit reads the scenario file and the script also gets the register
    // root.
    const std::string command =
        "xvfb-run -a -s '-screen 0 1024x768x24' env -u QT_QPA_PLATFORM "
        "KELVO_DAVOD_UNIT='simulator:" +
        scenario.string() + "' '" KD_KILL_DURING_TESTING_DAY "' '" + program.string() + "' '" +
        registerRoot.string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    int saved = 0;
    // Exactly one .gate file under the register: the first athlete's run was saved before the
    // kill, the second's was not.
    for (const auto& entry : fs::recursive_directory_iterator(registerRoot)) {
        saved += entry.path().extension() == ".gate" ? 1 : 0;
    }
    EXPECT_EQ(saved, 1);
    // The session kept in the program's DATA folder resumes at athlete index 1, while athlete 0's
    // attempt 0 points into the first subject's folder.
    SessionLoad kept = LoadSession(SessionFilePath((programFolder / "DATA").string()));
    ASSERT_TRUE(kept.session) << kept.error;
    ASSERT_TRUE(kept.session->Current());
    EXPECT_EQ(kept.session->Current()->athlete, 1);
    ASSERT_NE(KeptAttempt(kept.session->state().athletes[0], 0), nullptr);
    EXPECT_EQ(fs::path(KeptAttempt(kept.session->state().athletes[0], 0)->run.file).parent_path(),
              fs::path(first));
}

}  // namespace
}  // namespace kd
