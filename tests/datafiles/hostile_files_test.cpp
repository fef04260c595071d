// Every reader of the program is handed every other kind of file, and empty,
// cut-short and random files: each refuses with its message and changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "link/scenario_parser.h"
#include "program_files.h"
#include "support/scripted_prompts.h"
#include "support/temp_dir.h"

namespace kd {
namespace {

using test::ProgramState;
using test::ScriptedPrompts;
using test::TempDir;

constexpr const char* kScenarioText =
    "# 30 m sprint\n500 microphone 20\n2500 photocell 40\n3700 photocell 40\n";

struct Reader {
    std::string name;
    // Reads path into s; true when it refused with a message (or, for the
    // configuration, with the false that start-up reports).
    std::function<bool(const std::string& path, ProgramState& s)> refuses;
};

std::vector<Reader> Readers() {
    std::vector<Reader> readers;
    for (const test::ProgramFile& file : test::ProgramFiles()) {
        readers.push_back({file.name, [file](const std::string& path, ProgramState& s) {
                               ScriptedPrompts prompts;
                               const bool ok = file.read(path, s, prompts);
                               return !prompts.shown.empty() || !ok;
                           }});
    }
    // The scenario's state is the simulated unit's scenario, kept in the last pulse.
    readers.push_back({"scenario", [](const std::string& path, ProgramState& s) {
                           Scenario scenario;
                           scenario.pulses.push_back({7, 7, 7});
                           std::string error;
                           const bool ok = LoadScenarioFile(path, scenario, error);
                           if (scenario.pulses.size() != 1 || scenario.pulses[0].at != 7) {
                               s.store->timeCount = -1;  // shows in the snapshot
                           }
                           return !ok && !error.empty();
                       }});
    return readers;
}

// Every kind of file the program reads, written as the program writes it.
std::map<std::string, std::string> GoodFiles(const TempDir& dir) {
    std::map<std::string, std::string> files;
    for (const test::ProgramFile& file : test::ProgramFiles()) {
        ProgramState s;
        test::FillState(s, 1);
        ScriptedPrompts prompts;
        const std::string path = dir.File(std::string("good-") + file.name);
        EXPECT_TRUE(file.write(path, s, prompts)) << file.name;
        files[file.name] = test::ReadBytes(path);
    }
    files["scenario"] = kScenarioText;
    return files;
}

TEST(HostileFiles, EveryReaderRefusesEveryFileNotItsOwnAndChangesNothing) {
    TempDir dir;
    const std::map<std::string, std::string> good = GoodFiles(dir);

    std::vector<std::pair<std::string, std::string>> hostile = {{"empty", ""}};
    for (const auto& [kind, bytes] : good) {
        hostile.push_back({kind + " cut to half", bytes.substr(0, bytes.size() / 2)});
        // A text file one byte short may still be whole.
        if (kind != "scenario") {
            hostile.push_back({kind + " one byte short", bytes.substr(0, bytes.size() - 1)});
        }
    }
    std::mt19937 random(20240229);
    for (const size_t size : {1u, 24u, 359u, 4096u}) {
        std::string bytes(size, '\0');
        for (char& c : bytes) {
            c = static_cast<char>(random());
        }
        hostile.push_back({"random " + std::to_string(size), bytes});
    }

    for (const Reader& reader : Readers()) {
        std::vector<std::pair<std::string, std::string>> inputs = hostile;
        for (const auto& [kind, bytes] : good) {
            if (kind != reader.name) {
                inputs.push_back({"a " + kind + " file", bytes});
            }
        }
        for (const auto& [name, bytes] : inputs) {
            SCOPED_TRACE(reader.name + " reader given " + name);
            const std::string path = dir.File("input");
            test::WriteBytes(path, bytes);
            ProgramState s;
            test::FillState(s, 2);
            const std::string before = s.Snapshot();
            EXPECT_TRUE(reader.refuses(path, s));
            EXPECT_TRUE(s.Snapshot() == before) << "the state changed";
        }
    }
}

// The same readers take their own files, so the refusals above are not a reader that refuses all.
TEST(HostileFiles, EveryReaderTakesItsOwnFile) {
    TempDir dir;
    const std::map<std::string, std::string> good = GoodFiles(dir);
    for (const Reader& reader : Readers()) {
        SCOPED_TRACE(reader.name);
        const std::string path = dir.File("own");
        test::WriteBytes(path, good.at(reader.name));
        ProgramState s;
        EXPECT_FALSE(reader.refuses(path, s));
    }
}

}  // namespace
}  // namespace kd
