#include "link/builtin_scenarios.h"

#include <algorithm>
#include <cmath>

#include "link/timing_decoder.h"

namespace kd {

namespace {

constexpr int64_t kBeamMs = 30;     // a runner interrupts a beam this long
constexpr int64_t kSoundMs = 25;    // the start sound on the microphone line
constexpr int64_t kBlockMs = 1000;  // the start-block line once the athlete has left the block
constexpr int32_t kReactionMs = 160;
constexpr double kUnsetDistance = 10.0;
constexpr double kPlayerDistance = 20.0;
constexpr double kTopSpeed = 9.2;         // m/s
constexpr double kSpeedUpSeconds = 1.15;  // time constant of the approach to top speed

// Milliseconds a sprinter needs for `metres` from a standing start, with the
// speed approaching kTopSpeed exponentially.
double SprintMs(double metres) {
    const auto covered = [](double t) {
        return kTopSpeed * (t - kSpeedUpSeconds * (1.0 - std::exp(-t / kSpeedUpSeconds)));
    };
    double low = 0.0;
    double high = 1000.0;
    for (int i = 0; i < 60; ++i) {
        const double middle = (low + high) / 2.0;
        (covered(middle) < metres ? low : high) = middle;
    }
    return high * 1000.0;
}

class PlanBuilder {
  public:
    PlanBuilder(const RunSetup& setup, int64_t startAt)
        : shortest_(std::max(setup.refractoryTicks + 30, 120)), at_(startAt) {}

    // An interval the decoder accepts as an event: longer than the refractory period.
    int32_t Accepted(double ms) const {
        return std::max(static_cast<int32_t>(std::lround(ms)), shortest_);
    }
    void Line(int64_t at, int64_t duration, uint8_t bits) {
        plan_.scenario.pulses.push_back({at, duration, bits});
    }
    // A photocell event `ticks` after the last one (or the start); returns its byte.
    int64_t BeamAfter(int64_t ticks) {
        at_ += ticks;
        Line(at_, kBeamMs, kPhotocellBit);
        return at_;
    }
    // A first passage of a two-passage event: the clock runs on to the second.
    void PassageAfter(int64_t ticks) { Line(at_ + ticks, kBeamMs, kPhotocellBit); }
    void Store(int32_t ticks) { plan_.times.push_back(ticks); }
    void Start(std::string name, int64_t startByte) {
        plan_.name = std::move(name);
        plan_.startByte = startByte;
        at_ = startByte;
    }
    RunPlan Take() { return std::move(plan_); }

  private:
    int32_t shortest_;
    int64_t at_;
    RunPlan plan_;
};

double Distance(float metres) {
    return metres > 0.0f ? metres : kUnsetDistance;
}

RunPlan PlanSprint(const RunSetup& setup, int64_t startAt) {
    PlanBuilder plan(setup, startAt);
    int32_t splits = setup.expectedCount;
    int firstDistance = 0;
    double runUp = 0.0;  // metres run before the first timed distance
    double reaction = 0.0;
    int32_t latency = 0;
    switch (setup.decoderMode) {
        case kPhotocellStart:
            plan.Line(startAt, kBeamMs, kPhotocellBit);
            plan.Start("sprint, Photocell I start", startAt);
            // Entries begin at 1: the clock starts at Photocell I, passed at a run.
            splits -= 1;
            firstDistance = 1;
            runUp = 2.0;
            break;
        case kStartBlockStart:
            plan.Line(startAt, kBlockMs, kStartBlockBit);
            plan.Start("sprint, start-block start", startAt + kStartBlockHoldBytes);
            latency = kStartBlockLatencyTicks;
            break;
        case kMicrophoneWithReaction:
            plan.Line(startAt, kSoundMs, kMicrophoneBit);
            plan.Start("sprint, microphone start with reaction time", startAt);
            // The reaction time is the count of bytes between the start and the
            // first one with the start-block line.
            plan.Line(startAt + kReactionMs + 1, kBlockMs, kStartBlockBit);
            if (splits > 0) {
                plan.Store(kReactionMs);
            }
            splits -= 1;
            reaction = kReactionMs;
            latency = kMicrophoneLatencyTicks;
            break;
        default:
            plan.Line(startAt, kSoundMs, kMicrophoneBit);
            plan.Start("sprint, microphone start", startAt);
            reaction = kReactionMs;
            latency = kMicrophoneLatencyTicks;
            break;
    }
    splits = std::clamp(splits, 0, kMaxEntries - firstDistance);
    double covered = runUp;
    for (int32_t i = 0; i < splits; ++i) {
        const int index = firstDistance + i;
        const double metres =
            index < 6 ? Distance(setup.setup.splitDistance[index]) : kUnsetDistance;
        double split = SprintMs(covered + metres) - SprintMs(covered);
        covered += metres;
        const int32_t taken = i == 0 ? latency : 0;
        if (i == 0) {
            split += reaction;
        }
        const int32_t ticks = plan.Accepted(split + taken);
        plan.BeamAfter(ticks);
        plan.Store(ticks - taken);
    }
    return plan.Take();
}

// Shuttle run and players test: an event opens a time, the next one closes it.
RunPlan PlanPairs(const RunSetup& setup, int64_t startAt) {
    PlanBuilder plan(setup, startAt);
    // The players test writes its distance only after the link has started, so
    // the two are told apart by the count: a shuttle run expects one more than
    // its segments.
    const bool shuttleRun = setup.expectedCount == setup.setup.shuttleSegments + 1;
    plan.Line(startAt, kBeamMs, kPhotocellBit);
    plan.Start(shuttleRun ? "shuttle run" : "players test", startAt);
    const int32_t pairs = std::clamp(setup.expectedCount - (shuttleRun ? 1 : 0), 0, kMaxEntries);
    const double segment = SprintMs(Distance(setup.setup.shuttleDistance));
    for (int32_t k = 0; k < pairs; ++k) {
        if (k > 0) {
            // Turning at the end of a segment, or the next player stepping up.
            plan.BeamAfter(plan.Accepted(shuttleRun ? 450.0 : 2500.0));
        }
        // Shuttle segments slow down a little; players differ a little.
        const double ms = shuttleRun ? segment * (1.0 + 0.015 * k)
                                     : SprintMs(kPlayerDistance) * (1.0 + 0.03 * ((k * 7) % 5 - 2));
        const int32_t ticks = plan.Accepted(ms);
        plan.BeamAfter(ticks);
        plan.Store(ticks);
    }
    return plan.Take();
}

RunPlan PlanSpecialShuttle(const RunSetup& setup, int64_t startAt) {
    PlanBuilder plan(setup, startAt);
    plan.Line(startAt, kBeamMs, kPhotocellBit);
    plan.Start("special shuttle", startAt);
    const double tired = 1.0 + 0.02 * std::clamp(setup.shuttleRow, 0, kShuttleRows - 1);
    const double shortRun = SprintMs(Distance(setup.specialShuttle.distanceIa));
    const double longRun = SprintMs(Distance(setup.specialShuttle.distanceIIa));
    struct Event {
        double ms;
        bool twoPassages;
    };
    const Event events[kShuttleEvents] = {
        {shortRun, false},        {0.8 * shortRun + 400.0, false},
        {0.85 * shortRun, false}, {0.8 * shortRun + 450.0, false},
        {0.95 * longRun, true},   {0.8 * shortRun + 500.0, false},
        {longRun, true},
    };
    for (const Event& event : events) {
        int32_t ticks = plan.Accepted(event.ms * tired);
        if (event.twoPassages) {
            // Out through the gate and back: the time is taken at the second passage.
            const int32_t out = plan.Accepted(event.ms * tired / 2.0);
            ticks = std::max<int32_t>(ticks, out + kBeamMs + 120);
            plan.PassageAfter(out);
        }
        plan.BeamAfter(ticks);
        plan.Store(ticks);
    }
    return plan.Take();
}

}  // namespace

RunSetup ReadRunSetup(const ResultsStore& store) {
    RunSetup setup;
    setup.decoderMode = store.run.decoderMode;
    setup.expectedCount = store.run.expectedCount;
    setup.refractoryTicks = store.refractoryTicks.load(std::memory_order_relaxed);
    setup.shuttleRow = store.shuttleRow.load(std::memory_order_relaxed);
    setup.setup = store.setup;
    setup.specialShuttle = store.specialShuttleActive;
    return setup;
}

RunPlan PlanBuiltinRun(const RunSetup& setup, int64_t startAt) {
    switch (setup.decoderMode) {
        case kPairedEvents:
            return PlanPairs(setup, startAt);
        case kSpecialShuttle:
            return PlanSpecialShuttle(setup, startAt);
        default:
            return PlanSprint(setup, startAt);
    }
}

}  // namespace kd
