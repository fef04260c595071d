/*
 * Checks SetAthleteName, which stores a UTF-8 name into the fixed athleteName field as
 * Windows-1252, and AthleteNameUtf8, which reads it back as UTF-8.
 */
#include "datafiles/athlete_name.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kd {
namespace {

TEST(AthleteName, StoresWindows1252AndRefusesWhatTheFieldCannotHold) {
    struct Case {
        std::string name;
        AthleteNameResult result;
        std::string stored;  // field bytes up to the terminator afterwards
    };
    // 65 characters fit and 66 are too long; a character outside Windows-1252 or an embedded NUL
    // is refused, and every refusal leaves "old" in place.
    const Case cases[] = {
        {"Björn", AthleteNameResult::kSet, "Bj\xF6rn"},
        {std::string(65, 'a'), AthleteNameResult::kSet, std::string(65, 'a')},
        {"", AthleteNameResult::kSet, ""},
        {std::string(66, 'a'), AthleteNameResult::kTooLong, "old"},
        {"Ωmega", AthleteNameResult::kNotWindows1252, "old"},
        {std::string("a\0b", 3), AthleteNameResult::kNotWindows1252, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpecialShuttleSetup setup;
        // Copies "old" with its terminator, so a refused name can be seen to have changed nothing.
        std::memcpy(setup.athleteName, "old", 4);
        EXPECT_EQ(SetAthleteName(setup, c.name), c.result);
        EXPECT_EQ(std::string(setup.athleteName), c.stored);
        if (c.result == AthleteNameResult::kSet) {
            EXPECT_EQ(AthleteNameUtf8(setup), c.name);
        }
    }
}

}  // namespace
}  // namespace kd
