// The arithmetic and number formats shared by every report and the export.
// Numbers follow the process's numeric locale, as printf does.
#pragma once

#include <cstdint>
#include <string>

namespace kd {

// Speed in m/s; 0 when no time was taken.
float SpeedOf(float distance, int32_t ticks);

// One tick is one millisecond.
double SecondsOf(int64_t ticks);

std::string FormatSegmentDistance(float metres);  // "%5.1f"
std::string FormatElapsedDistance(float metres);  // "%8.1f"
std::string FormatSeconds(int64_t ticks);         // "%8.3f"
std::string FormatReactionTime(int32_t ticks);    // "%4.3f"
std::string FormatSpeed(float metresPerSecond);   // "%8.2f"
std::string FormatShuttleNumber(int32_t number);  // "%4d"
std::string FormatDistanceLabel(int32_t number);  // "Distance number: %3d"

}  // namespace kd
