/*
 * Checks that JsonNumber gives JSON values whose dump is the shortest text that reads back to the
 * same float or double, writes NaN and infinity as null, and keeps a decimal point while a locale
 * that uses a decimal comma is active.
 */
#include "json_number.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "support/decimal_comma_locale.h"

namespace kd::cli {
namespace {

// Float inputs are judged at float precision: 0.1f dumps as "0.1", not as the longer text of its
// double widening, and 3.4e38f as "3.4e+38".
TEST(JsonNumber, WritesTheShortestTextThatReadsBack) {
    struct Case {
        nlohmann::ordered_json number;
        std::string text;
    };
    const std::vector<Case> cases{
        {JsonNumber(557.0), "557"},
        {JsonNumber(0.0f), "0"},
        {JsonNumber(8.864658300249342), "8.864658300249342"},
        {JsonNumber(-0.0009364813723591325), "-0.0009364813723591325"},
        {JsonNumber(0.1f), "0.1"},
        {JsonNumber(12.5f), "12.5"},
        {JsonNumber(1e20), "1e+20"},
        {JsonNumber(3.4e38f), "3.4e+38"},
        {JsonNumber(std::nan("")), "null"},
        {JsonNumber(std::numeric_limits<float>::infinity()), "null"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.number.dump(), c.text);
    }
}

TEST(JsonNumber, WritesADecimalPointInADecimalCommaLocale) {
    const char* chosen = test::UseDecimalCommaLocale();
    if (chosen == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    // The dump happens while the comma locale is still set. The locale goes back to "C" before the
    // check, so a failure does not leave the comma locale behind for later tests.
    const std::string text = nlohmann::ordered_json{JsonNumber(0.25), JsonNumber(1.5f)}.dump();
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(text, "[0.25,1.5]") << chosen;
}

}  // namespace
}  // namespace kd::cli
