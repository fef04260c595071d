// An FT232R USB serial chip emulated with umockdev: a USB device 0403:6001
// whose product string is the unit's description, answering libusb's usbdevfs
// calls the way the chip does. The test process must run under
// umockdev-wrapper.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <list>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

typedef struct _UMockdevTestbed UMockdevTestbed;
typedef struct _UMockdevIoctlBase UMockdevIoctlBase;
typedef struct _UMockdevIoctlClient UMockdevIoctlClient;
typedef struct _UMockdevIoctlData UMockdevIoctlData;

namespace kd::test {

struct VendorRequest {
    uint8_t request;
    uint16_t value;
    uint16_t index;
    bool operator==(const VendorRequest&) const = default;
};

inline void PrintTo(const VendorRequest& r, std::ostream* out) {
    *out << "{request " << int{r.request} << ", value 0x" << std::hex << r.value << ", index "
         << std::dec << r.index << "}";
}

class EmulatedFtdiChip {
  public:
    static constexpr int kPacketBytes = 64;
    // The chip sends a packet at least this often, with only its modem status when idle.
    static constexpr std::chrono::milliseconds kLatency{2};

    explicit EmulatedFtdiChip(const std::string& product);
    ~EmulatedFtdiChip();
    EmulatedFtdiChip(const EmulatedFtdiChip&) = delete;
    EmulatedFtdiChip& operator=(const EmulatedFtdiChip&) = delete;

    // Bytes the unit sends on its serial line.
    void Send(const std::vector<uint8_t>& bytes);
    // From now on every transfer fails as with a device pulled out.
    void Unplug();

    std::vector<VendorRequest> Requests();
    void ClearRequests();
    size_t Unsent();

  private:
    struct Urb {
        UMockdevIoctlData* data;  // the client's usbdevfs_urb, with its buffer resolved
        std::chrono::steady_clock::time_point submitted;
        bool ready = false;
    };

    static int HandleIoctl(UMockdevIoctlBase* handler, UMockdevIoctlClient* client, void* self);
    bool Submit(UMockdevIoctlClient* client);
    bool Reap(UMockdevIoctlClient* client);
    bool Discard(UMockdevIoctlClient* client);
    // Fills in an URB's answer; false when a bulk-in URB must wait for the latency timer.
    bool Answer(Urb& urb);
    int AnswerControl(uint8_t* buffer, int length);
    int AnswerBulkIn(uint8_t* buffer, int length);

    std::string product_;
    UMockdevTestbed* testbed_ = nullptr;
    UMockdevIoctlBase* handler_ = nullptr;

    std::mutex mutex_;
    std::deque<uint8_t> unsent_;
    std::vector<VendorRequest> requests_;
    std::list<Urb> urbs_;
    bool unplugged_ = false;
};

}  // namespace kd::test
