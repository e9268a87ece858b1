#include "platform/io/ftdi.h"

#include <climits>
#include <map>
#include <utility>

#ifdef QV_HAVE_LIBFTDI1
#include <ftdi.h>
#include <libusb.h>
#endif

namespace qv::io {
namespace {

#ifdef QV_HAVE_LIBFTDI1

struct ContextDeleter {
    void operator()(ftdi_context* context) const { ftdi_free(context); }
};
using Context = std::unique_ptr<ftdi_context, ContextDeleter>;

struct DeviceListDeleter {
    void operator()(ftdi_device_list* list) const { ftdi_list_free2(list); }
};
using DeviceList = std::unique_ptr<ftdi_device_list, DeviceListDeleter>;

bool isSupported(libusb_device* device) {
    libusb_device_descriptor descriptor{};
    if (libusb_get_device_descriptor(device, &descriptor) != 0) return false;
    for (const FtChip& chip : kFtSupportedChips) {
        if (descriptor.idVendor == chip.vendor && descriptor.idProduct == chip.product) {
            return true;
        }
    }
    return false;
}

class LibFtdi final : public Ftdi {
public:
    FtStatus FT_Open(int deviceIndex, FtHandle& handle) override {
        handle = 0;
        if (deviceIndex < 0) return kFtDeviceNotFound;
        Context context(ftdi_new());
        if (!context) return kFtInsufficientResources;

        // Vendor and product 0 make libftdi list all the chips it knows; we then keep the
        // ones in our own list so the index means the same whatever libftdi's list is.
        ftdi_device_list* rawList = nullptr;
        const int found = ftdi_usb_find_all(context.get(), &rawList, 0, 0);
        const DeviceList list(rawList);
        if (found <= 0) return kFtDeviceNotFound;

        int index = 0;
        for (const ftdi_device_list* entry = list.get(); entry != nullptr; entry = entry->next) {
            if (!isSupported(entry->dev)) continue;
            if (index++ != deviceIndex) continue;
            // Opening takes its own reference to the device, so the list may go after this.
            if (ftdi_usb_open_dev(context.get(), entry->dev) != 0) return kFtDeviceNotOpened;
            handle = nextHandle_++;
            open_.emplace(handle, Device{std::move(context), false});
            return kFtOk;
        }
        return kFtDeviceNotFound;
    }

    FtStatus FT_SetBaudRate(FtHandle handle, unsigned long baud) override {
        Device* device = find(handle);
        if (device == nullptr) return kFtInvalidHandle;
        if (baud == 0 || baud > INT_MAX) return kFtInvalidBaudRate;
        const int result = ftdi_set_baudrate(device->context.get(), static_cast<int>(baud));
        if (result == -1) return kFtInvalidBaudRate;
        return result == 0 ? kFtOk : kFtIoError;
    }

    FtStatus FT_SetBitMode(FtHandle handle, std::uint8_t pinMask, std::uint8_t mode) override {
        Device* device = find(handle);
        if (device == nullptr) return kFtInvalidHandle;
        // libftdi numbers the modes as FTDI's driver does, so the mode passes straight on.
        if (ftdi_set_bitmode(device->context.get(), pinMask, mode) != 0) return kFtIoError;
        device->synchronous = mode == kFtBitModeSyncBitBang;
        return kFtOk;
    }

    FtStatus FT_Write(FtHandle handle, const void* buffer, unsigned long bytes,
                      unsigned long& written) override {
        written = 0;
        Device* device = find(handle);
        if (device == nullptr) return kFtInvalidHandle;
        if (bytes == 0) return kFtOk;
        if (buffer == nullptr || bytes > INT_MAX) return kFtInvalidParameter;
        const int result =
            ftdi_write_data(device->context.get(), static_cast<const unsigned char*>(buffer),
                            static_cast<int>(bytes));
        if (result < 0) return kFtIoError;
        written = static_cast<unsigned long>(result);
        if (device->synchronous) {
            // In synchronous bit-bang the chip samples the pins into its receive buffer on
            // every byte written and stops taking writes once that buffer is full. FTDI's
            // driver keeps reading in the background; libftdi does not, so we drop the
            // samples here or the relays would freeze after a few hundred switchings. The
            // write itself already succeeded, so a failed flush is not reported.
            ftdi_tciflush(device->context.get());
        }
        return kFtOk;
    }

    FtStatus FT_Close(FtHandle handle) override {
        const auto it = open_.find(handle);
        if (it == open_.end()) return kFtInvalidHandle;
        const int result = ftdi_usb_close(it->second.context.get());
        open_.erase(it);
        return result == 0 ? kFtOk : kFtIoError;
    }

private:
    struct Device {
        Context context;
        bool synchronous;
    };

    Device* find(FtHandle handle) {
        const auto it = open_.find(handle);
        return it == open_.end() ? nullptr : &it->second;
    }

    FtHandle nextHandle_ = 1;
    std::map<FtHandle, Device> open_;
};

#else  // no libftdi1: no device can ever be found

class LibFtdi final : public Ftdi {
public:
    FtStatus FT_Open(int, FtHandle& handle) override {
        handle = 0;
        return kFtDeviceNotFound;
    }
    FtStatus FT_SetBaudRate(FtHandle, unsigned long) override { return kFtInvalidHandle; }
    FtStatus FT_SetBitMode(FtHandle, std::uint8_t, std::uint8_t) override {
        return kFtInvalidHandle;
    }
    FtStatus FT_Write(FtHandle, const void*, unsigned long, unsigned long& written) override {
        written = 0;
        return kFtInvalidHandle;
    }
    FtStatus FT_Close(FtHandle) override { return kFtInvalidHandle; }
};

#endif

}  // namespace

std::unique_ptr<Ftdi> makeLibFtdi() {
    return std::make_unique<LibFtdi>();
}

}  // namespace qv::io
