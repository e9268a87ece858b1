// The output routine and its four switching back ends.
#include "controller/quelvarn.h"
#include "controller/switching.h"

namespace qv::controller {

void TForm1::SetOutputs() {
    OutputByte = combineOutputs(StirrerOutput, HeaterOutput, PumpOutput, AlarmOutput);
    if (HardwareMode == "LPT") {
        Edit52.setText(std::to_string(OutputByte));
        Edit51.setText(std::to_string(LptPortAddress));
        hardware_.parallelPort.Out32(LptPortAddress, static_cast<std::uint8_t>(OutputByte & 0xFF));
    }
    if (HardwareMode == "BATCH") {
        Edit52.setText("off");
        RunBatchOutputs();
        Edit51.setText("");
    }
    if (HardwareMode == "USB" && UsbCardType == "KMTronic") {
        Edit52.setText("USB");
        Edit51.setText(KmtronicPort);
        WriteKmtronicRelays();
    }
    if (HardwareMode == "USB" && UsbCardType == "Denkovi") {
        Edit52.setText("USB");
        Edit51.setText(std::to_string(DenkoviDeviceIndex));
        WriteDenkoviRelays();
    }
}

void TForm1::WriteDenkoviRelays() {
    Edit51.setText(sendToDenkoviCard() ? std::to_string(DenkoviDeviceIndex) : "Err");
}

bool TForm1::sendToDenkoviCard() {
    DenkoviByte = denkoviByte({{HeaterOutput, DenkoviHeaterMask},
                               {StirrerOutput, DenkoviStirrerMask},
                               {PumpOutput, DenkoviPumpMask},
                               {AlarmOutput, DenkoviAlarmMask}});
    io::Ftdi& ft = hardware_.ftdi;
    // Closes a device that a failed write left open; the first call has no handle yet.
    ft.FT_Close(FtHandle);
    if (ft.FT_Open(DenkoviDeviceIndex, FtHandle) != 0) return false;
    if (ft.FT_SetBaudRate(FtHandle, 921600) != 0) return false;
    if (ft.FT_SetBitMode(FtHandle, 0xFF, 4) != 0) return false;
    unsigned long written = 0;
    if (ft.FT_Write(FtHandle, &DenkoviByte, 1, written) != 0) return false;
    return ft.FT_Close(FtHandle) == 0;
}

bool TForm1::OpenKmtronicPort() {
    KmtronicSerial->Connect(KmtronicPort);
    if (KmtronicSerial->LastError() != 0) return false;
    KmtronicSerial->Config(9600, 8, 'N', 0, false, false);
    return KmtronicSerial->LastError() == 0;
}

void TForm1::CloseKmtronicPort() {
    KmtronicSerial->CloseSocket();
}

void TForm1::WriteKmtronicRelays() {
    if (!KmtronicSerial) return;
    Edit51.setText(sendToKmtronicCard() ? KmtronicPort : "Err");
}

bool TForm1::sendToKmtronicCard() {
    if (!KmtronicSerial) return false;
    const bool opened = OpenKmtronicPort();
    // Sent whatever the opening gave: a port whose configuration failed is open all the same.
    const std::vector<RelayOutput> outputs = {{StirrerOutput, UsbStirrerRelay},
                                              {HeaterOutput, UsbHeaterRelay},
                                              {AlarmOutput, UsbAlarmRelay},
                                              {PumpOutput, UsbPumpRelay}};
    for (const std::string& command : kmtronicCommands(outputs))
        KmtronicSerial->SendString(command);
    CloseKmtronicPort();
    return opened;
}

void TForm1::RunBatchOutputs() {
    runBatchFiles([this](const std::string& path) { ShowBatchError(path); });
}

void TForm1::runBatchFiles(const std::function<void(const std::string& path)>& failed) {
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
        if (v != 0 && v != a) file = o.on;
        if (v == 0 && a != 0) file = o.off;
        if (!file) continue;
        const std::string path = *file;
        if (hardware_.shell.ShellExecuteOpen(path) > 32) {
            *o.applied = v;
        } else {
            failed(path);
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

void TForm1::switchHardwareOff() noexcept {
    // An OFF file still owed counts too: the end may come under the box of a switch-off that
    // has not reached every output yet.
    const bool offFileOwed =
        HardwareMode == "BATCH" &&
        (AppliedStirrer != 0 || AppliedHeater != 0 || AppliedAlarm != 0 || AppliedPump != 0);
    if (!anyOutputOn() && !offFileOwed) return;
    StirrerOutput = HeaterOutput = AlarmOutput = PumpOutput = OutputByte = 0;
    try {
        if (HardwareMode == "LPT") hardware_.parallelPort.Out32(LptPortAddress, 0);
        if (HardwareMode == "BATCH") runBatchFiles([](const std::string&) {});
        if (HardwareMode == "USB" && UsbCardType == "KMTronic") sendToKmtronicCard();
        if (HardwareMode == "USB" && UsbCardType == "Denkovi") sendToDenkoviCard();
    } catch (...) {
        // The program is ending: nothing is left to tell.
    }
}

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
