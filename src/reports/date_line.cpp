#include "reports/date_line.h"

#include <ctime>

namespace kd {

namespace {

std::string FormatLocal(const std::tm& local, const char* format) {
    char text[64];
    const size_t size = std::strftime(text, sizeof text, format, &local);
    return std::string(text, size);
}

// startTime holds the low 32 bits of the calendar time; read unsigned, it
// stays right until 2106 instead of turning negative in 2038.
bool LocalTimeOf(int32_t startTime, std::tm& local) {
    const std::time_t time = static_cast<std::time_t>(static_cast<uint32_t>(startTime));
    return localtime_r(&time, &local) != nullptr;
}

}  // namespace

std::string DateLine(int32_t startTime) {
    std::tm local{};
    if (!LocalTimeOf(startTime, local)) {
        return "Date:   at  ";
    }
    return "Date: " + FormatLocal(local, "%d.%m.%Y") + "  at  " + FormatLocal(local, "%H:%M:%S");
}

std::string DateAndTime(int32_t startTime) {
    std::tm local{};
    if (!LocalTimeOf(startTime, local)) {
        return "";
    }
    return FormatLocal(local, "%d.%m.%Y %H:%M:%S");
}

}  // namespace kd
