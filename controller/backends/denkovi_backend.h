#pragma once
// The Denkovi card: an FTDI chip in synchronous bit-bang mode, one relay a pin, opened,
// written one byte and closed at every write.
#include <cstdint>

#include "controller/backends/switching_backend.h"
#include "platform/io/ftdi.h"

namespace qv::controller {

class DenkoviBackEnd final : public SwitchingBackEnd {
public:
    // `deviceIndex` is the setup's DenkoviDeviceIndex, read at each write.
    DenkoviBackEnd(io::Ftdi& ftdi, const std::int32_t& deviceIndex)
        : ftdi_(ftdi), deviceIndex_(deviceIndex) {}
    // Status "USB"; port: the device index, or "Err" when a step failed.
    void write(OutputTable& outputs, const StatusFields& fields) override;
    void refresh(OutputTable& outputs, const StatusFields& fields) override;
    void writeQuietly(OutputTable& outputs) override { sendToCard(outputs); }

    void WriteDenkoviRelays(const OutputTable& outputs, ui::Edit& port);
    // Open, configure, write the byte, close; false from the first step that failed, which
    // leaves the device open for the next write to close.
    bool sendToCard(const OutputTable& outputs);

    // Kept from one write to the next, so a device that a failed step left open is closed
    // first by the next write; 0 until the first open.
    io::FtHandle FtHandle = 0;
    std::uint8_t DenkoviByte = 0;  // the byte last written

private:
    io::Ftdi& ftdi_;
    const std::int32_t& deviceIndex_;
};

}  // namespace qv::controller
