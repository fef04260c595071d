/*
 * Converts the athlete's name between UTF-8 and the fixed Windows-1252 field of the special
 * shuttle setup, checking encoding and length before anything is written.
 */
#include "datafiles/athlete_name.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>

#include "datafiles/text_codec.h"

namespace kd {

AthleteNameResult SetAthleteName(SpecialShuttleSetup& setup, std::string_view utf8) {
    const std::optional<std::string> bytes = Utf8ToWindows1252(utf8);
    // A NUL would end the name early and lose what follows it.
    if (!bytes || bytes->find('\0') != std::string::npos) {
        return AthleteNameResult::kNotWindows1252;
    }
    if (bytes->size() > kMaxAthleteNameLength) {
        return AthleteNameResult::kTooLong;
    }
    // The whole field is zeroed first so that no bytes of a longer earlier name remain; with at
    // most kMaxAthleteNameLength bytes copied, the last byte always stays NUL.
    std::fill(std::begin(setup.athleteName), std::end(setup.athleteName), '\0');
    std::memcpy(setup.athleteName, bytes->data(), bytes->size());
    return AthleteNameResult::kSet;
}

std::string AthleteNameUtf8(const SpecialShuttleSetup& setup) {
    // Without a NUL, find stops at the array's end and the whole field is taken.
    const char* end = std::find(std::begin(setup.athleteName), std::end(setup.athleteName), '\0');
    return Windows1252ToUtf8({setup.athleteName, static_cast<size_t>(end - setup.athleteName)});
}

}  // namespace kd
