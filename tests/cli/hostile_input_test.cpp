// The installed tool driven with the mistakes and accidents of real use:
// names that are not UTF-8, an output that is its own input, a missing
// register, a full disk, damaged files, folders where files belong and
// Ctrl-C in the middle of a run. The tool runs as its own process, so that
// standard output can be /dev/full and a signal can reach it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "history/history_files.h"
#include "support/temp_dir.h"

namespace kd::cli {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// The outcome of one run of the tool as a separate process. out stays empty when standard output
// went to a named file.
struct ToolRun {
    int code = -1;  // the exit status, or 128 + the signal that ended it
    std::string out;
    std::string err;
};

// The tests fill this positionally as {args, unit, stdoutTo, signal, signalAfterOutput}, so the
// field order matters.
struct Launch {
    std::vector<std::string> args;
    std::string unit;                // KELVO_DAVOD_UNIT, or none
    std::string stdoutTo;            // a file for standard output, e.g. /dev/full
    int signal = 0;                  // sent once the tool catches it
    bool signalAfterOutput = false;  // and only once it has printed something
};

// Reads the hexadecimal SigCgt mask of caught signals from /proc, where signal n is bit n-1. For
// example, SIGINT (2) is bit 1, so a mask of 0x2 gives true. substr(7) skips "SigCgt:". Returns
// false when the line or the process is gone.
bool CatchesSignal(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigCgt:", 0) == 0) {
            return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
        }
    }
    return false;
}

// Forks. The child wires standard input to /dev/null and output and errors to files, then sets or
// clears the unit variable and execs KD_CLI_PATH, exiting 127 if exec fails. The parent may signal
// it, then reaps it and reads the files.
ToolRun RunTool(const Launch& launch, const TempDir& dir) {
    // The default files ".out" and ".err" sit in the test folder, and Snapshot skips exactly these
    // two names, so they never count as changed files.
    const std::string outFile = launch.stdoutTo.empty() ? dir.File(".out") : launch.stdoutTo;
    const std::string errFile = dir.File(".err");
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int in = ::open("/dev/null", O_RDONLY);
        // O_TRUNC matters because signalAfterOutput waits for outFile to become non-empty. Bytes
        // left by an earlier run would set off the signal too soon.
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        // Clearing the variable keeps a unit from the test runner's own environment from choosing
        // the device.
        if (launch.unit.empty()) {
            ::unsetenv("KELVO_DAVOD_UNIT");
        } else {
            ::setenv("KELVO_DAVOD_UNIT", launch.unit.c_str(), 1);
        }
        std::vector<char*> argv{const_cast<char*>(KD_CLI_PATH)};
        for (const std::string& arg : launch.args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        // execv needs the argument array to end with a null pointer.
        argv.push_back(nullptr);
        ::execv(KD_CLI_PATH, argv.data());
        ::_exit(127);
    }
    // A signal sent before the tool installs its handler would end it by the default action,
    // leaving nothing to check. After 60 seconds the signal is sent anyway.
    if (launch.signal != 0) {
        // Until the tool is ready for the signal (and has shown a first row).
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < giveUp &&
               !(CatchesSignal(pid, launch.signal) &&
                 (!launch.signalAfterOutput || !test::ReadBytes(outFile).empty()))) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::kill(pid, launch.signal);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ToolRun run;
    // For example, a tool killed by SIGINT (2) yields 128 + 2 = 130, the value the record check
    // expects.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // When output went to a named file such as /dev/full, it is not read back.
    run.out = launch.stdoutTo.empty() ? test::ReadBytes(outFile) : "";
    run.err = test::ReadBytes(errFile);
    return run;
}

// Every file below root with its bytes: what must neither change nor go.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    // Keyed by full path. A file that appears, changes or disappears between two snapshots makes
    // the maps differ. is_regular_file follows links, so link.gate is held with run.gate's bytes.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name != ".out" && name != ".err") {
            files[entry.path().string()] = test::ReadBytes(entry.path().string());
        }
    }
    return files;
}

// Each test gets a fresh folder holding a valid run, damaged copies, a directory, a link and a
// register with non-UTF-8 names.
class HostileInput : public testing::Test {
  protected:
    void SetUp() override {
        fs::copy_file(KD_SAMPLES_DIR "/sprint-40m.gate", File("run.gate"));
        const std::string run = test::ReadBytes(File("run.gate"));
        // cut.gate keeps the first half of run.gate's bytes, a truncated file.
        test::WriteBytes(File("cut.gate"), run.substr(0, run.size() / 2));
        // A fixed seed gives the same noise on every run, so a failure can be reproduced.
        std::mt19937 random(24);
        std::string noise(4096, '\0');
        for (char& byte : noise) {
            byte = static_cast<char>(random());
        }
        test::WriteBytes(File("noise.gate"), noise);
        test::WriteBytes(File("noise.stream"), noise);
        test::WriteBytes(File("noise.csv"), noise);
        // Zero bytes used as the replayed stream in the record signal check.
        test::WriteBytes(File("stream.raw"), std::string(3000, '\0'));
        fs::create_directory(File("folder.gate"));
        // A link to run.gate, so writing to it would overwrite the input.
        fs::create_symlink(File("run.gate"), File("link.gate"));
        // A register whose subject folder and files are named in Latin-1.
        const fs::path subject = test::AddSubject(dir_.path() / "DATA", "Novak Jan");
        const fs::path latin1 = subject.parent_path() / "Nov\xE1k";
        // The subject is created under an ordinary name and only then renamed, so the register
        // itself is built normally.
        fs::rename(subject, latin1);
        test::WriteRun(latin1 /
                           "r\xFD"
                           "chl\xE1.gate",
                       kMicrophoneStart, test::LocalStart(2024, 5, 2), {1000, 900, 800},
                       {10, 10, 10});
        // A damaged run next to a good one. The history cases still expect success with it
        // present.
        test::WriteBytes((latin1 / "zni\xE8\x65n\xE1.gate").string(), noise);
        subjectFolder_ = latin1.string();
    }

    std::string File(const std::string& name) const { return dir_.File(name); }

    TempDir dir_;
    std::string subjectFolder_;
};

// For each case: no exit above 3, a message naming the path on failure, and no file under the
// folder touched.
TEST_F(HostileInput, NoCommandAbortsLosesAFileOrLeavesItUnnamed) {
    struct Case {
        std::vector<std::string> args;
        std::string named;  // what the message must name, empty for success
        std::string stdoutTo = {};
        std::string unit = {};
    };
    // A folder that does not exist, so no path under it can be created.
    const std::string missing = File("missing");
    const std::vector<Case> cases{
        {{"report", File("missing.gate")}, File("missing.gate")},
        {{"report", File("cut.gate")}, File("cut.gate")},
        {{"report", File("noise.gate")}, File("noise.gate")},
        {{"report", File("folder.gate")}, File("folder.gate")},
        {{"report", File("\xFF\xFE.gate")}, File("\xFF\xFE.gate")},
        {{"profile", File("noise.gate")}, File("noise.gate")},
        {{"csv", File("run.gate"), File("run.gate")}, File("run.gate")},
        {{"export", File("run.gate"), File("link.gate")}, File("link.gate")},
        {{"csv", File("link.gate"), File("./run.gate")}, File("./run.gate")},
        {{"csv", File("run.gate"), File("folder.gate")}, File("folder.gate")},
        {{"export", File("run.gate"), missing + "/out.xml"}, missing + "/out.xml"},
        {{"report", File("run.gate")}, "standard output", "/dev/full"},
        {{"csv", File("run.gate"), "-"}, "standard output", "/dev/full"},
        {{"--help"}, "standard output", "/dev/full"},
        {{"history", subjectFolder_, "--json"}, ""},
        {{"history", subjectFolder_}, ""},
        {{"history", File("run.gate")}, File("run.gate")},
        {{"ranking", "--distance", "10", "--root", File("DATA"), "--json"}, ""},
        {{"ranking", "--distance", "10", "--root", missing}, missing},
        {{"register", "list", "--root", File("DATA"), "--json"}, ""},
        {{"register", "list", "--root", missing, "--json"}, missing},
        {{"register", "import", File("noise.csv"), "--root", File("DATA")}, File("noise.csv")},
        {{"register", "import", File("folder.gate"), "--root", File("DATA")}, File("folder.gate")},
        {{"decode", "--mode", "0", File("noise.stream")}, ""},
        {{"decode", "--mode", "0", File("folder.gate")}, File("folder.gate")},
        {{"record", "--seconds", "1", File("folder.gate")}, File("folder.gate"), "", "simulator"},
        {{"record", "--seconds", "1", missing + "/out.raw"}, missing + "/out.raw", "", "simulator"},
        {{"measure", "--test", "split", "--distances", "10", "--save", File("folder.gate")},
         File("folder.gate"),
         "",
         "simulator"},
        {{"measure", "--test", "players", "--protocol", File("noise.gate")},
         File("noise.gate"),
         "",
         "simulator"},
#ifdef KD_HAVE_PDF
        {{"pdf", File("run.gate"), File("link.gate")}, File("link.gate")},
        {{"pdf", File("noise.gate"), File("out.pdf")}, File("noise.gate")},
#endif
    };
    // One snapshot, taken after SetUp, serves every case, so a file left behind by one case also
    // fails all later cases.
    const auto before = Snapshot(dir_.path());
    for (const Case& c : cases) {
        const ToolRun run = RunTool({c.args, c.unit, c.stdoutTo}, dir_);
        const std::string label = testing::PrintToString(c.args);
        // A limit of 3 rules out death by a signal (128 + n) and the failed-exec 127.
        EXPECT_LE(run.code, 3) << label << "\n" << run.err;
        if (c.named.empty()) {
            EXPECT_EQ(run.code, 0) << label << "\n" << run.err;
            // Only output requested with a trailing --json is checked as JSON.
            if (c.args.back() == "--json") {
                EXPECT_TRUE(nlohmann::json::accept(run.out)) << label << "\n" << run.out;
            }
        } else {
            EXPECT_NE(run.code, 0) << label;
            EXPECT_NE(run.err.find(c.named), std::string::npos) << label << "\n" << run.err;
        }
        EXPECT_EQ(Snapshot(dir_.path()), before) << label;
    }
    // "-" as a csv output means standard output. It is relative to the working directory the child
    // inherits, and no file by that name may appear there.
    EXPECT_FALSE(fs::exists("-"));
}

// Ctrl-C and SIGTERM end a run as ESC does: what was measured or recorded is
// kept, and the tool exits as a process ended by that signal does.
TEST_F(HostileInput, ASignalMidRunKeepsWhatWasMeasured) {
    for (const int signal : {SIGINT, SIGTERM}) {
        // The signal number in the name keeps the two saved files apart.
        const std::string saved = File("run-" + std::to_string(signal) + ".gate");
        // signalAfterOutput is true, so the signal comes only after a first row, meaning something
        // was measured.
        const ToolRun run =
            RunTool({{"measure", "--test", "split", "--distances", "10,10,10,10", "--save", saved},
                     "simulator",
                     "",
                     signal,
                     true},
                    dir_);
        EXPECT_EQ(run.code, 128 + signal) << run.err;
        // The report is still printed after the signal.
        EXPECT_NE(run.out.find("\nreport\n"), std::string::npos) << run.out;
        EXPECT_TRUE(fs::exists(saved));
    }
    const std::string recorded = File("recorded.raw");
    // Replays a recording of zero bytes for up to 60 seconds and sends SIGINT once it is caught,
    // without waiting for output.
    const ToolRun record = RunTool(
        {{"record", "--seconds", "60", recorded}, "replay:" + File("stream.raw"), "", SIGINT},
        dir_);
    EXPECT_EQ(record.code, 130) << record.err;
    EXPECT_TRUE(fs::exists(recorded));
}

}  // namespace
}  // namespace kd::cli
