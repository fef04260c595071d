// The split test's setup dialog without its window: the start configuration
// list, the rule that ties the two minimum distances to it, and OK.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/field_validation.h"
#include "base/results_store.h"

namespace kd {

// The drop-down list, in its order; the stored startConfig is the decoder mode.
inline constexpr std::array<std::string_view, 4> kStartConfigurationNames{
    "Microphone", "Photocell No I", "Start block", "Microphone + Start block"};
inline constexpr int kPhotocellStartIndex = 1;

// The six distance fields, in the dialog's order.
enum class SplitField { kDistance1, kDistance2, kDistance3, kDistance4, kDistance5, kDistance6 };
inline constexpr std::array<SplitField, 6> kSplitDistanceFields{
    SplitField::kDistance1, SplitField::kDistance2, SplitField::kDistance3,
    SplitField::kDistance4, SplitField::kDistance5, SplitField::kDistance6};

inline constexpr std::string_view kStartBlockHint = "Take position in starting block";
inline constexpr float kMaxSplitDistance = 100.0f;
inline constexpr float kMinFirstSegment = 0.1f;

int StartListIndex(int32_t startConfig);
int32_t StartConfigOf(int listIndex);

struct SplitDialogState {
    int listIndex = 0;
    float startMinimum = kMinFirstSegment;  // the first distance field
    float firstSplitMinimum = 0.0f;         // the second
    bool startFieldEnabled = true;
    std::string hint;  // the line under the start list
};

// The dialog as it opens for the stored start configuration.
SplitDialogState OpenSplitDialog(int32_t startConfig);
// The list's selection-change rule: the first measured segment is never shorter than 0.1 m.
void SelectStartConfiguration(SplitDialogState& state, int listIndex);

// OK: checks the six distance texts in field order; on success writes
// splitDistance[0..5] and startConfig, otherwise changes nothing.
std::optional<FieldError<SplitField>> AcceptSplitDialog(
    const SplitDialogState& state, std::span<const std::string, 6> distanceTexts, TestSetup& setup);

// Times the split test waits for: the splits up to the first zero distance,
// and the reaction time with the microphone + start block start.
int32_t SplitExpectedCount(const TestSetup& setup);

}  // namespace kd
