// The shuttle run, players test and special-shuttle setup dialogs without
// their windows: what they show when they open and what OK accepts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/field_validation.h"
#include "base/results_store.h"

namespace kd {

// Shuttle run ("Shuttle options").
enum class ShuttleField { kDistance, kSegments };
inline constexpr float kMinShuttleDistance = 0.1f;
inline constexpr float kMaxShuttleDistance = 100.0f;
inline constexpr int32_t kMinShuttleSegments = 1;
inline constexpr int32_t kMaxShuttleSegments = kMaxEntries;

// On success writes shuttleDistance and shuttleSegments, otherwise nothing.
std::optional<FieldError<ShuttleField>> AcceptShuttleDialog(std::string_view distanceText,
                                                            std::string_view segmentsText,
                                                            TestSetup& setup);

// Players test ("Perform").
inline constexpr std::string_view kNoProtocolLoadedText = "no protocol loaded";
inline constexpr std::string_view kNoProtocolLoaded = "No protocol loaded";

// The message OK shows instead of closing, or nothing when the test may start.
std::optional<std::string> RefusePlayersTest(const ResultsStore& store);

// Special shuttle ("Shuttle (Zivedi)").
enum class SpecialShuttleField { kAthleteName, kShuttleCount, kDistanceI, kDistanceII };
inline constexpr int32_t kMinShuttleCount = 1;
inline constexpr int32_t kMaxShuttleCount = kShuttleRows;
inline constexpr float kMinSpecialDistance = 0.1f;
inline constexpr float kMaxDistanceI = 50.0f;
inline constexpr float kMaxDistanceII = 100.0f;

struct SpecialShuttleDialogTexts {
    std::string athleteName;  // UTF-8
    std::string shuttleCount;
    std::string distanceI;
    std::string distanceII;
};

// The name is the selected subject's, not the last athlete's; the rest are
// the last values.
SpecialShuttleDialogTexts OpenSpecialShuttleDialog(const SpecialShuttleSetup& setup,
                                                   std::string_view athleteName);

// On success writes specialShuttleSetup and sets startConfig to 5, otherwise
// changes nothing. A name the data file's character set cannot hold is refused.
std::optional<FieldError<SpecialShuttleField>> AcceptSpecialShuttleDialog(
    const SpecialShuttleDialogTexts& texts, ResultsStore& store);

}  // namespace kd
