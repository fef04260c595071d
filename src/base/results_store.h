// The single record of the test being measured or last measured or loaded.
//
// The reader thread writes the result tables through the decoder while the
// user interface reads them. The words both threads touch are atomics; the
// tables are plain arrays whose entries are published through `timeCount`:
// the decoder writes an entry and its cumulative values first and then raises
// `timeCount` with release order, so a reader that loads `timeCount` with
// acquire order sees complete values for every entry below it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace kd {

inline constexpr int kMaxEntries = 50;
inline constexpr int kShuttleRows = 10;
inline constexpr int kShuttleColumns = 8;
// Columns 0..6 of a shuttle row are event times, column 7 their sum.
inline constexpr int kShuttleEvents = 7;
inline constexpr int kShuttleTotalColumn = 7;
inline constexpr int kAthleteNameSize = 66;

// Test kinds share their numbers with the decoder modes.
enum TestKind : int32_t {
    kMicrophoneStart = 0,
    kPhotocellStart = 1,
    kPairedEvents = 2,  // shuttle run or players test
    kStartBlockStart = 3,
    kMicrophoneWithReaction = 4,
    kSpecialShuttle = 5,
};

// Stored byte for byte in the configuration file and the special-shuttle data file.
struct SpecialShuttleSetup {
    float distanceIa = 5.0f;
    float distanceIb = 5.0f;
    float distanceIIa = 10.0f;
    float distanceIIb = 10.0f;
    char athleteName[kAthleteNameSize] = {};  // NUL-terminated
    uint8_t filler[2] = {};
    int32_t shuttleCount = 6;
    int32_t reserved = 0;
};
static_assert(sizeof(SpecialShuttleSetup) == 92);
static_assert(offsetof(SpecialShuttleSetup, distanceIb) == 4);
static_assert(offsetof(SpecialShuttleSetup, distanceIIa) == 8);
static_assert(offsetof(SpecialShuttleSetup, distanceIIb) == 12);
static_assert(offsetof(SpecialShuttleSetup, athleteName) == 16);
static_assert(offsetof(SpecialShuttleSetup, filler) == 82);
static_assert(offsetof(SpecialShuttleSetup, shuttleCount) == 84);
static_assert(offsetof(SpecialShuttleSetup, reserved) == 88);

// The block of setup values that the configuration file stores as one piece.
struct TestSetup {
    float splitDistance[kMaxEntries] = {};
    int32_t startConfig = 0;
    int32_t shuttleSegments = 0;
    float shuttleDistance = 0.0f;
    int32_t reserved = 0;
};
static_assert(sizeof(TestSetup) == 216);
static_assert(offsetof(TestSetup, startConfig) == 200);
static_assert(offsetof(TestSetup, reserved) == 212);

// Filled by a test command and handed to the link; shared by decoder and view.
struct RunControl {
    std::atomic<int32_t> startBlockCount{0};
    int32_t expectedCount = 0;
    int32_t decoderMode = 0;
    std::atomic<int32_t> finished{0};
    std::atomic<int32_t> armed{0};
    std::atomic<int32_t> reactionPending{0};
    std::atomic<int32_t> dataReceived{0};
    bool waitingForStart = false;
    int32_t listRowCount = 0;
    int32_t shownCount = 0;
};

struct ResultsStore {
    // Setup values.
    TestSetup setup;
    int32_t sensitivity = 10;
    // Read by the decoder on every byte; the setup dialog may change it between
    // special-shuttle runs while the reader keeps running.
    std::atomic<int32_t> refractoryTicks{1000};
    SpecialShuttleSetup specialShuttleSetup;   // what the dialog edits
    SpecialShuttleSetup specialShuttleActive;  // copy taken when a special shuttle starts

    RunControl run;

    // Result tables.
    int32_t segmentTicks[kMaxEntries] = {};
    std::atomic<int32_t> timeCount{0};
    float segmentDistance[kMaxEntries] = {};
    float elapsedDistance[kMaxEntries] = {};
    int32_t elapsedTicks[kMaxEntries] = {};
    int32_t shuttleTable[kShuttleRows][kShuttleColumns] = {};
    std::atomic<int32_t> shuttleRow{0};

    // Test identity and state flags.
    int32_t testKind = kMicrophoneStart;
    int32_t startTime = 0;
    bool playersTest = false;
    bool playerNamesValid = false;
    bool dataPresent = false;
    bool dataSaved = true;
    bool measurementIdle = true;

    // Fills elapsedDistance and elapsedTicks for the entries below count.
    void RecomputeElapsed(int32_t count);

    // Zeroes segmentTicks, elapsedDistance and elapsedTicks, as a test start does.
    void ClearSegmentTables();
};

}  // namespace kd
