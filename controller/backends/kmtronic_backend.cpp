/*
 * Sends the card a command for every relay at each write, inside one opening and closing of the
 * serial port. Errors are read from the port object after each opening step, and the result ends
 * up in the port field.
 */
#include "controller/backends/kmtronic_backend.h"

#include <vector>

#include "controller/switching.h"

namespace qv::controller {

// Takes ownership of the port object. With exceptions off, failures show up in LastError(), which
// OpenKmtronicPort() checks.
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

bool KmtronicBackEnd::OpenKmtronicPort() {
    KmtronicSerial->Connect(portName_);
    // A failed connection skips the configuration.
    if (KmtronicSerial->LastError() != 0) return false;
    KmtronicSerial->Config(9600, 8, 'N', 0, false, false);
    return KmtronicSerial->LastError() == 0;
}

void KmtronicBackEnd::CloseKmtronicPort() {
    KmtronicSerial->CloseSocket();
}

void KmtronicBackEnd::WriteKmtronicRelays(const OutputTable& outputs, ui::Edit& port) {
    // Without a port object the field keeps its text, so no "Err" appears.
    if (!KmtronicSerial) return;
    port.setText(sendToCard(outputs) ? portName_ : "Err");
}

bool KmtronicBackEnd::sendToCard(const OutputTable& outputs) {
    // Needed here too, because writeQuietly() calls this method directly.
    if (!KmtronicSerial) return false;
    const bool opened = OpenKmtronicPort();
    // Sent whatever the opening gave: a port whose configuration failed is open all the same.
    std::vector<RelayOutput> relays;
    for (const OutputId id : kSwitchingOrder)
        relays.push_back({outputs[id].value, outputs[id].usbRelay});
    for (const std::string& command : kmtronicCommands(relays)) KmtronicSerial->SendString(command);
    CloseKmtronicPort();
    // Tells of opening and configuring only, not of the commands sent.
    return opened;
}

}  // namespace qv::controller
