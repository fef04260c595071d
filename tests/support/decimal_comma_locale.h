// Sets a numeric locale whose decimal separator is a comma, for tests that
// check what follows the user's locale and what must not.
#pragma once

#include <clocale>

namespace kd::test {

// The locale set, or null when none of them is installed (skip the test then).
// Set LC_NUMERIC back to "C" before the assertions, so that a failure does
// not leak the locale into the next test.
inline const char* UseDecimalCommaLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "cs_CZ.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            return name;
        }
    }
    return nullptr;
}

}  // namespace kd::test
