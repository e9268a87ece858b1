#pragma once
// The KMTronic card: a serial port taking one three-byte command per relay, opened and
// closed again at every write.
#include <memory>
#include <string>

#include "controller/backends/switching_backend.h"
#include "platform/io/block_serial.h"

namespace qv::controller {

class KmtronicBackEnd final : public SwitchingBackEnd {
public:
    // `portName` is the setup's KmtronicPort, read at each write.
    explicit KmtronicBackEnd(const std::string& portName) : portName_(portName) {}
    // The port object, made once at start-up; without one nothing is written.
    void attach(std::unique_ptr<io::BlockSerial> serial);
    // Status "USB"; port: the port's name, or "Err" when it would not open or configure.
    void write(OutputTable& outputs, const StatusFields& fields) override;
    void refresh(OutputTable& outputs, const StatusFields& fields) override;
    void writeQuietly(OutputTable& outputs) override { sendToCard(outputs); }

    void WriteKmtronicRelays(const OutputTable& outputs, ui::Edit& port);
    // Opens and configures the card's port; false when either failed.
    bool OpenKmtronicPort();
    void CloseKmtronicPort();
    // One command per relay, the port opened before and closed after; false when the port
    // would not open or configure, or there is no port object.
    bool sendToCard(const OutputTable& outputs);

    std::unique_ptr<io::BlockSerial> KmtronicSerial;

private:
    const std::string& portName_;
};

}  // namespace qv::controller
