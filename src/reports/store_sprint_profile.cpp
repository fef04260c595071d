/*
 * Turns the results store into a sprint profile. RefusalFor turns away tests whose times do not
 * run from the start signal. PickSprintGates collects the gate distances and times, and
 * SprintProfileOf fits the model to them, then adds the force-velocity figures once mass and
 * height are known. A refused test or a failed fit comes back as an error with no profile. A
 * missing weight or height still gives a profile, with a note in place of the force part.
 */
#include "reports/store_sprint_profile.h"

#include <algorithm>

namespace kd {

namespace {

// Why a test of this kind has no gates timed from the start signal, or nothing.
std::optional<std::string> RefusalFor(const ResultsStore& store) {
    // The players flag is checked before the test kind, so a players test is refused whatever its
    // testKind holds.
    if (store.playersTest) {
        return "No sprint profile: a players test holds one time a player, not a sprint past "
               "gates.";
    }
    switch (store.testKind) {
        case kMicrophoneStart:
        case kStartBlockStart:
        case kMicrophoneWithReaction:
            return std::nullopt;
        case kPhotocellStart:
            return "No sprint profile: a photocell start times from Photocell I, not from the "
                   "start signal.";
        case kPairedEvents:
            return "No sprint profile: a shuttle run is not a sprint from a start signal.";
        case kSpecialShuttle:
            return "No sprint profile: a special shuttle is not a sprint from a start signal.";
        // Any kind not listed here, including a corrupt value, is refused with its number in the
        // reason.
        default:
            return "No sprint profile: the test kind " + std::to_string(store.testKind) +
                   " is unknown.";
    }
}

std::string MissingBodyNote(bool massKnown, bool heightKnown) {
    if (!massKnown && !heightKnown) {
        return "No force-velocity profile: the subject's weight and height are not known.";
    }
    // Reached with exactly one of the two known, so a known mass means the height is the missing
    // one.
    return massKnown ? "No force-velocity profile: the subject's height is not known."
                     : "No force-velocity profile: the subject's weight is not known.";
}

}  // namespace

SprintGatesResult PickSprintGates(const ResultsStore& store) {
    if (auto refusal = RefusalFor(store)) {
        return {std::nullopt, std::move(*refusal)};
    }
    // The count is clamped to [0, kMaxEntries], so a negative or oversized count never reads
    // outside the entry arrays; a count of -1 gives no gates at all.
    const int count = std::clamp(store.timeCount.load(std::memory_order_acquire), 0, kMaxEntries);
    // With the reaction time, entry 0 holds no gate, so the loop starts at entry 1.
    const int first = store.testKind == kMicrophoneWithReaction ? 1 : 0;
    SprintGates gates;
    for (int entry = first; entry < count; ++entry) {
        // Entries at distance 0 or below are skipped, and a distance and its time are always
        // pushed together, so both vectors keep the same length and order.
        if (store.elapsedDistance[entry] > 0.0f) {
            gates.distances.push_back(store.elapsedDistance[entry]);
            // Ticks are divided by 1000 to give seconds, so 1850 ticks become 1.85 s.
            gates.times.push_back(store.elapsedTicks[entry] / 1000.0);
        }
    }
    // The gates may be empty or too few here; whether they are enough is left to FitSprintProfile.
    return {std::move(gates), {}};
}

SprintProfileResult SprintProfileOf(const ResultsStore& store, const SubjectInfo& subject,
                                    const SprintProfileOptions& options) {
    SprintGatesResult picked = PickSprintGates(store);
    if (!picked.gates) {
        return {std::nullopt, std::move(picked.error)};
    }
    SprintFitResult fitted =
        FitSprintProfile(picked.gates->distances, picked.gates->times, options.fit);
    if (!fitted.fit) {
        return {std::nullopt, std::move(fitted.error)};
    }

    SprintProfile profile;
    profile.gates = std::move(*picked.gates);
    profile.fit = std::move(*fitted.fit);
    // A mass given in the options replaces the subject's weight; otherwise the subject's stored
    // value is used.
    profile.massKg = options.massKg.value_or(subject.subjectWeight);
    profile.heightCm = options.heightCm.value_or(subject.subjectHeight);
    // A value of 0 or below counts as not given.
    const bool massKnown = profile.massKg > 0.0;
    const bool heightKnown = profile.heightCm > 0.0;
    // The fitted profile is still returned, with only the force part replaced by the note.
    if (!massKnown || !heightKnown) {
        profile.forceVelocityNote = MissingBodyNote(massKnown, heightKnown);
        return {std::move(profile), {}};
    }
    ForceVelocityResult forceVelocity = ForceVelocityProfile(profile.fit.model, profile.massKg,
                                                             profile.heightCm / 100.0, options.air);
    profile.forceVelocity = forceVelocity.figures;
    // An error from the force-velocity step becomes the note, and the figures may then be empty.
    profile.forceVelocityNote = std::move(forceVelocity.error);
    return {std::move(profile), {}};
}

}  // namespace kd
