// The communication setup dialog without its window: the ranges of the
// microphone sensitivity and the refractory period, and OK. The configuration
// file and the command line hold the two values to the same ranges.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/field_validation.h"
#include "base/results_store.h"

namespace kd {

// The level the unit's four output lines carry.
inline constexpr int32_t kMaxSensitivity = 15;
inline constexpr int32_t kMaxRefractoryTicks = 10000;

enum class CommSetupField { kRefractory };

// OK: on success writes refractoryTicks, otherwise changes nothing. The
// sensitivity needs no check: the bar stores every position it takes.
std::optional<FieldError<CommSetupField>> AcceptCommSetup(std::string_view refractoryText,
                                                          ResultsStore& store);

}  // namespace kd
