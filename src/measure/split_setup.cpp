/*
 * Maps between the split dialog's start list and the stored start configuration, ties the two
 * minimum distances to the selected start, checks the six distance texts on OK and counts the
 * times a split run waits for. OpenSplitDialog goes through SelectStartConfiguration, so the
 * opening state and later selection changes follow one rule. AcceptSplitDialog then reads the
 * minimums that rule set.
 */
#include "measure/split_setup.h"

namespace kd {

namespace {

constexpr int kSplitFields = static_cast<int>(kSplitDistanceFields.size());

// List indexes 2 and 3 are the two start block entries.
bool ShowsStartBlockHint(int listIndex) {
    return listIndex >= 2;
}

}  // namespace

int StartListIndex(int32_t startConfig) {
    // Anything but a split start (a special shuttle's 5) opens as "Microphone".
    if (startConfig < kMicrophoneStart || startConfig > kMicrophoneWithReaction) {
        return 0;
    }
    // Configurations up to the photocell start keep their number; higher ones move down one place,
    // as StartConfigOf undoes.
    return startConfig <= kPhotocellStart ? startConfig : startConfig - 1;
}

// Indexes 0 and 1 keep their number, and indexes 2 and 3 become 3 and 4, so one stored value after
// the photocell start has no list entry.
int32_t StartConfigOf(int listIndex) {
    return listIndex <= kPhotocellStartIndex ? listIndex : listIndex + 1;
}

SplitDialogState OpenSplitDialog(int32_t startConfig) {
    SplitDialogState state;
    SelectStartConfiguration(state, StartListIndex(startConfig));
    return state;
}

// With the photocell start, the first field is disabled and may be 0, and the second must be at
// least 0.1. Otherwise the first must be at least 0.1 and the second at least 0. The blank hint is
// 31 spaces, the length of kStartBlockHint, so the line keeps its width.
void SelectStartConfiguration(SplitDialogState& state, int listIndex) {
    const bool photocellStart = listIndex == kPhotocellStartIndex;
    state.listIndex = listIndex;
    state.startFieldEnabled = !photocellStart;
    state.startMinimum = photocellStart ? 0.0f : kMinFirstSegment;
    state.firstSplitMinimum = photocellStart ? kMinFirstSegment : 0.0f;
    state.hint =
        ShowsStartBlockHint(listIndex) ? std::string(kStartBlockHint) : std::string(31, ' ');
}

std::optional<FieldError<SplitField>> AcceptSplitDialog(
    const SplitDialogState& state, std::span<const std::string, 6> distanceTexts,
    TestSetup& setup) {
    // The values are parsed into a local array, so a refused field writes nothing; fields from the
    // third on have a minimum of 0.
    float distances[kSplitFields] = {};
    for (int i = 0; i < kSplitFields; ++i) {
        const float min = i == 0 ? state.startMinimum : i == 1 ? state.firstSplitMinimum : 0.0f;
        if (auto message = ValidateNumberField(distanceTexts[static_cast<size_t>(i)], min,
                                               kMaxSplitDistance, distances[i])) {
            return FieldError<SplitField>{kSplitDistanceFields[static_cast<size_t>(i)],
                                          std::move(*message)};
        }
    }
    std::copy(std::begin(distances), std::end(distances), setup.splitDistance);
    setup.startConfig = StartConfigOf(state.listIndex);
    return std::nullopt;
}

// Example: a stored 4 (list index 3) with distances {10, 20, 30, 0, 0, 0} stops at index 3, giving
// 3, plus 1 for the reaction time, so 4. With the photocell start, index 0 is skipped because it
// may be 0; with no zero distance the count stays 6.
int32_t SplitExpectedCount(const TestSetup& setup) {
    const int first = setup.startConfig == kPhotocellStart ? 1 : 0;
    int32_t count = kSplitFields;
    for (int k = first; k < kSplitFields; ++k) {
        if (setup.splitDistance[k] == 0.0f) {
            count = k;
            break;
        }
    }
    return count + (setup.startConfig == kMicrophoneWithReaction ? 1 : 0);
}

}  // namespace kd
