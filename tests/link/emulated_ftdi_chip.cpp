/*
 * Emulates an FT232R for libusb through umockdev: the constructor attaches an ioctl handler to the
 * device node and then adds the device's sysfs entry, and HandleIoctl serves usbdevfs requests
 * under mutex_. Submitted URBs are held in urbs_ and answered only when libusb reaps them: control
 * transfers return string descriptors, record vendor writes in requests_ and fill vendor reads
 * with zeros, while bulk-in transfers take bytes from unsent_ in 64-byte packets that each begin
 * with two modem status bytes. Send, Unplug, Requests and ClearRequests run on the test's thread
 * and share mutex_ with the handler.
 */
#include "emulated_ftdi_chip.h"

#include <linux/ioctl.h>
#include <linux/usbdevice_fs.h>
#include <umockdev.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace kd::test {

namespace {

// Must match DEVNAME in the sysfs entry, since the handler is attached to this path.
constexpr const char* kDeviceNode = "/dev/bus/usb/001/002";
constexpr uint8_t kBulkIn = 0x81;
// Every control URB buffer starts with the USB setup packet of this many bytes, followed by its
// data stage.
constexpr int kSetupBytes = 8;
constexpr uint8_t kModemStatus[2] = {0x01, 0x60};

// Device and configuration descriptors of an FT232R: one interface with a
// bulk-in and a bulk-out endpoint of 64 bytes.
constexpr const char* kSysfsEntry =
    "P: /devices/pci0000:00/0000:00:14.0/usb1/1-2\n"
    "N: bus/usb/001/002\n"
    "E: SUBSYSTEM=usb\n"
    "E: DEVTYPE=usb_device\n"
    "E: DRIVER=usb\n"
    "E: DEVNAME=/dev/bus/usb/001/002\n"
    "E: BUSNUM=001\n"
    "E: DEVNUM=002\n"
    "E: PRODUCT=403/6001/600\n"
    "A: busnum=1\\n\n"
    "A: devnum=2\\n\n"
    "A: bConfigurationValue=1\\n\n"
    "A: speed=12\\n\n"
    "H: descriptors="
    "12010002000000400304016000060102030109022000010100a02d"
    "0904000002ffffff02"
    "0705810240000007050202400000\n";

// Builds a USB string descriptor: a length byte, type 3, then each ASCII character as UTF-16LE;
// "FTDI" gives 10 bytes starting 10, 3, 'F', 0.
std::vector<uint8_t> StringDescriptor(const std::string& text) {
    std::vector<uint8_t> descriptor = {static_cast<uint8_t>(2 + 2 * text.size()), 3};
    for (const char c : text) {
        descriptor.push_back(static_cast<uint8_t>(c));
        descriptor.push_back(0);
    }
    return descriptor;
}

// Reads a little-endian 16-bit field: bytes 0x82, 0x80 give 0x8082.
uint16_t Word(const uint8_t* at) {
    return static_cast<uint16_t>(at[0] | (at[1] << 8));
}

usbdevfs_urb& UrbOf(UMockdevIoctlData* data) {
    return *reinterpret_cast<usbdevfs_urb*>(data->data);
}

}  // namespace

EmulatedFtdiChip::EmulatedFtdiChip(const std::string& product) : product_(product) {
    const char* preload = std::getenv("LD_PRELOAD");
    // Throws at once when the preload library is absent rather than letting libusb reach real
    // hardware paths.
    if (preload == nullptr || std::strstr(preload, "umockdev-preload") == nullptr) {
        throw std::runtime_error("run this test under umockdev-wrapper");
    }
    testbed_ = umockdev_testbed_new();
    handler_ = umockdev_ioctl_base_new();
    // The handler receives this chip as user data, which HandleIoctl casts back.
    g_signal_connect_after(handler_, "handle-ioctl", G_CALLBACK(HandleIoctl), this);
    // The handler must be in place before the device appears.
    umockdev_testbed_attach_ioctl(testbed_, kDeviceNode, handler_, nullptr);
    GError* error = nullptr;
    if (!umockdev_testbed_add_from_string(testbed_, kSysfsEntry, &error)) {
        const std::string message = error ? error->message : "unknown error";
        g_clear_error(&error);
        throw std::runtime_error("cannot add the emulated chip: " + message);
    }
}

EmulatedFtdiChip::~EmulatedFtdiChip() {
    // Detaches the handler before releasing the URBs and objects it works with.
    umockdev_testbed_detach_ioctl(testbed_, kDeviceNode, nullptr);
    for (Urb& urb : urbs_) {
        g_object_unref(urb.data);
    }
    g_object_unref(handler_);
    g_object_unref(testbed_);
}

void EmulatedFtdiChip::Send(const std::vector<uint8_t>& bytes) {
    std::lock_guard lock(mutex_);
    unsent_.insert(unsent_.end(), bytes.begin(), bytes.end());
}

void EmulatedFtdiChip::Unplug() {
    std::lock_guard lock(mutex_);
    unplugged_ = true;
}

std::vector<VendorRequest> EmulatedFtdiChip::Requests() {
    std::lock_guard lock(mutex_);
    return requests_;
}

void EmulatedFtdiChip::ClearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

size_t EmulatedFtdiChip::Unsent() {
    std::lock_guard lock(mutex_);
    return unsent_.size();
}

// Returns TRUE for each request it completes; FALSE leaves any other request unhandled here.
int EmulatedFtdiChip::HandleIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, void* self) {
    auto& chip = *static_cast<EmulatedFtdiChip*>(self);
    std::lock_guard lock(chip.mutex_);
    const unsigned long request = umockdev_ioctl_client_get_request(client);
    UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
    switch (request) {
        case USBDEVFS_SUBMITURB:
            return chip.Submit(client);
        case USBDEVFS_REAPURB:
        case USBDEVFS_REAPURBNDELAY:
            return chip.Reap(client);
        case USBDEVFS_DISCARDURB:
            return chip.Discard(client);
        case USBDEVFS_GET_CAPABILITIES: {
            UMockdevIoctlData* caps =
                umockdev_ioctl_data_resolve(arg, 0, sizeof(uint32_t), nullptr);
            *reinterpret_cast<uint32_t*>(caps->data) =
                USBDEVFS_CAP_NO_PACKET_SIZE_LIM | USBDEVFS_CAP_REAP_AFTER_DISCONNECT;
            g_object_unref(caps);
            umockdev_ioctl_client_complete(client, 0, 0);
            return TRUE;
        }
        case USBDEVFS_GETDRIVER:
            // No kernel driver holds the interface.
            umockdev_ioctl_client_complete(client, -1, ENODATA);
            return TRUE;
        case USBDEVFS_CLAIMINTERFACE:
        case USBDEVFS_RELEASEINTERFACE:
        case USBDEVFS_SETINTERFACE:
        case USBDEVFS_CLEAR_HALT:
        case USBDEVFS_RESET:
        case USBDEVFS_RESETEP:
            // These requests succeed unless the chip is unplugged, when they fail with ENODEV.
            umockdev_ioctl_client_complete(client, chip.unplugged_ ? -1 : 0,
                                           chip.unplugged_ ? ENODEV : 0);
            return TRUE;
        default:
            return FALSE;
    }
}

// Accepts a URB without answering it yet: the URB struct and its buffer are resolved so Answer can
// write into the client's memory, and the submit time feeds the latency check.
bool EmulatedFtdiChip::Submit(UMockdevIoctlClient* client) {
    if (unplugged_) {
        umockdev_ioctl_client_complete(client, -1, ENODEV);
        return true;
    }
    UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
    UMockdevIoctlData* data = umockdev_ioctl_data_resolve(arg, 0, sizeof(usbdevfs_urb), nullptr);
    UMockdevIoctlData* buffer =
        umockdev_ioctl_data_resolve(data, offsetof(usbdevfs_urb, buffer),
                                    static_cast<size_t>(UrbOf(data).buffer_length), nullptr);
    g_object_unref(buffer);
    urbs_.push_back({data, std::chrono::steady_clock::now()});
    umockdev_ioctl_client_complete(client, 0, 0);
    return true;
}

// Returns the first URB, in submit order, that is already answered or can be answered now;
// otherwise EAGAIN, for both the blocking and non-blocking reap.
bool EmulatedFtdiChip::Reap(UMockdevIoctlClient* client) {
    for (auto urb = urbs_.begin(); urb != urbs_.end(); ++urb) {
        if (!urb->ready && !Answer(*urb)) {
            continue;
        }
        UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
        UMockdevIoctlData* pointer = umockdev_ioctl_data_resolve(arg, 0, sizeof(void*), nullptr);
        // Writes the client's URB pointer into the reap argument, as usbdevfs does.
        umockdev_ioctl_data_set_ptr(pointer, 0, urb->data);
        g_object_unref(pointer);
        g_object_unref(urb->data);
        // Returns right after erasing, so the invalidated iterator is never advanced.
        urbs_.erase(urb);
        umockdev_ioctl_client_complete(client, 0, 0);
        return true;
    }
    umockdev_ioctl_client_complete(client, -1, EAGAIN);
    return true;
}

// The argument holds the client's URB pointer; a matching unanswered URB is marked cancelled with
// ENOENT and no data, and is handed back by a later reap.
bool EmulatedFtdiChip::Discard(UMockdevIoctlClient* client) {
    UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
    const auto address = reinterpret_cast<gulong>(*reinterpret_cast<void**>(arg->data));
    for (Urb& urb : urbs_) {
        if (urb.data->client_addr == address && !urb.ready) {
            UrbOf(urb.data).status = -ENOENT;
            UrbOf(urb.data).actual_length = 0;
            urb.ready = true;
            umockdev_ioctl_client_complete(client, 0, 0);
            return true;
        }
    }
    // EINVAL when no pending URB matches, including one already answered.
    umockdev_ioctl_client_complete(client, -1, EINVAL);
    return true;
}

// Unplugged URBs fail with ESHUTDOWN; control URBs stall with EPIPE when AnswerControl returns a
// negative length; other non-bulk-in URBs, such as bulk-out, report their whole buffer as sent.
bool EmulatedFtdiChip::Answer(Urb& urb) {
    usbdevfs_urb& request = UrbOf(urb.data);
    auto* buffer = static_cast<uint8_t*>(request.buffer);
    int status = 0;
    int length = 0;
    if (unplugged_) {
        status = -ESHUTDOWN;
    } else if (request.type == USBDEVFS_URB_TYPE_CONTROL) {
        length = AnswerControl(buffer, request.buffer_length);
        status = length < 0 ? -EPIPE : 0;
    } else if (request.endpoint == kBulkIn) {
        // With nothing to send, a bulk-in URB is held until kLatency has passed since submission,
        // then gets a status-only packet, as the idle chip would send.
        if (unsent_.empty() && std::chrono::steady_clock::now() - urb.submitted < kLatency) {
            return false;
        }
        length = AnswerBulkIn(buffer, request.buffer_length);
    } else {
        length = request.buffer_length;
    }
    request.status = status;
    // A negative length from a stall reports no data.
    request.actual_length = std::max(length, 0);
    urb.ready = true;
    return true;
}

int EmulatedFtdiChip::AnswerControl(uint8_t* buffer, int length) {
    if (length < kSetupBytes) {
        return -1;
    }
    const uint8_t requestType = buffer[0];
    const uint8_t request = buffer[1];
    const uint16_t value = Word(buffer + 2);
    const uint16_t index = Word(buffer + 4);
    // Never copies more than the buffer holds after the setup packet, whatever length the request
    // asks for.
    const int wanted = std::min<int>(Word(buffer + 6), length - kSetupBytes);
    uint8_t* data = buffer + kSetupBytes;
    // A standard GET_DESCRIPTOR for strings: index 0 is the language list, 1 the manufacturer, 2
    // the product given to the constructor, 3 the serial number; any higher index stalls.
    if (requestType == 0x80 && request == 6 && (value >> 8) == 3) {
        const std::vector<uint8_t> strings[] = {{4, 3, 0x09, 0x04},
                                                StringDescriptor("FTDI"),
                                                StringDescriptor(product_),
                                                StringDescriptor("KD000042")};
        const size_t which = value & 0xFF;
        if (which >= std::size(strings)) {
            return -1;
        }
        const int count = std::min<int>(wanted, static_cast<int>(strings[which].size()));
        std::memcpy(data, strings[which].data(), static_cast<size_t>(count));
        return count;
    }
    if (requestType == 0x40) {
        // Vendor writes are recorded for the tests and carry no data stage.
        requests_.push_back({request, value, index});
        // A reset, or a flush of what the chip has received for the host.
        if (request == 0 && (value == 0 || value == 2)) {
            unsent_.clear();
        }
        return 0;
    }
    // Vendor reads are answered with zeros of the requested length.
    if (requestType == 0xC0) {
        std::memset(data, 0, static_cast<size_t>(wanted));
        return wanted;
    }
    // Any other request type stalls.
    return -1;
}

// Fills whole packets while one fits: each has the two status bytes and up to 62 data bytes, and a
// short packet ends the fill. With 512 bytes of room and 100 unsent, this writes 64 + 40 = 104
// bytes; with nothing unsent, only 2; with less than 64 bytes of room, none.
int EmulatedFtdiChip::AnswerBulkIn(uint8_t* buffer, int length) {
    int written = 0;
    while (written + kPacketBytes <= length) {
        std::memcpy(buffer + written, kModemStatus, sizeof kModemStatus);
        const int count = std::min<int>(kPacketBytes - 2, static_cast<int>(unsent_.size()));
        std::copy_n(unsent_.begin(), count, buffer + written + 2);
        unsent_.erase(unsent_.begin(), unsent_.begin() + count);
        written += 2 + count;
        // A short packet ends the transfer.
        if (count < kPacketBytes - 2) {
            break;
        }
    }
    return written;
}

}  // namespace kd::test
