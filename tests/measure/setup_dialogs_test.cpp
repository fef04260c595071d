// The setup dialogs' rules and field checks, without their windows.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "base/field_validation.h"
#include "datafiles/athlete_name.h"
#include "measure/setup_dialog_rules.h"
#include "measure/split_setup.h"

namespace kd {
namespace {

struct NumberCase {
    std::string text;
    float min;
    float max;
    std::optional<std::string> message;
    float value;
};

TEST(FieldValidation, NumbersAreParsedAndRangeCheckedWithTheFrameworksMessages) {
    // Both bounds are inclusive (0.1 and 100 pass), a comma works as the decimal mark and
    // surrounding spaces are ignored. Empty text, words, a trailing unit and infinity all get the
    // plain "enter a number" message, not a range message. The range message prints the bounds in
    // shortest form: 0.1, 0, 100.
    const NumberCase cases[] = {
        {"12.5", 0.1f, 100.0f, std::nullopt, 12.5f},
        {" 7,25 ", 0.1f, 100.0f, std::nullopt, 7.25f},
        {"0.1", 0.1f, 100.0f, std::nullopt, 0.1f},
        {"100", 0.1f, 100.0f, std::nullopt, 100.0f},
        {"0", 0.1f, 100.0f, "Please enter a number between 0.1 and 100.", -1.0f},
        {"100.5", 0.0f, 100.0f, "Please enter a number between 0 and 100.", -1.0f},
        {"", 0.1f, 100.0f, "Please enter a number.", -1.0f},
        {"ten", 0.1f, 100.0f, "Please enter a number.", -1.0f},
        {"1.5m", 0.1f, 100.0f, "Please enter a number.", -1.0f},
        {"inf", 0.1f, 100.0f, "Please enter a number.", -1.0f},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Reset to -1 on every case, so a refused text that still wrote the output would show as a
        // mismatch against the expected -1.
        float value = -1.0f;
        EXPECT_EQ(ValidateNumberField(c.text, c.min, c.max, value), c.message);
        EXPECT_EQ(value, c.value);
    }
}

TEST(FieldValidation, IntegersAndTextLengths) {
    int32_t value = -1;
    EXPECT_EQ(ValidateIntegerField("50", 1, 50, value), std::nullopt);
    EXPECT_EQ(value, 50);
    // The upper bound of 50 is inclusive, so 51 is the first value refused.
    EXPECT_EQ(ValidateIntegerField("51", 1, 50, value),
              "Please enter an integer between 1 and 50.");
    // A decimal point makes the text no integer at all, even when the value is whole.
    EXPECT_EQ(ValidateIntegerField("5.0", 1, 50, value), "Please enter an integer.");
    // A value too big for 32 bits reads as "not an integer", not as out of range.
    EXPECT_EQ(ValidateIntegerField("99999999999", 1, 50, value), "Please enter an integer.");
    // The output still holds the 50 from the first accepted call: none of the three refusals wrote
    // to it.
    EXPECT_EQ(value, 50);
    // Exactly 65 characters is still accepted, so the limit is inclusive.
    EXPECT_EQ(ValidateTextLength(std::string(65, 'a'), 65), std::nullopt);
    // Characters, not bytes: 65 e-acutes are 130 bytes.
    std::string accented;
    for (int i = 0; i < 65; ++i) {
        accented += "\xC3\xA9";
    }
    EXPECT_EQ(ValidateTextLength(accented, 65), std::nullopt);
    // One ASCII character past the 65 accented ones goes over the limit.
    EXPECT_EQ(ValidateTextLength(accented + "x", 65), "Please enter no more than 65 characters.");
}

TEST(SplitSetup, ListIndexAndStartConfigTurnIntoEachOther) {
    // The list has four rows, but the configurations it stores are 0, 1, 3 and 4. So row 2 maps to
    // 3 and row 3 to 4, and the mapping works both ways.
    const std::array<int32_t, 4> stored{0, 1, 3, 4};
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(StartConfigOf(index), stored[static_cast<size_t>(index)]);
        EXPECT_EQ(StartListIndex(stored[static_cast<size_t>(index)]), index);
    }
    // Left over from a special shuttle.
    EXPECT_EQ(StartListIndex(kSpecialShuttle), 0);
}

TEST(SplitSetup, SelectionMovesTheMinimumAndTheHint) {
    // A setup already on a start-block start opens with list row 2 selected and that start's hint
    // shown.
    SplitDialogState state = OpenSplitDialog(kStartBlockStart);
    EXPECT_EQ(state.listIndex, 2);
    EXPECT_EQ(state.hint, kStartBlockHint);

    // The photocell start disables the start field and lets it be 0, while the first split must
    // then be at least 0.1. The hint becomes 31 spaces.
    SelectStartConfiguration(state, kPhotocellStartIndex);
    EXPECT_FALSE(state.startFieldEnabled);
    EXPECT_EQ(state.startMinimum, 0.0f);
    EXPECT_EQ(state.firstSplitMinimum, 0.1f);
    EXPECT_EQ(state.hint, std::string(31, ' '));

    // Row 0 swaps the minimums back: the start field needs at least 0.1 and the first split may be
    // 0.
    SelectStartConfiguration(state, 0);
    EXPECT_TRUE(state.startFieldEnabled);
    EXPECT_EQ(state.startMinimum, 0.1f);
    EXPECT_EQ(state.firstSplitMinimum, 0.0f);
}

TEST(SplitSetup, OkRefusesTheFirstBadFieldAndChangesNothing) {
    TestSetup setup;
    // Six texts, one per split field, tried under the photocell start's minimums. The first
    // refusal is reported as kDistance2 with the 0.1-to-100 range, and the setup's start
    // configuration stays 0, so a refusal writes nothing.
    const std::array<std::string, 6> photocellTexts{"0", "0", "10", "0", "0", "0"};
    SplitDialogState state = OpenSplitDialog(kPhotocellStart);
    const auto error = AcceptSplitDialog(state, photocellTexts, setup);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->field, SplitField::kDistance2);
    EXPECT_EQ(error->message, "Please enter a number between 0.1 and 100.");
    EXPECT_EQ(setup.startConfig, 0);

    const std::array<std::string, 6> good{"20", "10", "10", "0", "0", "0"};
    // Row 3 stores configuration 4, per the mapping above, and the setup then holds it as
    // kMicrophoneWithReaction.
    SelectStartConfiguration(state, 3);
    EXPECT_FALSE(AcceptSplitDialog(state, good, setup));
    EXPECT_EQ(setup.startConfig, kMicrophoneWithReaction);
    // The third text, "10", lands in splitDistance[2].
    EXPECT_EQ(setup.splitDistance[2], 10.0f);
}

struct ExpectedCase {
    int32_t startConfig;
    std::array<float, 6> distances;
    int32_t expected;
};

TEST(SplitSetup, ExpectedCountStopsAtTheFirstZeroDistance) {
    // Counting stops at the first zero distance, so 20, 0, 10 counts 1. With reaction the count is
    // one more than the distances (20, 10 gives 3, six distances give 7). Under the photocell
    // start a leading 0 does not stop the count (0, 10, 10 gives 3).
    const ExpectedCase cases[] = {
        {kMicrophoneStart, {20, 10, 10, 0, 0, 0}, 3},
        {kPhotocellStart, {0, 10, 10, 0, 0, 0}, 3},
        {kMicrophoneWithReaction, {20, 10, 0, 0, 0, 0}, 3},
        {kMicrophoneStart, {20, 0, 10, 0, 0, 0}, 1},
        {kStartBlockStart, {10, 10, 10, 10, 10, 10}, 6},
        {kMicrophoneWithReaction, {10, 10, 10, 10, 10, 10}, 7},
    };
    for (const ExpectedCase& c : cases) {
        TestSetup setup;
        setup.startConfig = c.startConfig;
        std::copy(c.distances.begin(), c.distances.end(), setup.splitDistance);
        EXPECT_EQ(SplitExpectedCount(setup), c.expected) << c.startConfig;
    }
}

TEST(ShuttleSetup, RangesOfBothFields) {
    TestSetup setup;
    // The shuttle distance has the same 0.1 minimum as the split distances.
    EXPECT_EQ(AcceptShuttleDialog("0", "5", setup)->message,
              "Please enter a number between 0.1 and 100.");
    // A segment count of 0 is refused, and the segments keep the fresh setup's 0.
    EXPECT_EQ(AcceptShuttleDialog("10", "0", setup)->field, ShuttleField::kSegments);
    EXPECT_EQ(setup.shuttleSegments, 0);
    // 50 segments is still accepted, and accepting writes both the distance and the segment count.
    EXPECT_FALSE(AcceptShuttleDialog("10", "50", setup));
    EXPECT_EQ(setup.shuttleSegments, 50);
    EXPECT_EQ(setup.shuttleDistance, 10.0f);
}

TEST(PlayersSetup, RefusedWithoutAProtocol) {
    ResultsStore store;
    // The test is refused with this text until player names are marked valid, and allowed once
    // they are.
    EXPECT_EQ(RefusePlayersTest(store), "No protocol loaded");
    store.playerNamesValid = true;
    EXPECT_EQ(RefusePlayersTest(store), std::nullopt);
}

TEST(SpecialShuttleSetup, OkWritesBothCopiesOfEachDistanceAndTheStartConfig) {
    auto store = std::make_unique<ResultsStore>();
    // A different name is stored first, so the opened dialog shows the name passed in, not the
    // stored one. The count and both distances show the fresh store's 6, 5 and 10.
    ASSERT_EQ(SetAthleteName(store->specialShuttleSetup, "Last One"), AthleteNameResult::kSet);
    const SpecialShuttleDialogTexts opened =
        OpenSpecialShuttleDialog(store->specialShuttleSetup, "Kral Peter");
    EXPECT_EQ(opened.athleteName, "Kral Peter");
    EXPECT_EQ(opened.shuttleCount, "6");
    EXPECT_EQ(opened.distanceI, "5");
    EXPECT_EQ(opened.distanceII, "10");

    // The name holds one two-byte UTF-8 character that fits the Western European code page, and it
    // reads back byte for byte.
    EXPECT_FALSE(AcceptSpecialShuttleDialog({"Zo\xC3\xAB", "3", "4.5", "9"}, *store));
    const SpecialShuttleSetup& setup = store->specialShuttleSetup;
    EXPECT_EQ(AthleteNameUtf8(setup), "Zo\xC3\xAB");
    EXPECT_EQ(setup.shuttleCount, 3);
    // The distances land in the b copies of both fields.
    EXPECT_EQ(setup.distanceIb, 4.5f);
    EXPECT_EQ(setup.distanceIIb, 9.0f);
    // Accepting also switches the main setup to the special shuttle.
    EXPECT_EQ(store->setup.startConfig, kSpecialShuttle);
}

TEST(SpecialShuttleSetup, RefusalsNameTheirFieldAndChangeNothing) {
    struct Case {
        SpecialShuttleDialogTexts texts;
        SpecialShuttleField field;
        std::string message;
    };
    // Each case breaks exactly one field and keeps the others valid: 66 characters against 65, a
    // character outside the code page, count 11 against 10, distance I 50.5 against 50, and
    // distance II 0.05 against 0.1.
    const Case cases[] = {
        {{std::string(66, 'a'), "3", "5", "10"},
         SpecialShuttleField::kAthleteName,
         "Please enter no more than 65 characters."},
        {{"\xE4\xB8\xAD", "3", "5", "10"},
         SpecialShuttleField::kAthleteName,
         "The name may hold only Western European (Windows-1252) characters."},
        {{"A", "11", "5", "10"},
         SpecialShuttleField::kShuttleCount,
         "Please enter an integer between 1 and 10."},
        {{"A", "3", "50.5", "10"},
         SpecialShuttleField::kDistanceI,
         "Please enter a number between 0.1 and 50."},
        {{"A", "3", "5", "0.05"},
         SpecialShuttleField::kDistanceII,
         "Please enter a number between 0.1 and 100."},
    };
    for (const Case& c : cases) {
        // A fresh store for each case, so the 6 and 0 checked below are its untouched defaults.
        auto store = std::make_unique<ResultsStore>();
        const auto error = AcceptSpecialShuttleDialog(c.texts, *store);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->field, c.field);
        EXPECT_EQ(error->message, c.message);
        EXPECT_EQ(store->specialShuttleSetup.shuttleCount, 6);
        EXPECT_EQ(store->setup.startConfig, 0);
    }
}

}  // namespace
}  // namespace kd
