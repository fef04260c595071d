#include "link/simulated_unit.h"

#include <algorithm>
#include <limits>
#include <thread>

#include "link/builtin_scenarios.h"

namespace kd {

SimulatedUnit::SimulatedUnit(Scenario scenario, std::string description, Options options)
    : ClockedUnit(std::move(description), options.speed), record_(std::move(options.record)) {
    player_.Add(scenario);
    if (!record_) {
        record_ = std::make_shared<SimulatorRecord>();
    }
}

SimulatedUnit::SimulatedUnit(const ResultsStore& store, std::string description, Options options)
    : ClockedUnit(std::move(description), options.speed),
      store_(&store),
      record_(std::move(options.record)) {
    if (!record_) {
        record_ = std::make_shared<SimulatorRecord>();
    }
}

void SimulatedUnit::FollowRun() {
    // A run armed between special shuttles is armed before its finished flag
    // is cleared, and the decoder ignores every byte until then: a start sent
    // earlier would be lost.
    if (store_ == nullptr || store_->run.armed.load(std::memory_order_acquire) == 0 ||
        store_->run.finished.load(std::memory_order_acquire) != 0) {
        return;
    }
    // Armed while the start of the latest run is still to come: it is on its way.
    if (runStart_ >= position_) {
        return;
    }
    // Armed again after a start was sent: a new run, the rest of the old one abandoned.
    player_.DropFrom(position_);
    const RunPlan plan = PlanBuiltinRun(ReadRunSetup(*store_), position_ + kStartDelayMs);
    player_.Add(plan.scenario);
    runStart_ = plan.startByte;
}

bool SimulatedUnit::WaitForData(std::chrono::milliseconds timeout) {
    const auto deadline = ByteClock::Clock::now() + timeout;
    while (true) {
        FollowRun();
        const int64_t first = player_.NextSent(position_);
        if (first >= kNever) {
            std::this_thread::sleep_until(deadline);
            return false;
        }
        const int64_t batchEnd = first + kBatchBytes - 1;
        if (clock_.Due() > batchEnd) {
            return true;
        }
        if (ByteClock::Clock::now() >= deadline) {
            return QueuedBytes() > 0;
        }
        std::this_thread::sleep_until(std::min(deadline, clock_.DueTime(batchEnd)));
    }
}

int32_t SimulatedUnit::QueuedBytes() {
    const int64_t count = player_.CountSent(position_, clock_.Due());
    return static_cast<int32_t>(std::min<int64_t>(count, std::numeric_limits<int32_t>::max()));
}

int32_t SimulatedUnit::Read(std::span<uint8_t> buffer) {
    handedOver_ = true;
    const int64_t due = clock_.Due();
    size_t count = 0;
    while (count < buffer.size()) {
        const int64_t at = player_.NextSent(position_);
        if (at >= due) {
            break;
        }
        buffer[count++] = player_.StatusAt(at);
        position_ = at + 1;
    }
    return static_cast<int32_t>(count);
}

bool SimulatedUnit::SetBitMode(uint8_t mask, uint8_t mode) {
    record_->bitModeMask.store(mask);
    record_->bitMode.store(mode);
    return true;
}

}  // namespace kd
