// The output routine and its four switching back ends.
#include "controller/quelvarn.h"
#include "controller/switching.h"

namespace qv::controller {

// Recomputes OutputByte in every mode, then hands the switching to the back end that HardwareMode
// names; for USB the card type decides as well. A mode or card type that matches none of the names
// changes OutputByte but drives nothing.
void TForm1::SetOutputs() {
    OutputByte = combineOutputs(StirrerOutput, HeaterOutput, PumpOutput, AlarmOutput);
    if (HardwareMode == "LPT") {
        Edit52.setText(std::to_string(OutputByte));
        Edit51.setText(std::to_string(LptPortAddress));
        // Only the low eight bits reach the port: a sum of 256 would be written as 0.
        hardware_.parallelPort.Out32(LptPortAddress, static_cast<std::uint8_t>(OutputByte & 0xFF));
    }
    if (HardwareMode == "BATCH") {
        Edit52.setText("off");
        RunBatchOutputs();
        Edit51.setText("");
    }
    if (HardwareMode == "USB" && UsbCardType == "KMTronic") {
        Edit52.setText("USB");
        // Shown before the write, because a failed open replaces it with "Err".
        Edit51.setText(KmtronicPort);
        WriteKmtronicRelays();
    }
    if (HardwareMode == "USB" && UsbCardType == "Denkovi") {
        Edit52.setText("USB");
        Edit51.setText(std::to_string(DenkoviDeviceIndex));
        WriteDenkoviRelays();
    }
}

// Opens the device, writes the one byte that carries all four relays and closes it again. The
// first step that fails ends the call, so no later step works on a device that is not ready.
void TForm1::WriteDenkoviRelays() {
    DenkoviByte = denkoviByte({{HeaterOutput, DenkoviHeaterMask},
                               {StirrerOutput, DenkoviStirrerMask},
                               {PumpOutput, DenkoviPumpMask},
                               {AlarmOutput, DenkoviAlarmMask}});
    io::Ftdi& ft = hardware_.ftdi;
    // Closes a device that a failed write left open; the first call has no handle yet.
    ft.FT_Close(FtHandle);
    const std::string index = std::to_string(DenkoviDeviceIndex);
    // Status 0 is success. Edit51 shows the result of the last step run, so a failing close shows
    // "Err" although the byte was written.
    auto step = [&](io::FtStatus status) {
        Edit51.setText(status == 0 ? index : "Err");
        return status == 0;
    };
    if (!step(ft.FT_Open(DenkoviDeviceIndex, FtHandle))) return;
    if (!step(ft.FT_SetBaudRate(FtHandle, 921600))) return;
    // Must come before the write: mask 0xFF makes all eight pins outputs, and mode 4 is the chip's
    // synchronous bit-bang, in which a written byte sets pin levels.
    if (!step(ft.FT_SetBitMode(FtHandle, 0xFF, 4))) return;
    unsigned long written = 0;
    if (!step(ft.FT_Write(FtHandle, &DenkoviByte, 1, written))) return;
    step(ft.FT_Close(FtHandle));
}

// FormCreate turns RaiseExcept off, so a failure is read from LastError after each call instead of
// being caught.
void TForm1::OpenKmtronicPort() {
    KmtronicSerial->Connect(KmtronicPort);
    if (KmtronicSerial->LastError() != 0) {
        Edit51.setText("Err");
        return;
    }
    Edit51.setText(KmtronicPort);
    KmtronicSerial->Config(9600, 8, 'N', 0, false, false);
    Edit51.setText(KmtronicSerial->LastError() != 0 ? "Err" : KmtronicPort);
}

void TForm1::CloseKmtronicPort() {
    KmtronicSerial->CloseSocket();
}

void TForm1::WriteKmtronicRelays() {
    // Null when the hardware supplies no serial factory; there is then no port to write to.
    if (!KmtronicSerial) return;
    OpenKmtronicPort();
    const std::vector<RelayOutput> outputs = {{StirrerOutput, UsbStirrerRelay},
                                              {HeaterOutput, UsbHeaterRelay},
                                              {AlarmOutput, UsbAlarmRelay},
                                              {PumpOutput, UsbPumpRelay}};
    for (const std::string& command : kmtronicCommands(outputs))
        KmtronicSerial->SendString(command);
    CloseKmtronicPort();
}

// Starts a batch file only where the wanted value differs from the one last applied. With
// HeaterOutput 1 and AppliedHeater 0 the on file runs and AppliedHeater becomes 1, so the next run
// starts nothing. FormCreate sets the applied values to 1 with the outputs at 0, which makes the
// off files due once.
void TForm1::RunBatchOutputs() {
    struct Output {
        std::int32_t* value;
        std::int32_t* applied;
        const std::string* on;
        const std::string* off;
    };
    const Output outputs[] = {
        {&StirrerOutput, &AppliedStirrer, &BatchStirrerOn, &BatchStirrerOff},
        {&HeaterOutput, &AppliedHeater, &BatchHeaterOn, &BatchHeaterOff},
        {&AlarmOutput, &AppliedAlarm, &BatchAlarmOn, &BatchAlarmOff},
        {&PumpOutput, &AppliedPump, &BatchPumpOn, &BatchPumpOff},
    };
    for (const Output& o : outputs) {
        // Read afresh for each output: a nested run inside a message may have changed them.
        const std::int32_t v = *o.value;
        const std::int32_t a = *o.applied;
        const std::string* file = nullptr;
        // Compares values, not just on and off: an output whose bit changes from 1 to 2 while it
        // is on runs its on file again.
        if (v != 0 && v != a) file = o.on;
        if (v == 0 && a != 0) file = o.off;
        if (!file) continue;
        const std::string path = *file;
        // ShellExecute reports success with a value above 32. The applied value moves only then,
        // so after a failure the output stays due and the next timer tick tries it again.
        if (hardware_.shell.ShellExecuteOpen(path) > 32) {
            *o.applied = v;
        } else {
            ShowBatchError(path);
        }
    }
}

void TForm1::ShowBatchError(const std::string& path) {
    // The 5-second retry keeps failing while the brewer has not answered: one message at a
    // time, told again after each answer while a file keeps failing.
    errors_.failed("batch output", ui::ErrorPolicy::Repeat::WhenBoxClosed, [&] {
        ShowPlainMessage("Es ist ein Fehler beim ausführen von " + path + " aufgetreten");
    });
}

// Writes the relays again even when nothing changed, so a card that was unreachable takes the
// current state at a later tick. The timer stops itself once the mode is no longer USB; LoadSetup
// and applySettings start it again.
void TForm1::USB_Update_TmrTimer() {
    if (HardwareMode != "USB") {
        USB_Update_Tmr.setEnabled(false);
        return;
    }
    if (UsbCardType == "Denkovi")
        WriteDenkoviRelays();
    else
        WriteKmtronicRelays();
}

void TForm1::Batch_Update_TmrTimer() {
    if (HardwareMode != "BATCH") {
        Batch_Update_Tmr.setEnabled(false);
        return;
    }
    RunBatchOutputs();
}

}  // namespace qv::controller
