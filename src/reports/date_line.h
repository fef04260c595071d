// The date line of the header box, on the screen and the printed page, and
// of the export, and the test's date and time in a sentence.
#pragma once

#include <cstdint>
#include <string>

namespace kd {

// "Date: 06.12.2026  at  09:15:30" in local time; "Date:   at  " when the
// time cannot be converted.
std::string DateLine(int32_t startTime);
// "06.12.2026 09:15:30" in local time; empty when the time cannot be converted.
std::string DateAndTime(int32_t startTime);

}  // namespace kd
