#pragma once

// PC parallel port output: the relay boards of older brewing rigs hang on the data lines
// of an LPT port, written by I/O address (888 = 0x378 for LPT1).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace qv::io {

class ParallelPort {
public:
    virtual ~ParallelPort() = default;
    // Writes the data register of the port at `address`. Reports no failure: with no port the
    // relays simply stay as they are, and the controller carries on.
    virtual void Out32(std::uint16_t address, std::uint8_t value) = 0;
};

// The few ppdev calls the Linux port makes, kept apart so the address lookup and the call
// order can be checked without a real port.
struct PpdevOps {
    std::function<int(const std::string& devicePath)> open;     // descriptor, or -1
    std::function<bool(int fd)> claim;                          // PPCLAIM
    std::function<bool(int fd, std::uint8_t value)> writeData;  // PPWDATA
    std::function<void(int fd)> release;                        // PPRELEASE
    std::function<void(int fd)> close;
};

// The real ioctl-based calls.
PpdevOps linuxPpdevOps();

// Linux ppdev port: the device for an address is the /dev/parportN whose
// <procRoot>/parportN/base-addr starts with that address in decimal. A port, once opened and
// claimed, stays claimed until this object goes away.
std::unique_ptr<ParallelPort> makeLinuxParallelPort(std::string procRoot = "/proc/sys/dev/parport",
                                                    std::string devRoot = "/dev");
std::unique_ptr<ParallelPort> makeLinuxParallelPort(std::string procRoot, std::string devRoot,
                                                    PpdevOps ops);

}  // namespace qv::io
