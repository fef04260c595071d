/*
 * Turns ticks of one millisecond into seconds and speeds, and formats numbers into std::string
 * with printf formats.
 */
#include "reports/report_format.h"

#include <cstdio>

namespace kd {

namespace {

template <typename Value>
std::string Printf(const char* format, Value value) {
    // A first call with no buffer measures the text, and a result of zero or less gives an empty
    // string.
    const int size = std::snprintf(nullptr, 0, format, value);
    if (size <= 0) {
        return {};
    }
    std::string text(static_cast<size_t>(size), '\0');
    // The size + 1 lets the terminating null land in the string's own terminator slot.
    std::snprintf(text.data(), text.size() + 1, format, value);
    return text;
}

}  // namespace

float SpeedOf(float distance, int32_t ticks) {
    if (ticks == 0) {
        return 0.0f;
    }
    // 10 m in 1850 ticks gives 10 × 1000 / 1850 ≈ 5.41 m/s.
    return static_cast<float>(static_cast<double>(distance) * 1000.0 / ticks);
}

double SecondsOf(int64_t ticks) {
    return static_cast<double>(ticks) / 1000.0;
}

std::string FormatSegmentDistance(float metres) {
    return Printf("%5.1f", metres);
}

std::string FormatElapsedDistance(float metres) {
    return Printf("%8.1f", metres);
}

std::string FormatSeconds(int64_t ticks) {
    return Printf("%8.3f", SecondsOf(ticks));
}

std::string FormatReactionTime(int32_t ticks) {
    return Printf("%4.3f", SecondsOf(ticks));
}

std::string FormatSpeed(float metresPerSecond) {
    return Printf("%8.2f", metresPerSecond);
}

std::string FormatShuttleNumber(int32_t number) {
    return Printf("%4d", number);
}

std::string FormatDistanceLabel(int32_t number) {
    return Printf("Distance number: %3d", number);
}

}  // namespace kd
