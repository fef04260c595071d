// The graph setup dialog without its window: the six axis fields with their
// ranges, and OK.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "base/field_validation.h"
#include "reports/graph_setup.h"

namespace kd {

enum class GraphSetupField { kSpeedMin, kSpeedMax, kSpeedStep, kTimeMin, kTimeMax, kTimeStep };

struct AxisField {
    GraphSetupField field;
    int32_t GraphSetup::*value;
    int32_t min;
    int32_t max;
};

// In the order of the dialog's checks: speed Min, Max, Step, then time Min, Max, Step.
inline constexpr std::array<AxisField, 6> kAxisFields{{
    {GraphSetupField::kSpeedMin, &GraphSetup::speedAxisMin, 0, kMaxAxisValue},
    {GraphSetupField::kSpeedMax, &GraphSetup::speedAxisMax, 1, kMaxAxisValue},
    {GraphSetupField::kSpeedStep, &GraphSetup::speedAxisStep, 1, kMaxAxisValue},
    {GraphSetupField::kTimeMin, &GraphSetup::timeAxisMin, 0, kMaxAxisValue},
    {GraphSetupField::kTimeMax, &GraphSetup::timeAxisMax, 1, kMaxAxisValue},
    {GraphSetupField::kTimeStep, &GraphSetup::timeAxisStep, 1, kMaxAxisValue},
}};

// An axis whose Min is not below its Max has no room for a single bar.
inline constexpr const char* kMinimumNotBelowMaximum = "The minimum must be less than the maximum.";

// The six edits' texts as the dialog opens.
std::array<std::string, kAxisFields.size()> OpenGraphSetup(const GraphSetup& setup);

// OK: checks the axis texts in the order of kAxisFields, then that each
// axis's Min lies below its Max (the Min field keeps the focus); on success
// writes graphYParameter and the six axis values, otherwise changes nothing.
std::optional<FieldError<GraphSetupField>> AcceptGraphSetup(
    int32_t graphYParameter, std::span<const std::string, kAxisFields.size()> texts,
    GraphSetup& setup);

}  // namespace kd
