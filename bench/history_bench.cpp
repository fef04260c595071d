// An athlete's history of 1,000 runs, and the squad's ranking over a register
// of 200 subjects with 50 runs each, read from a register made in a
// temporary folder through the program's own writers. The files are in the
// page cache, as after the program saved them.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/prompts.h"
#include "datafiles/data_file_format.h"
#include "history/athlete_history.h"
#include "register/subject_register_model.h"

namespace {

namespace fs = std::filesystem;

constexpr int kHistoryRuns = 1000;
constexpr int kSubjects = 200;
constexpr int kRunsPerSubject = 50;
constexpr int32_t kFirstStart = 1700000000;

class NoQuestions : public kd::Prompts {
  public:
    void ShowMessage(const std::string&, kd::MessageIcon) override {}
    bool AskYesNo(const std::string&) override { return false; }
};

// A 40 m sprint from the microphone, a little slower or faster by seed.
void WriteSprint(const fs::path& path, int seed) {
    static constexpr int32_t kTicks[] = {1158, 735, 648, 608, 1164, 1131};
    static constexpr float kDistances[] = {5, 5, 5, 5, 10, 10};
    auto store = std::make_unique<kd::ResultsStore>();
    store->testKind = kd::kMicrophoneStart;
    store->startTime = kFirstStart + seed * 3600;
    for (int i = 0; i < 6; ++i) {
        store->segmentTicks[i] = kTicks[i] + (seed * 7 + i * 13) % 41 - 20;
        store->segmentDistance[i] = kDistances[i];
    }
    store->timeCount.store(6);
    kd::SubjectInfo subject;
    kd::Protocol protocol;
    NoQuestions prompts;
    kd::WriteDataFile(kd::FormatOf(kd::DataFileKind::kStandard), path.string(),
                      {*store, subject, protocol}, prompts);
}

// A register of subjects with runs each under a new temporary folder.
class TemporaryRegister {
  public:
    TemporaryRegister(int subjects, int runs) {
        std::string pattern = (fs::temp_directory_path() / "kd-history-bench-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
        kd::SubjectRegisterModel model;
        model.Load(root_.string());
        for (int s = 0; s < subjects; ++s) {
            kd::SubjectRecord record;
            record.name = "Runner " + std::to_string(s);
            const kd::SubjectChange change = model.Create(record);
            folders_.push_back(model.FolderOf(change.id));
            for (int r = 0; r < runs; ++r) {
                WriteSprint(fs::path(folders_.back()) / ("run-" + std::to_string(r) + ".gate"),
                            s * runs + r);
            }
        }
    }
    ~TemporaryRegister() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    TemporaryRegister(const TemporaryRegister&) = delete;
    TemporaryRegister& operator=(const TemporaryRegister&) = delete;

    const fs::path& root() const { return root_; }
    const std::string& folder(size_t i) const { return folders_[i]; }

  private:
    fs::path root_;
    std::vector<std::string> folders_;
};

// Wall-clock time, for reading files is mostly waiting on the system.
class WallClock {
  public:
    void Add(std::chrono::steady_clock::time_point since) {
        total_ += std::chrono::steady_clock::now() - since;
    }
    benchmark::Counter MillisecondsPerIteration() const {
        return benchmark::Counter(std::chrono::duration<double, std::milli>(total_).count(),
                                  benchmark::Counter::kAvgIterations);
    }

  private:
    std::chrono::steady_clock::duration total_{};
};

void BM_History(benchmark::State& state) {
    const TemporaryRegister reg(1, kHistoryRuns);
    WallClock clock;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const kd::AthleteHistory history = kd::ReadAthleteHistory(reg.folder(0));
        clock.Add(start);
        if (history.runs.size() != kHistoryRuns) {
            state.SkipWithError("runs are missing");
        }
        benchmark::DoNotOptimize(history.runs.data());
    }
    state.counters["history_1000_runs_ms"] = clock.MillisecondsPerIteration();
}
BENCHMARK(BM_History)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Ranking(benchmark::State& state) {
    const TemporaryRegister reg(kSubjects, kRunsPerSubject);
    kd::RankingQuery query;
    query.distanceM = 30.0;
    WallClock clock;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const kd::Ranking ranking = kd::RankSubjects(reg.root(), query);
        clock.Add(start);
        // Every run starts at the microphone: one group of every subject.
        if (ranking.groups.size() != 1 || ranking.groups[0].rows.size() != kSubjects) {
            state.SkipWithError("subjects are missing");
        }
        benchmark::DoNotOptimize(ranking.groups.data());
    }
    state.counters["ranking_10000_files_ms"] = clock.MillisecondsPerIteration();
}
BENCHMARK(BM_Ranking)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
