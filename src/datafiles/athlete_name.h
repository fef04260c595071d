// The athlete's name of the special shuttle: a fixed field of Windows-1252
// bytes, NUL-terminated, that the dialog fills and the reports show.
#pragma once

#include <string>
#include <string_view>

#include "base/results_store.h"

namespace kd {

inline constexpr size_t kMaxAthleteNameLength = kAthleteNameSize - 1;

enum class AthleteNameResult {
    kSet,
    kTooLong,         // more than 65 characters
    kNotWindows1252,  // a character the field cannot hold
};

// Leaves the field unchanged unless the whole name fits.
AthleteNameResult SetAthleteName(SpecialShuttleSetup& setup, std::string_view utf8);

// The name as UTF-8, up to its terminator.
std::string AthleteNameUtf8(const SpecialShuttleSetup& setup);

}  // namespace kd
