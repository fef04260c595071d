/*
 * Turns the texts of the shuttle run, players test and special shuttle dialogs into setup records.
 * Each Accept function checks the fields in dialog order, returns the first refused field with its
 * message, and writes into the setup only once every field has passed.
 */
#include "measure/setup_dialog_rules.h"

#include "datafiles/athlete_name.h"

namespace kd {

// The parsed values go into locals first, so a refused distance or segment count leaves setup
// untouched. The distance is checked before the segments.
std::optional<FieldError<ShuttleField>> AcceptShuttleDialog(std::string_view distanceText,
                                                            std::string_view segmentsText,
                                                            TestSetup& setup) {
    float distance = 0.0f;
    int32_t segments = 0;
    if (auto message =
            ValidateNumberField(distanceText, kMinShuttleDistance, kMaxShuttleDistance, distance)) {
        return FieldError{ShuttleField::kDistance, std::move(*message)};
    }
    if (auto message = ValidateIntegerField(segmentsText, kMinShuttleSegments, kMaxShuttleSegments,
                                            segments)) {
        return FieldError{ShuttleField::kSegments, std::move(*message)};
    }
    setup.shuttleDistance = distance;
    setup.shuttleSegments = segments;
    return std::nullopt;
}

// Only playerNamesValid decides. The split, shuttle and special shuttle starts clear it, so a
// protocol must be loaded again after them.
std::optional<std::string> RefusePlayersTest(const ResultsStore& store) {
    if (!store.playerNamesValid) {
        return std::string(kNoProtocolLoaded);
    }
    return std::nullopt;
}

// The count is printed with to_string and the distances with FormatFieldNumber; only the Ia and
// IIa distances are shown.
SpecialShuttleDialogTexts OpenSpecialShuttleDialog(const SpecialShuttleSetup& setup,
                                                   std::string_view athleteName) {
    return {std::string(athleteName), std::to_string(setup.shuttleCount),
            FormatFieldNumber(setup.distanceIa), FormatFieldNumber(setup.distanceIIa)};
}

std::optional<FieldError<SpecialShuttleField>> AcceptSpecialShuttleDialog(
    const SpecialShuttleDialogTexts& texts, ResultsStore& store) {
    // The validators and SetAthleteName write into this copy as they go; the store gets it only
    // after every field has passed.
    SpecialShuttleSetup accepted = store.specialShuttleSetup;
    // The length is checked before the character set, so an over-long name gets the length
    // message.
    if (auto message = ValidateTextLength(texts.athleteName, kMaxAthleteNameLength)) {
        return FieldError{SpecialShuttleField::kAthleteName, std::move(*message)};
    }
    if (SetAthleteName(accepted, texts.athleteName) != AthleteNameResult::kSet) {
        return FieldError{SpecialShuttleField::kAthleteName,
                          "The name may hold only Western European (Windows-1252) characters."};
    }
    if (auto message = ValidateIntegerField(texts.shuttleCount, kMinShuttleCount, kMaxShuttleCount,
                                            accepted.shuttleCount)) {
        return FieldError{SpecialShuttleField::kShuttleCount, std::move(*message)};
    }
    if (auto message = ValidateNumberField(texts.distanceI, kMinSpecialDistance, kMaxDistanceI,
                                           accepted.distanceIa)) {
        return FieldError{SpecialShuttleField::kDistanceI, std::move(*message)};
    }
    if (auto message = ValidateNumberField(texts.distanceII, kMinSpecialDistance, kMaxDistanceII,
                                           accepted.distanceIIa)) {
        return FieldError{SpecialShuttleField::kDistanceII, std::move(*message)};
    }
    // The dialog has one field for each distance, so the b distances always equal the a ones.
    accepted.distanceIb = accepted.distanceIa;
    accepted.distanceIIb = accepted.distanceIIa;
    store.specialShuttleSetup = accepted;
    // This value is later turned back into the microphone start when the split dialog is opened
    // through SplitTest.
    store.setup.startConfig = kSpecialShuttle;
    return std::nullopt;
}

}  // namespace kd
