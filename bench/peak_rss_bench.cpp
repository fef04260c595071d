// Peak resident memory of the programs: kelvo-davod-cli measuring a split
// test on a simulated unit, and the window started off screen.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct ChildRun {
    bool ok = false;
    long peakKib = 0;
};

// Runs program with args and extra environment; after `killAfter` (when set)
// ends it with SIGTERM. The peak comes from the kernel's accounting.
ChildRun Run(const std::vector<std::string>& args, const std::vector<std::string>& environment,
             std::chrono::milliseconds killAfter = std::chrono::milliseconds::zero()) {
    // Nothing buffered may be written twice, by the child too.
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        for (const std::string& variable : environment) {
            putenv(const_cast<char*>(variable.c_str()));
        }
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        std::vector<char*> argv;
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (killAfter.count() > 0) {
        std::this_thread::sleep_for(killAfter);
        kill(pid, SIGTERM);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) {
        return {};
    }
    const bool exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const bool ended = WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM;
    return {exited || (killAfter.count() > 0 && ended), usage.ru_maxrss};
}

}  // namespace

int main() {
    namespace fs = std::filesystem;
    const fs::path scratch = fs::temp_directory_path() / ("kd-rss-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    const fs::path scenario = scratch / "sprint.scenario";
    std::ofstream(scenario) << "300 microphone 20\n2150 photocell 30\n3350 photocell 30\n"
                               "4500 photocell 30\n";

    const ChildRun cli = Run({KD_CLI_PROGRAM, "measure", "--test", "split", "--start", "microphone",
                              "--distances", "20,10,10"},
                             {"KELVO_DAVOD_UNIT=simulator:" + scenario.string()});
    if (!cli.ok) {
        std::fprintf(stderr, "peak_rss_bench: the measure run failed\n");
        return 1;
    }
    std::printf("kelvo-davod-cli measure, split test: peak RSS %.1f MiB\n", cli.peakKib / 1024.0);

#ifdef KD_WINDOW_PROGRAM
    // A copy, so that the window's configuration file lands in the scratch folder.
    const fs::path window = scratch / "kelvo-davod";
    fs::copy_file(KD_WINDOW_PROGRAM, window);
    const ChildRun idle =
        Run({window.string()}, {"QT_QPA_PLATFORM=offscreen", "KELVO_DAVOD_UNIT=simulator"},
            std::chrono::milliseconds(1500));
    if (!idle.ok) {
        std::fprintf(stderr, "peak_rss_bench: the window did not start\n");
        return 1;
    }
    std::printf("kelvo-davod window, started off screen: peak RSS %.1f MiB\n",
                idle.peakKib / 1024.0);
#endif
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    return 0;
}
