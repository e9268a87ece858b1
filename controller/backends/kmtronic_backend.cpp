#include "controller/backends/kmtronic_backend.h"

#include <vector>

#include "controller/switching.h"

namespace qv::controller {

void KmtronicBackEnd::attach(std::unique_ptr<io::BlockSerial> serial) {
    KmtronicSerial = std::move(serial);
    if (KmtronicSerial) KmtronicSerial->RaiseExcept = false;
}

void KmtronicBackEnd::write(OutputTable& outputs, const StatusFields& fields) {
    fields.status.setText("USB");
    fields.port.setText(portName_);
    WriteKmtronicRelays(outputs, fields.port);
}

void KmtronicBackEnd::refresh(OutputTable& outputs, const StatusFields& fields) {
    WriteKmtronicRelays(outputs, fields.port);
}

void KmtronicBackEnd::OpenKmtronicPort(ui::Edit& port) {
    KmtronicSerial->Connect(portName_);
    if (KmtronicSerial->LastError() != 0) {
        port.setText("Err");
        return;
    }
    port.setText(portName_);
    KmtronicSerial->Config(9600, 8, 'N', 0, false, false);
    port.setText(KmtronicSerial->LastError() != 0 ? "Err" : portName_);
}

void KmtronicBackEnd::CloseKmtronicPort() {
    KmtronicSerial->CloseSocket();
}

void KmtronicBackEnd::WriteKmtronicRelays(const OutputTable& outputs, ui::Edit& port) {
    if (!KmtronicSerial) return;
    OpenKmtronicPort(port);
    std::vector<RelayOutput> relays;
    for (const OutputId id : kSwitchingOrder)
        relays.push_back({outputs[id].value, outputs[id].usbRelay});
    // Sent even after a failed open or configuration: a port that is not open sends nothing.
    for (const std::string& command : kmtronicCommands(relays)) KmtronicSerial->SendString(command);
    CloseKmtronicPort();
}

}  // namespace qv::controller
