#include "training_day.h"

#include <algorithm>

#include "base/results_store.h"
#include "link/timing_decoder.h"

namespace kd::test {

namespace {

// Bits the unit may set that no decoder mode looks at.
constexpr uint8_t kStrayBits = 0x01 | 0x02 | 0x08 | 0x40 | 0x80;

class RunBuilder {
  public:
    explicit RunBuilder(std::mt19937_64& random) : random_(random) {}

    int64_t Uniform(int64_t low, int64_t high) {
        return std::uniform_int_distribution<int64_t>(low, high)(random_);
    }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

    void Line(int64_t at, int64_t duration, uint8_t bits) {
        pulses_.push_back({at, duration, bits});
    }

    // Gap to the next accepted event: often right past the bound, else anywhere up to 3 s on.
    int64_t EventGap(int64_t refractory) {
        return refractory + (Chance(0.3) ? Uniform(1, 3) : Uniform(1, 3000));
    }

    // The beam of an event at `at` (or of the start) and what follows it up
    // to the next event at `next`: held for a while, sometimes past the
    // refractory bound, and a stray interruption that ends by the bound.
    void BeamUntil(int64_t at, int64_t next, int64_t refractory) {
        const int64_t longest = next - at - 1;  // one clear byte before the next event
        const int64_t held =
            Chance(0.3) ? Uniform(1, longest) : Uniform(1, std::min<int64_t>(longest, 80));
        Line(at, held, kPhotocellBit);
        const int64_t from = at + held + 1;
        const int64_t to = std::min(at + refractory, next - 1);
        if (from <= to && Chance(0.5)) {
            const int64_t begin = Uniform(from, to);
            const int64_t end = Chance(0.5) ? to : Uniform(begin, to);
            Line(begin, end - begin + 1, kPhotocellBit);
        }
    }

    // Lines the armed decoder of this mode ignores, all ended before `start`.
    void Distractions(int64_t start, uint8_t bits) {
        for (int64_t count = Uniform(0, 4); count > 0; --count) {
            const int64_t at = Uniform(0, start - 2);
            Line(at, Uniform(1, start - 1 - at), bits);
        }
    }

    // The unit sends on after the last event, and the decoder marks the run
    // finished at the byte after it: the stream holds at least that byte.
    TrainingRun Finish(TrainingRun run, int64_t lastEvent) {
        const int64_t length = lastEvent + Uniform(2, 3000);
        for (int64_t count = Uniform(0, length / 500); count > 0; --count) {
            Line(Uniform(0, length - 1), Uniform(1, 60),
                 static_cast<uint8_t>(Uniform(1, 255) & kStrayBits));
        }
        run.bytes.assign(static_cast<size_t>(length), 0);
        for (Pulse& pulse : pulses_) {
            pulse.duration = std::min(pulse.duration, length - pulse.at);
            for (int64_t i = pulse.at; i < pulse.at + pulse.duration; ++i) {
                run.bytes[static_cast<size_t>(i)] |= pulse.bits;
            }
        }
        run.scenario.pulses = std::move(pulses_);
        run.scenario.silences.push_back({length, kNever});
        return run;
    }

  private:
    std::mt19937_64& random_;
    std::vector<Pulse> pulses_;
};

}  // namespace

TrainingRun MakeTrainingRun(std::mt19937_64& random) {
    RunBuilder b(random);
    TrainingRun run;
    run.mode = static_cast<int32_t>(b.Uniform(kMicrophoneStart, kSpecialShuttle));
    run.refractoryTicks = static_cast<int32_t>(b.Uniform(50, 1500));
    const int64_t refractory = run.refractoryTicks;

    // The start byte S: the decoder's tick 0.
    int64_t start = b.Uniform(60, 2000);
    switch (run.mode) {
        case kMicrophoneStart:
        case kMicrophoneWithReaction:
            b.Distractions(start, kPhotocellBit | kStartBlockBit);
            b.Line(start, b.Uniform(1, 300), kMicrophoneBit);
            break;
        case kStartBlockStart: {
            // Touches of the block too short to start, then the hold whose 52nd byte starts.
            int64_t at = b.Uniform(0, 200);
            for (int64_t touches = b.Uniform(0, 3); touches > 0; --touches) {
                const int64_t length =
                    b.Chance(0.5) ? kStartBlockHoldBytes : b.Uniform(1, kStartBlockHoldBytes);
                b.Line(at, length, kStartBlockBit);
                at += length + b.Uniform(1, 300);
            }
            b.Line(at, kStartBlockHoldBytes + 1 + b.Uniform(0, 400), kStartBlockBit);
            start = at + kStartBlockHoldBytes;
            b.Distractions(start, kMicrophoneBit | kPhotocellBit);
            break;
        }
        default:
            b.Distractions(start, kMicrophoneBit | kStartBlockBit);
            break;
    }
    const bool startBeam =
        run.mode == kPhotocellStart || run.mode == kPairedEvents || run.mode == kSpecialShuttle;

    // Accepted photocell events after the start, each with its clock reading t.
    int events = 0;
    switch (run.mode) {
        case kPairedEvents:
            run.expectedCount = static_cast<int32_t>(b.Uniform(1, 12));
            events = 2 * run.expectedCount - 1;  // close, open, close, ...
            break;
        case kSpecialShuttle:
            run.expectedCount = kShuttleEvents;
            run.shuttleRow = static_cast<int32_t>(b.Uniform(0, kShuttleRows - 1));
            events = kShuttleEvents;
            break;
        case kMicrophoneWithReaction:
            run.expectedCount = static_cast<int32_t>(b.Uniform(2, 7));
            events = run.expectedCount - 1;
            break;
        default:
            run.expectedCount = static_cast<int32_t>(b.Uniform(1, 6));
            events = run.expectedCount;
            break;
    }

    int64_t last = start;  // where the clock last restarted
    int64_t total = 0;
    for (int k = 0; k < events; ++k) {
        int64_t gap = b.EventGap(refractory);
        if (run.mode == kMicrophoneWithReaction && k == 0) {
            // The athlete leaves the block r bytes after the start, before the first split.
            const int64_t reaction = b.Uniform(80, 400);
            gap = std::max(gap, reaction + 2);
            b.Line(start + reaction + 1, b.Uniform(1, 200), kStartBlockBit);
            run.times.push_back(static_cast<int32_t>(reaction));
        }
        const int64_t event = last + gap;
        if (k > 0 || startBeam) {
            b.BeamUntil(last, event, refractory);
        }
        int64_t t = gap;
        int64_t restart = event;
        if (run.mode == kSpecialShuttle && (k == 4 || k == 6)) {
            // Out and back through the same gate: the clock runs on to the second passage.
            const int64_t held = b.Uniform(1, 400);
            b.Line(event, held, kPhotocellBit);
            restart = event + held + b.Uniform(1, 600);
            t = restart - last;
        }
        int64_t stored = t;
        if (k == 0 && run.mode == kMicrophoneStart) {
            stored = t - kMicrophoneLatencyTicks;
        } else if (k == 0 && run.mode == kStartBlockStart) {
            stored = t - kStartBlockLatencyTicks;
        } else if (k == 0 && run.mode == kMicrophoneWithReaction) {
            stored = t - kMicrophoneLatencyTicks;
        }
        if (run.mode != kPairedEvents || k % 2 == 0) {
            run.times.push_back(static_cast<int32_t>(stored));
            total += stored;
        }
        last = restart;
    }
    if (run.mode == kSpecialShuttle) {
        run.times.push_back(static_cast<int32_t>(total));
    }
    b.Line(last, b.Uniform(1, 300), kPhotocellBit);
    return b.Finish(std::move(run), last);
}

}  // namespace kd::test
