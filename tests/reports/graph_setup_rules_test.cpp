// The graph setup dialog's rules, without its window.
#include "reports/graph_setup_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

namespace kd {
namespace {

using AxisTexts = std::array<std::string, kAxisFields.size()>;

// std::tie gives a tuple of references, so EXPECT_EQ compares the seven numeric fields in one
// step. automaticRange is not in the tuple.
auto Values(const GraphSetup& s) {
    return std::tie(s.graphYParameter, s.speedAxisMin, s.speedAxisMax, s.speedAxisStep,
                    s.timeAxisMin, s.timeAxisMax, s.timeAxisStep);
}

TEST(GraphSetupRules, OpensWithTheStoredValues) {
    // The six texts follow kAxisFields order: speed min, max and step, then time min, max and
    // step. The default setup gives 0, 20 and 2 for both axes.
    EXPECT_EQ(OpenGraphSetup(GraphSetup{}), (AxisTexts{"0", "20", "2", "0", "20", "2"}));
}

TEST(GraphSetupRules, OkStoresTheQuantityAndAllSixAxisValuesAtTheirBounds) {
    GraphSetup setup;
    // Each value sits at a bound. Speed runs 0 to 1, time runs 99 to 100, and the step of 100 is
    // the upper limit. " 1 " shows that surrounding spaces are accepted.
    EXPECT_EQ(
        AcceptGraphSetup(kSpeedParameter, AxisTexts{"0", "1", " 1 ", "99", "100", "100"}, setup),
        std::nullopt);
    EXPECT_EQ(Values(setup), Values(GraphSetup{kSpeedParameter, 0, 1, 1, 99, 100, 100}));
}

struct RefusedCase {
    size_t field;  // index into kAxisFields
    const char* text;
    GraphSetupField control;
    const char* message;
};

TEST(GraphSetupRules, OkRefusesTheFirstBadFieldAndChangesNothing) {
    const RefusedCase cases[] = {
        {0, "-1", GraphSetupField::kSpeedMin, "Please enter an integer between 0 and 100."},
        {0, "101", GraphSetupField::kSpeedMin, "Please enter an integer between 0 and 100."},
        {1, "0", GraphSetupField::kSpeedMax, "Please enter an integer between 1 and 100."},
        {1, "101", GraphSetupField::kSpeedMax, "Please enter an integer between 1 and 100."},
        {2, "2.5", GraphSetupField::kSpeedStep, "Please enter an integer."},
        {3, "", GraphSetupField::kTimeMin, "Please enter an integer."},
        {4, "ten", GraphSetupField::kTimeMax, "Please enter an integer."},
        {5, "0", GraphSetupField::kTimeStep, "Please enter an integer between 1 and 100."},
    };
    // Each case also spoils the next field with "x", to show that only the first bad field is
    // reported. The last field has no next one.
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " " + c.text);
        // Starts from the default texts so that the changed fields are the only bad ones.
        AxisTexts texts = OpenGraphSetup(GraphSetup{});
        texts[c.field] = c.text;
        // A later field that is bad too is not reported.
        if (c.field + 1 < texts.size()) {
            texts[c.field + 1] = "x";
        }
        GraphSetup setup;
        const auto error = AcceptGraphSetup(kSpeedParameter, texts, setup);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->field, c.control);
        EXPECT_EQ(error->message, c.message);
        // A refusal must leave every value at its default, including fields checked before the bad
        // one.
        EXPECT_EQ(Values(setup), Values(GraphSetup{}));
    }
}

TEST(GraphSetupRules, OkRefusesAMinimumNotBelowItsMaximumWithTheFocusOnTheMinimum) {
    // The time pair 100 and 1 is refused on timeMin. When both pairs are bad, speedMin is named
    // because the speed fields are checked first.
    const std::pair<AxisTexts, std::optional<GraphSetupField>> cases[] = {
        {{"20", "20", "2", "0", "20", "2"}, GraphSetupField::kSpeedMin},
        {{"21", "20", "2", "0", "20", "2"}, GraphSetupField::kSpeedMin},
        {{"0", "20", "2", "100", "1", "2"}, GraphSetupField::kTimeMin},
        {{"5", "1", "2", "5", "1", "2"}, GraphSetupField::kSpeedMin},
        // A step wider than the range still leaves room for one bar.
        {{"19", "20", "100", "0", "1", "2"}, std::nullopt},
    };
    for (const auto& [texts, control] : cases) {
        SCOPED_TRACE(texts[0] + " " + texts[1] + " " + texts[3] + " " + texts[4]);
        GraphSetup setup;
        const auto error = AcceptGraphSetup(kSpeedParameter, texts, setup);
        ASSERT_EQ(error.has_value(), control.has_value());
        if (error) {
            EXPECT_EQ(error->field, *control);
            EXPECT_EQ(error->message, "The minimum must be less than the maximum.");
            EXPECT_EQ(Values(setup), Values(GraphSetup{}));
        }
    }
}

TEST(GraphSetupRules, AnyStoredQuantityButSpeedPlotsTime) {
    EXPECT_TRUE(PlotsSpeed(GraphSetup{kSpeedParameter}));
    EXPECT_FALSE(PlotsSpeed(GraphSetup{kTimeParameter}));
    // 7 is neither named quantity, yet it still plots time. Only kSpeedParameter selects speed.
    EXPECT_FALSE(PlotsSpeed(GraphSetup{7}));
}

}  // namespace
}  // namespace kd
