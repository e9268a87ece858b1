#include "controller/backends/denkovi_backend.h"

#include <string>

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
    std::vector<MaskedOutput> masked;
    for (const OutputId id : kOutputs)
        masked.push_back({outputs[id].value, outputs[id].denkoviMask});
    DenkoviByte = denkoviByte(masked);
    // Closes a device that a failed write left open; the first call has no handle yet.
    ftdi_.FT_Close(FtHandle);
    const std::string index = std::to_string(deviceIndex_);
    auto step = [&](io::FtStatus status) {
        port.setText(status == 0 ? index : "Err");
        return status == 0;
    };
    if (!step(ftdi_.FT_Open(deviceIndex_, FtHandle))) return;
    if (!step(ftdi_.FT_SetBaudRate(FtHandle, 921600))) return;
    if (!step(ftdi_.FT_SetBitMode(FtHandle, 0xFF, io::kFtBitModeSyncBitBang))) return;
    unsigned long written = 0;
    if (!step(ftdi_.FT_Write(FtHandle, &DenkoviByte, 1, written))) return;
    step(ftdi_.FT_Close(FtHandle));
}

}  // namespace qv::controller
