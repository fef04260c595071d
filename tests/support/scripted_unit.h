// A timing unit that a test scripts exactly: which opens succeed, what the
// receive queue holds at each wake-up of the reader. It records every call.
#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "link/unit_driver.h"

namespace kd::test {

// Shared by the test and every open of the unit; all members under mutex.
struct UnitScript {
    std::mutex mutex;
    std::condition_variable changed;
    bool present = true;
    // A unit that has failed: it reports bytes, but every read of them fails.
    bool readFails = false;
    // Each entry becomes the receive queue when the reader next waits for data.
    std::deque<std::vector<uint8_t>> deliveries;
    std::deque<uint8_t> queue;
    std::vector<std::string> calls;
    std::vector<int32_t> readSizes;  // bytes asked for by each read
    std::chrono::milliseconds longestWait{0};
    int waits = 0;
    bool readerWaiting = false;  // inside WaitForData: all it was given is decoded
    // Keeps the reader in WaitForData (for up to 2 s) once it has taken every
    // delivery, as when its thread is not scheduled; bytes delivered meanwhile wait.
    bool readerHeld = false;
    int opens = 0;
    int closes = 0;

    void Deliver(std::vector<uint8_t> bytes) {
        std::lock_guard lock(mutex);
        deliveries.push_back(std::move(bytes));
        changed.notify_all();
    }
    void HoldReader(bool held) {
        std::lock_guard lock(mutex);
        readerHeld = held;
        changed.notify_all();
    }
    // Waits (up to a few seconds) until done() holds; done runs under the lock.
    template <typename Done>
    bool WaitUntil(Done done) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(5), [&] { return done(*this); });
    }
    std::vector<std::string> Calls() {
        std::lock_guard lock(mutex);
        return calls;
    }
};

class ScriptedUnit : public UnitDriver {
  public:
    explicit ScriptedUnit(std::shared_ptr<UnitScript> script) : script_(std::move(script)) {}

    static UnitDriverFactory Factory(std::shared_ptr<UnitScript> script) {
        return [script] { return std::make_unique<ScriptedUnit>(script); };
    }

    bool Open(const std::string& description) override {
        std::lock_guard lock(script_->mutex);
        script_->calls.push_back("open " + description);
        script_->opens += script_->present ? 1 : 0;
        return script_->present;
    }
    void Close() override { Record("close", &UnitScript::closes); }
    bool SetBaudRate(int32_t baud) override { return Record("baud " + std::to_string(baud)); }
    bool SetDataCharacteristics(uint8_t wordLength, uint8_t stopBits, uint8_t parity) override {
        return Record("data " + std::to_string(wordLength) + " " + std::to_string(stopBits) + " " +
                      std::to_string(parity));
    }
    bool Purge(uint32_t mask) override {
        std::lock_guard lock(script_->mutex);
        if (mask & kPurgeReceive) {
            script_->queue.clear();
        }
        script_->calls.push_back("purge " + std::to_string(mask));
        script_->changed.notify_all();
        return true;
    }
    bool SetRts() override { return Record("rts"); }
    bool SetDtr() override { return Record("dtr"); }
    bool WaitForData(std::chrono::milliseconds timeout) override {
        std::unique_lock lock(script_->mutex);
        ++script_->waits;
        script_->longestWait = std::max(script_->longestWait, timeout);
        script_->readerWaiting = true;
        script_->changed.notify_all();
        if (script_->deliveries.empty()) {
            // Bounded, so that a run stopped while the reader is held cannot hang.
            script_->changed.wait_for(lock, std::chrono::seconds(2),
                                      [&] { return !script_->readerHeld; });
        }
        if (script_->readFails) {
            return true;
        }
        script_->changed.wait_for(
            lock, timeout, [&] { return !script_->queue.empty() || !script_->deliveries.empty(); });
        script_->readerWaiting = false;
        if (script_->queue.empty() && !script_->deliveries.empty()) {
            const std::vector<uint8_t>& next = script_->deliveries.front();
            script_->queue.assign(next.begin(), next.end());
            script_->deliveries.pop_front();
        }
        return !script_->queue.empty();
    }
    int32_t QueuedBytes() override {
        std::lock_guard lock(script_->mutex);
        return script_->readFails ? 64 : static_cast<int32_t>(script_->queue.size());
    }
    int32_t Read(std::span<uint8_t> buffer) override {
        std::lock_guard lock(script_->mutex);
        script_->readSizes.push_back(static_cast<int32_t>(buffer.size()));
        if (script_->readFails) {
            return -1;
        }
        const size_t count = std::min(buffer.size(), script_->queue.size());
        std::copy_n(script_->queue.begin(), count, buffer.begin());
        script_->queue.erase(script_->queue.begin(),
                             script_->queue.begin() + static_cast<std::ptrdiff_t>(count));
        script_->changed.notify_all();
        return static_cast<int32_t>(count);
    }
    bool SetBitMode(uint8_t mask, uint8_t mode) override {
        return Record("bitmode " + std::to_string(mask) + " " + std::to_string(mode));
    }
    std::string Describe() const override { return "Scripted test unit"; }

  private:
    bool Record(const std::string& call, int UnitScript::*counter = nullptr) {
        std::lock_guard lock(script_->mutex);
        script_->calls.push_back(call);
        if (counter != nullptr) {
            ++(script_.get()->*counter);
        }
        script_->changed.notify_all();
        return true;
    }

    std::shared_ptr<UnitScript> script_;
};

}  // namespace kd::test
