// What the athlete display shows, without its window: the athlete up next,
// the run as it happens and the session's top five.
//
// The running clock counts the unit's status bytes, one a millisecond, and
// never the wall clock: the ticks of the last gate the decoder published (0
// at the start signal) plus the bytes received since the model saw that
// gate. Bytes come in chunks and the model looks between them, so the clock
// runs up to a chunk and one look behind; every gate puts it right, and the
// times shown at the gates and at the end are the decoder's own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/results_store.h"
#include "history/athlete_history.h"
#include "session/session_table.h"

namespace kd {

inline constexpr const char* kPersonalBestBanner = "Personal best!";
inline constexpr size_t kTopFiveRows = 5;

struct AthleteDisplayContent {
    std::string upNext;  // the athlete's name; empty when nobody is
    std::string runner;  // whose run the clock and the gates show
    std::string clock;   // "3.41" while running, "4.164" at the end; empty before a run
    bool final = false;  // the clock holds the run's final time
    // The final time beats the best saved at its distance with the same start.
    bool personalBest = false;
    std::vector<std::string> gates;  // "10 m  1.912", in the order passed
    std::vector<TopEntry> topFive;
};

class AthleteDisplayModel {
  public:
    // folder: where the athlete's saved runs are, for the personal best; the
    // run that starts next is theirs.
    void SetAthleteUpNext(std::string name, std::filesystem::path folder);
    // The first kTopFiveRows are kept.
    void SetTopFive(std::vector<TopEntry> rows);

    // Reads the run in the store on the user-interface thread, as the live
    // list does; bytesReceived counts every status byte received so far.
    // True when the content changed.
    bool Follow(const ResultsStore& store, uint64_t bytesReceived);

    const AthleteDisplayContent& Content() const { return content_; }

  private:
    void Begin(uint64_t bytesReceived);
    void ShowGates(const std::vector<RunGate>& gates, uint64_t bytesReceived);
    void End(const ResultsStore& store, const std::vector<RunGate>& gates);

    AthleteDisplayContent content_;
    std::filesystem::path upNextFolder_;
    std::filesystem::path runnerFolder_;
    bool running_ = false;
    size_t gatesShown_ = 0;
    int64_t anchorTicks_ = 0;   // the decoder's ticks at the last gate seen
    uint64_t anchorBytes_ = 0;  // bytes received when the model saw it
    int64_t shownTicks_ = 0;    // the clock never runs backwards between gates
};

}  // namespace kd
