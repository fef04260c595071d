/*
 * Implements the unit driver on libftdi, with libusb bulk transfers for receiving. Open searches
 * each product id for a chip whose product string equals the description, opens it and sets a
 * short latency timer. Transfer runs one bulk read, strips the modem-status bytes from each packet
 * and appends the data to received_. WaitForData spaces these transfers at least kTransferInterval
 * apart until data arrives or the timeout passes. QueuedBytes and Read then serve only from
 * received_. gone_ marks an unplugged device so that later waits stop transferring; Open clears
 * it, and Close frees the context and drops unread data.
 */
#include "link/ftdi_driver.h"

#include <ftdi.h>
#include <libusb.h>

#include <algorithm>
#include <thread>

namespace kd {

namespace {

constexpr int kTransferBytes = 4096;
constexpr int kModemStatusBytes = 2;

// Word-length code 7 selects seven bits; every other value, 8 included, selects eight.
ftdi_bits_type WordLength(uint8_t bits) {
    switch (bits) {
        case 7:
            return BITS_7;
        default:
            return BITS_8;
    }
}

// Stop-bit codes: 1 means one and a half, 2 means two, and any other value means one.
ftdi_stopbits_type StopBits(uint8_t code) {
    switch (code) {
        case 1:
            return STOP_BIT_15;
        case 2:
            return STOP_BIT_2;
        default:
            return STOP_BIT_1;
    }
}

// Parity codes: 1 odd, 2 even, 3 mark, 4 space; any other value means none.
ftdi_parity_type Parity(uint8_t code) {
    switch (code) {
        case 1:
            return ODD;
        case 2:
            return EVEN;
        case 3:
            return MARK;
        case 4:
            return SPACE;
        default:
            return NONE;
    }
}

}  // namespace

FtdiDriver::~FtdiDriver() {
    Close();
}

bool FtdiDriver::Open(const std::string& description) {
    // Closing first frees the context of an earlier open, so opening again replaces it.
    Close();
    context_ = ftdi_new();
    if (context_ == nullptr) {
        return false;
    }
    if (!OpenByDescription(description)) {
        ftdi_free(context_);
        context_ = nullptr;
        return false;
    }
    // Keep the chip's own buffering short: the reader wakes at least this often.
    ftdi_set_latency_timer(context_, kLatencyTimerMs);
    // The buffer is sized for the largest transfer that Transfer asks for.
    transfer_.resize(kTransferBytes);
    gone_ = false;
    return true;
}

bool FtdiDriver::OpenByDescription(const std::string& description) {
    // The first chip whose product string matches under any listed product id is opened; the rest
    // are not tried.
    for (const int product : kProductIds) {
        ftdi_device_list* devices = nullptr;
        if (ftdi_usb_find_all(context_, &devices, kVendorId, product) < 0) {
            continue;
        }
        bool opened = false;
        for (ftdi_device_list* device = devices; device != nullptr && !opened;
             device = device->next) {
            char name[256] = {};
            // A chip we may not read, or another program holds, is not taken for the unit.
            opened = ftdi_usb_get_strings(context_, device->dev, nullptr, 0, name, sizeof name,
                                          nullptr, 0) == 0 &&
                     description == name && ftdi_usb_open_dev(context_, device->dev) == 0;
        }
        // The list is freed whether or not a chip was opened, before the next product id is tried.
        ftdi_list_free(&devices);
        if (opened) {
            return true;
        }
    }
    return false;
}

void FtdiDriver::Close() {
    if (context_ == nullptr) {
        return;
    }
    ftdi_usb_close(context_);
    ftdi_free(context_);
    context_ = nullptr;
    // Bytes received but not yet read belong to the closed device and are dropped.
    received_.clear();
}

bool FtdiDriver::SetBaudRate(int32_t baud) {
    return context_ != nullptr && ftdi_set_baudrate(context_, baud) == 0;
}

bool FtdiDriver::SetDataCharacteristics(uint8_t wordLength, uint8_t stopBits, uint8_t parity) {
    return context_ != nullptr && ftdi_set_line_property(context_, WordLength(wordLength),
                                                         StopBits(stopBits), Parity(parity)) == 0;
}

bool FtdiDriver::Purge(uint32_t mask) {
    if (context_ == nullptr) {
        return false;
    }
    bool ok = true;
    if (mask & kPurgeReceive) {
        received_.clear();
        // The local copy is emptied together with the chip's queue, so no old byte survives the
        // purge.
        ok = ftdi_tciflush(context_) == 0;
    }
    if (mask & kPurgeTransmit) {
        // The transmit flush runs even when the receive flush failed; ok stays false if either one
        // failed.
        ok = ftdi_tcoflush(context_) == 0 && ok;
    }
    return ok;
}

bool FtdiDriver::SetRts() {
    return context_ != nullptr && ftdi_setrts(context_, 1) == 0;
}

bool FtdiDriver::SetDtr() {
    return context_ != nullptr && ftdi_setdtr(context_, 1) == 0;
}

// Returns true on success or timeout, which both leave any bytes received in received_; other
// errors return false.
bool FtdiDriver::Transfer(std::chrono::milliseconds timeout) {
    int got = 0;
    // libftdi names the bulk-in endpoint out_ep, as seen from the chip.
    const int result = libusb_bulk_transfer(
        context_->usb_dev, static_cast<unsigned char>(context_->out_ep), transfer_.data(),
        kTransferBytes, &got, static_cast<unsigned int>(std::max<int64_t>(timeout.count(), 1)));
    // Every packet of the transfer begins with the two modem-status bytes.
    const int packet = std::max<int>(static_cast<int>(context_->max_packet_size), 64);
    // With got 130 and packets of 64, the spans are 0–64, 64–128 and 128–130; that gives 62 + 62 +
    // 0 = 124 data bytes, because the last span holds only status bytes.
    for (int at = 0; at < got; at += packet) {
        const int end = std::min(at + packet, got);
        if (end - at > kModemStatusBytes) {
            received_.insert(received_.end(), transfer_.begin() + at + kModemStatusBytes,
                             transfer_.begin() + end);
        }
    }
    if (result == LIBUSB_ERROR_NO_DEVICE) {
        gone_ = true;
    }
    return result == 0 || result == LIBUSB_ERROR_TIMEOUT;
}

bool FtdiDriver::WaitForData(std::chrono::milliseconds timeout) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + timeout;
    while (received_.empty()) {
        // Sleeps until the deadline or the next allowed transfer, whichever is earlier, so
        // transfers never follow each other closer than kTransferInterval.
        std::this_thread::sleep_until(std::min(deadline, nextTransfer_));
        const auto now = Clock::now();
        // Rounding up keeps a sub-millisecond remainder as a 1 ms transfer instead of an early
        // timeout.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
        if (left.count() <= 0) {
            return false;
        }
        // The next slot is counted from this transfer's start, not its end.
        nextTransfer_ = now + kTransferInterval;
        if (context_ == nullptr || gone_ || !Transfer(left)) {
            // An unplugged or failing chip answers at once; wait out the
            // timeout rather than make the reader spin.
            std::this_thread::sleep_until(deadline);
            return !received_.empty();
        }
    }
    return true;
}

int32_t FtdiDriver::QueuedBytes() {
    return static_cast<int32_t>(received_.size());
}

// Serves the oldest bytes first and removes them, so a later Read continues where this one
// stopped.
int32_t FtdiDriver::Read(std::span<uint8_t> buffer) {
    const size_t count = std::min(buffer.size(), received_.size());
    std::copy_n(received_.begin(), count, buffer.begin());
    received_.erase(received_.begin(), received_.begin() + static_cast<ptrdiff_t>(count));
    return static_cast<int32_t>(count);
}

bool FtdiDriver::SetBitMode(uint8_t mask, uint8_t mode) {
    return context_ != nullptr && ftdi_set_bitmode(context_, mask, mode) == 0;
}

std::string FtdiDriver::Describe() const {
    return "Timing unit on USB";
}

}  // namespace kd
