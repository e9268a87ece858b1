/*
 * Packs the outputs into one byte and sends it to the card, with each step depending on the one
 * before. The port field shows the outcome, while the quiet write drops it.
 */
#include "controller/backends/denkovi_backend.h"

#include <string>
#include <vector>

#include "controller/switching.h"

namespace qv::controller {

void DenkoviBackEnd::write(OutputTable& outputs, const StatusFields& fields) {
    fields.status.setText("USB");
    fields.port.setText(std::to_string(deviceIndex_));
    WriteDenkoviRelays(outputs, fields.port);
}

void DenkoviBackEnd::refresh(OutputTable& outputs, const StatusFields& fields) {
    WriteDenkoviRelays(outputs, fields.port);
}

void DenkoviBackEnd::WriteDenkoviRelays(const OutputTable& outputs, ui::Edit& port) {
    port.setText(sendToCard(outputs) ? std::to_string(deviceIndex_) : "Err");
}

// The byte carries the state of all outputs at once, so every write sets the whole card, not just
// what changed.
bool DenkoviBackEnd::sendToCard(const OutputTable& outputs) {
    std::vector<MaskedOutput> masked;
    for (const OutputId id : kOutputs)
        masked.push_back({outputs[id].value, outputs[id].denkoviMask});
    DenkoviByte = denkoviByte(masked);
    // Closes a device that a failed write left open; the first call has no handle yet.
    ftdi_.FT_Close(FtHandle);
    if (ftdi_.FT_Open(deviceIndex_, FtHandle) != 0) return false;
    if (ftdi_.FT_SetBaudRate(FtHandle, 921600) != 0) return false;
    // The mask 0xFF makes all eight pins outputs. This must precede the write, which puts the
    // byte's bits on the pins.
    if (ftdi_.FT_SetBitMode(FtHandle, 0xFF, io::kFtBitModeSyncBitBang) != 0) return false;
    unsigned long written = 0;
    if (ftdi_.FT_Write(FtHandle, &DenkoviByte, 1, written) != 0) return false;
    // A failed close also counts as failure, so the field can show "Err" although the byte went
    // out.
    return ftdi_.FT_Close(FtHandle) == 0;
}

}  // namespace qv::controller
