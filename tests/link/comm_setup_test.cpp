// The communication setup dialog's OK, without its window.
#include "link/comm_setup.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace kd {
namespace {

// One row per text typed into the refractory field: the error message expected back, or none when
// OK is accepted, and the value refractoryTicks must hold afterwards.
struct RefractoryCase {
    const char* text;
    std::optional<std::string> message;
    int32_t stored;  // refractoryTicks afterwards, 500 before
};

TEST(CommSetup, OkChecksTheRefractoryPeriodAndStoresItOnlyWhenInRange) {
    const RefractoryCase cases[] = {
        {"0", std::nullopt, 0},
        {"10000", std::nullopt, 10000},
        {" 250 ", std::nullopt, 250},
        {"-1", "Please enter an integer between 0 and 10000.", 500},
        {"10001", "Please enter an integer between 0 and 10000.", 500},
        {"", "Please enter an integer.", 500},
        {"1.5", "Please enter an integer.", 500},
        {"fast", "Please enter an integer.", 500},
    };
    for (const RefractoryCase& c : cases) {
        SCOPED_TRACE(c.text);
        auto store = std::make_unique<ResultsStore>();
        // Starting from 500 makes a refusal visible: each rejected text, whether out of range or
        // not an integer, must leave exactly this value, while " 250 " shows that surrounding
        // spaces are accepted.
        store->refractoryTicks = 500;
        const auto error = AcceptCommSetup(c.text, *store);
        // An error and an expected message are both present or both absent, and every error names
        // the refractory field as the one to fix.
        EXPECT_EQ(error.has_value(), c.message.has_value());
        if (error) {
            EXPECT_EQ(error->field, CommSetupField::kRefractory);
            EXPECT_EQ(error->message, c.message);
        }
        EXPECT_EQ(store->refractoryTicks, c.stored);
    }
}

}  // namespace
}  // namespace kd
