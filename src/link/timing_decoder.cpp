/*
 * Decodes status bytes for the run set by DecoderReset, one byte per tick. DecodeStatusByte first
 * ends the run once the expected count or the mode's limit is reached. While the run is armed,
 * ApplyStartRules waits for the mode's start signal and then disarms it. After that,
 * ApplyRunningRules counts ticks and passes each new photocell interruption to the mode's Accept
 * method. That method stores the time, restarts the clock and publishes timeCount as the index of
 * the next entry.
 */
#include "link/timing_decoder.h"

namespace kd {

namespace {

// Events 4 and 6 of a shuttle are passed twice: out and back through the same gate.
constexpr bool IsDoublePassageEvent(int32_t n) {
    return n == 4 || n == 6;
}

}  // namespace

void TimingDecoder::DecoderReset(RunControl& run) {
    // The flags are cleared before armed is set; the tick counters are reset only when the start
    // byte arrives.
    activeRun_ = &run;
    firstPassage_ = true;
    run.startBlockCount.store(0);
    run.finished.store(0);
    run.dataReceived.store(0);
    run.reactionPending.store(0);
    run.armed.store(1);
}

void TimingDecoder::DecodeStatusByte(uint8_t b) {
    RunControl* run = activeRun_;
    if (run == nullptr) {
        return;
    }
    // Set for every byte, even after the run finished, so it shows that bytes are arriving at all.
    run->dataReceived.store(1, std::memory_order_relaxed);
    if (run->finished.load(std::memory_order_acquire)) {
        return;
    }
    // Only this thread raises timeCount while a run is active.
    const int32_t n = store_.timeCount.load(std::memory_order_relaxed);
    // A shuttle row has seven event columns before its total; never let a
    // larger expected count reach the total or the next row.
    const int32_t limit = run->decoderMode == kSpecialShuttle ? kShuttleEvents : kMaxEntries;
    // The run finishes on the byte after the last entry was stored: with expectedCount 3, the byte
    // storing entry 2 raises timeCount to 3, and the next byte sets finished.
    if (n >= run->expectedCount || n >= limit) {
        run->finished.store(1, std::memory_order_release);
        ++milestones_;
        return;
    }
    if (run->armed.load(std::memory_order_acquire)) {
        ApplyStartRules(*run, b);
    } else {
        ApplyRunningRules(*run, b, n);
    }
}

void TimingDecoder::ApplyStartRules(RunControl& run, uint8_t b) {
    bool started = false;
    bool reactionPending = false;
    switch (run.decoderMode) {
        case kMicrophoneStart:
            started = (b & kMicrophoneBit) != 0;
            break;
        case kPhotocellStart:
            started = (b & kPhotocellBit) != 0;
            break;
        case kPairedEvents:
        case kSpecialShuttle:
            started = (b & kPhotocellBit) != 0;
            if (started) {
                pairOpen_ = true;
            }
            break;
        case kStartBlockStart:
            // The block must be held without a gap: any byte without it resets the count. With a
            // hold of 51 bytes, the 52nd byte in a row starts the run.
            if ((b & kStartBlockBit) == 0) {
                run.startBlockCount.store(0, std::memory_order_relaxed);
            } else if (run.startBlockCount.load(std::memory_order_relaxed) >=
                       kStartBlockHoldBytes) {
                started = true;
            } else {
                run.startBlockCount.fetch_add(1, std::memory_order_relaxed);
            }
            break;
        case kMicrophoneWithReaction:
            started = reactionPending = (b & kMicrophoneBit) != 0;
            break;
        default:
            break;
    }
    // In other modes the counter stays at zero, so a later switch to the start-block mode begins
    // from nothing.
    if (run.decoderMode != kStartBlockStart) {
        run.startBlockCount.store(0, std::memory_order_relaxed);
    }
    // Written on every armed byte, so only the start byte itself can leave it set for the running
    // rules.
    run.reactionPending.store(reactionPending ? 1 : 0, std::memory_order_relaxed);
    if (!started) {
        return;
    }
    // The start byte itself is tick 0.
    signalRun_ = 0;
    tickCounter_ = 0;
    reactionTicks_ = 0;
    run.armed.store(0, std::memory_order_release);
    ++milestones_;
}

void TimingDecoder::ApplyRunningRules(RunControl& run, uint8_t b, int32_t n) {
    const int32_t t = ++tickCounter_;

    // Until the start block is first seen after the start, each byte counts as reaction time. That
    // time is stored at entry n without recomputing elapsed values. The local n then moves on, so
    // a split on the same byte goes to the next entry.
    if (run.reactionPending.load(std::memory_order_relaxed)) {
        if ((b & kStartBlockBit) == 0) {
            ++reactionTicks_;
        } else {
            run.reactionPending.store(0, std::memory_order_relaxed);
            StoreEntry(n, reactionTicks_, false);
            ++n;
            // The same byte may still carry the first split; it needs a free entry.
            if (n >= kMaxEntries) {
                return;
            }
        }
    }

    // A byte without the photocell ends the current interruption.
    if ((b & kPhotocellBit) == 0) {
        signalRun_ = 0;
        return;
    }
    ++signalRun_;
    // Interruptions within refractoryTicks of the clock's restart are ignored.
    if (t <= store_.refractoryTicks.load(std::memory_order_relaxed)) {
        return;
    }
    // The beam that restarted the clock has been interrupted ever since.
    if (t == signalRun_) {
        return;
    }

    switch (run.decoderMode) {
        case kPairedEvents:
            AcceptPairedEvent(n, t);
            break;
        case kSpecialShuttle:
            AcceptShuttleEvent(n, t);
            break;
        case kMicrophoneStart:
        case kPhotocellStart:
        case kStartBlockStart:
        case kMicrophoneWithReaction:
            AcceptSplitEvent(run, n, t);
            break;
        default:
            break;
    }
}

void TimingDecoder::AcceptPairedEvent(int32_t n, int32_t t) {
    // In paired mode the first accepted interruption only opens the pair; the second stores the
    // ticks since the first. Either one restarts the clock.
    tickCounter_ = 0;
    signalRun_ = 0;
    if (!pairOpen_) {
        pairOpen_ = true;
        return;
    }
    pairOpen_ = false;
    StoreEntry(n, t, true);
}

void TimingDecoder::AcceptShuttleEvent(int32_t n, int32_t t) {
    const int32_t row = store_.shuttleRow.load(std::memory_order_relaxed);
    const bool rowValid = row >= 0 && row < kShuttleRows;
    if (rowValid) {
        // On events 4 and 6 the first passage writes its time here, and the return passage
        // overwrites it with the longer time, since the clock is not restarted in between.
        store_.shuttleTable[row][n] = t;
    }
    if (IsDoublePassageEvent(n) && firstPassage_) {
        // The beam is still interrupted by the first passage: treat it as continuing.
        signalRun_ = t;
        firstPassage_ = false;
        return;
    }
    if (rowValid) {
        int32_t& total = store_.shuttleTable[row][kShuttleTotalColumn];
        // Only the final time of each event is added to the row's total.
        total = static_cast<int32_t>(int64_t{total} + t);
    }
    tickCounter_ = 0;
    signalRun_ = 0;
    firstPassage_ = true;
    // Shuttle times go only to the table, so timeCount is advanced here instead of through
    // StoreEntry.
    store_.timeCount.store(n + 1, std::memory_order_release);
    ++milestones_;
}

void TimingDecoder::AcceptSplitEvent(const RunControl& run, int32_t n, int32_t t) {
    int32_t v = t;
    // The latency is taken off only the first split after the start, or the second in reaction
    // mode, where entry 0 is the reaction time. From a start block, 1000 ticks are stored as 944.
    if (run.decoderMode == kStartBlockStart && n == 0) {
        v = t - kStartBlockLatencyTicks;
    } else if (run.decoderMode == kMicrophoneStart && n == 0) {
        v = t - kMicrophoneLatencyTicks;
    } else if (run.decoderMode == kMicrophoneWithReaction && n == 1) {
        v = t - kMicrophoneLatencyTicks;
    }
    signalRun_ = 0;
    tickCounter_ = 0;
    StoreEntry(n, v, true);
}

void TimingDecoder::StoreEntry(int32_t n, int32_t ticks, bool recompute) {
    store_.segmentTicks[n] = ticks;
    if (recompute) {
        // Elapsed values are recomputed before timeCount is published with release, so a reader
        // that sees the new count also sees them.
        store_.RecomputeElapsed(n + 1);
    }
    store_.timeCount.store(n + 1, std::memory_order_release);
    ++milestones_;
}

}  // namespace kd
