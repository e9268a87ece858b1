#pragma once

// FTDI USB chips in bit-bang mode: Denkovi relay cards put one relay on each data pin, so a
// single written byte sets all relays at once. The calls keep the names and numbering of
// FTDI's own driver so the controller reads the same on every platform.

#include <cstdint>
#include <memory>

namespace qv::io {

using FtHandle = std::uintptr_t;  // 0 = none
using FtStatus = unsigned long;   // 0 = success, anything else failure

// Status numbers as FTDI's driver numbers them.
inline constexpr FtStatus kFtOk = 0;
inline constexpr FtStatus kFtInvalidHandle = 1;
inline constexpr FtStatus kFtDeviceNotFound = 2;
inline constexpr FtStatus kFtDeviceNotOpened = 3;
inline constexpr FtStatus kFtIoError = 4;
inline constexpr FtStatus kFtInsufficientResources = 5;
inline constexpr FtStatus kFtInvalidParameter = 6;
inline constexpr FtStatus kFtInvalidBaudRate = 7;

inline constexpr std::uint8_t kFtBitModeReset = 0x00;
inline constexpr std::uint8_t kFtBitModeAsyncBitBang = 0x01;
inline constexpr std::uint8_t kFtBitModeSyncBitBang = 0x04;

class Ftdi {
public:
    virtual ~Ftdi() = default;
    virtual FtStatus FT_Open(int deviceIndex, FtHandle& handle) = 0;
    virtual FtStatus FT_SetBaudRate(FtHandle handle, unsigned long baud) = 0;
    // mode 4 = synchronous bit-bang; pinMask bit set = output pin.
    virtual FtStatus FT_SetBitMode(FtHandle handle, std::uint8_t pinMask, std::uint8_t mode) = 0;
    virtual FtStatus FT_Write(FtHandle handle, const void* buffer, unsigned long bytes,
                              unsigned long& written) = 0;
    // Closing handle 0 or an unknown handle fails harmlessly.
    virtual FtStatus FT_Close(FtHandle handle) = 0;
};

// The chips FT_Open looks for, all with FTDI's vendor id 0x0403:
//   0x6001 FT232R / FT245R (Denkovi 4- and 8-relay cards use the FT245R)
//   0x6010 FT2232
//   0x6011 FT4232
//   0x6014 FT232H
//   0x6015 FT-X series
// Device index N is the N-th of these (counting from 0) in the order libusb lists the
// attached devices.
struct FtChip {
    std::uint16_t vendor;
    std::uint16_t product;
};
inline constexpr FtChip kFtSupportedChips[] = {
    {0x0403, 0x6001}, {0x0403, 0x6010}, {0x0403, 0x6011}, {0x0403, 0x6014}, {0x0403, 0x6015},
};

// libftdi1-based implementation. Built without libftdi1, every FT_Open reports
// kFtDeviceNotFound.
std::unique_ptr<Ftdi> makeLibFtdi();

}  // namespace qv::io
