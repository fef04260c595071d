/*
 * Drives the timing unit through drivers made by the factory, in one of two modes that linkBusy_
 * keeps apart: a setup access that holds deviceHandle_ to send the sensitivity, or a streaming
 * run. LinkStart resets the decoder and probes the unit. It then opens the unit again, configures
 * the line and launches the reader thread. The reader waits for data, reads the queue in chunks,
 * and passes each chunk to the tap and the decoder. StopRun sets stopRequested_, joins the reader,
 * and only then closes and drops the handle.
 */
#include "link/device_link.h"

#include <algorithm>
#include <array>
#include <system_error>

namespace kd {

DeviceLink::DeviceLink(TimingDecoder& decoder, UnitDriverFactory factory, ReaderLauncher launcher)
    : decoder_(decoder), factory_(std::move(factory)), launcher_(std::move(launcher)) {}

// StopRun joins a running reader before its handle is closed; without a run, a handle held by the
// setup access is closed here.
DeviceLink::~DeviceLink() {
    StopRun();
    if (deviceHandle_) {
        deviceHandle_->Close();
    }
}

std::unique_ptr<UnitDriver> DeviceLink::OpenUnit() {
    std::unique_ptr<UnitDriver> driver = factory_ ? factory_() : nullptr;
    if (!driver || !driver->Open(kUnitDescription)) {
        return nullptr;
    }
    return driver;
}

bool DeviceLink::LinkProbe() {
    std::unique_ptr<UnitDriver> driver = OpenUnit();
    if (!driver) {
        return false;
    }
    driver->Close();
    return true;
}

bool DeviceLink::LinkOpenForSetup() {
    // A run or a setup access that already holds the unit blocks a second access.
    if (linkBusy_ || deviceHandle_) {
        return false;
    }
    deviceHandle_ = OpenUnit();
    if (!deviceHandle_) {
        return false;
    }
    linkBusy_ = true;
    setupOpened_ = true;
    return true;
}

bool DeviceLink::LinkSendSensitivity(int32_t sensitivity) {
    if (!linkBusy_ || !deviceHandle_ || sensitivity < 0 || sensitivity > kMaxSensitivity) {
        return false;
    }
    // The sent mask combines the output pattern with the level: level 5 gives 240 + 5 = 245, so
    // the upper four lines are outputs and the lower four carry 0101.
    return deviceHandle_->SetBitMode(static_cast<uint8_t>(kSensitivityOutputMask + sensitivity),
                                     kCbusBitMode);
}

void DeviceLink::LinkCloseSetup() {
    // A run's handle is left to LinkStop, which joins the reader before it closes the handle.
    if (!setupOpened_) {
        return;
    }
    deviceHandle_->Close();
    deviceHandle_.reset();
    linkBusy_ = false;
    setupOpened_ = false;
}

bool DeviceLink::LinkStart(RunControl& run) {
    if (linkBusy_) {
        return false;
    }
    decoder_.DecoderReset(run);
    // The probe opens and closes the unit, so a missing unit fails before linkBusy_ is set.
    if (!LinkProbe()) {
        return false;
    }
    linkBusy_ = true;
    if (!OpenForStreaming()) {
        linkBusy_ = false;
        return false;
    }
    return true;
}

bool DeviceLink::OpenForStreaming() {
    if (deviceHandle_) {
        return false;
    }
    // Cleared before the reader starts, so a request left over from an earlier run cannot end this
    // run at once.
    stopRequested_.store(false, std::memory_order_relaxed);
    std::unique_ptr<UnitDriver> driver = OpenUnit();
    if (!driver) {
        return false;
    }
    // The unit's answers to these calls are not examined: a unit that took the
    // open but not a setting still streams, and a stream that never comes is
    // caught by the view's timer.
    driver->SetBaudRate(kUnitBaudRate);
    driver->SetDataCharacteristics(kWordLength8, kOneStopBit, kNoParity);
    driver->Purge(kPurgeReceive | kPurgeTransmit);
    driver->SetRts();
    driver->SetDtr();
    deviceHandle_ = std::move(driver);
    try {
        // The reader calls ReaderLoop on this object, so StopRun, which the destructor calls, must
        // join it before the object goes away.
        readerThread_ = launcher_([this] { ReaderLoop(); });
    } catch (const std::system_error&) {
        // Without a reader the run would only time out for lack of data.
        deviceHandle_->Close();
        deviceHandle_.reset();
        return false;
    }
    return true;
}

void DeviceLink::LinkStop() {
    if (!linkBusy_) {
        return;
    }
    StopRun();
    linkBusy_ = false;
}

void DeviceLink::StopRun() {
    if (!readerThread_.joinable()) {
        return;
    }
    stopRequested_.store(true, std::memory_order_release);
    // The reader looks at the request at least every kReaderWaitTimeout.
    readerThread_.join();
    // The handle is closed only after the join, because the reader holds a reference to this
    // driver.
    deviceHandle_->Close();
    deviceHandle_.reset();
}

void DeviceLink::ReaderLoop() {
    UnitDriver& unit = *deviceHandle_;
    std::array<uint8_t, kReadChunkBytes> buffer;
    // The second purge, on the reader thread, drops whatever queued between the open and the first
    // look.
    unit.Purge(kPurgeReceive | kPurgeTransmit);
    while (!stopRequested_.load(std::memory_order_acquire)) {
        readerLooks_.fetch_add(1);
        // Taken before decoding so that the loop below can wake once per milestone this look
        // added; 3 before and 5 after gives two calls, and != keeps the count right if the counter
        // wraps.
        const uint32_t milestones = decoder_.Milestones();
        DecodeQueuedBytes(unit, buffer);
        readerLooks_.fetch_add(1);
        if (wake_) {
            for (uint32_t m = milestones; m != decoder_.Milestones(); ++m) {
                wake_();
            }
        }
    }
}

void DeviceLink::DecodeQueuedBytes(UnitDriver& unit, std::span<uint8_t, kReadChunkBytes> buffer) {
    if (!unit.WaitForData(kReaderWaitTimeout)) {
        return;
    }
    // Everything queued at the wake-up is decoded before the next look at the stop.
    int32_t remaining = unit.QueuedBytes();
    while (remaining > 0) {
        // The buffer caps each read: 2500 queued bytes are read as 1024, 1024 and 452.
        const int32_t chunk = std::min(remaining, kReadChunkBytes);
        remaining -= chunk;
        const int32_t got = unit.Read(std::span(buffer).first(static_cast<size_t>(chunk)));
        // The count Read returns is clamped, so the tap and the decoder see only bytes inside this
        // chunk.
        const auto bytes =
            std::span<const uint8_t>(buffer).first(static_cast<size_t>(std::clamp(got, 0, chunk)));
        if (tap_) {
            tap_(bytes);
        }
        decoder_.DecodeStatusBytes(bytes);
    }
}

}  // namespace kd
