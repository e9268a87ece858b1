// Start-up, the serial link and the settings file.
#include <exception>

#include "bridge/form.h"
#include "platform/exchange/exchange_files.h"
#include "platform/io/files.h"

namespace qv::bridge {

void TMainForm::FormCreate() {
    DisplayFileStamps = {0, 0, 0};
    if (io::fileExists(settingsFile())) {
        io::TextReader file(settingsFile());
        // Four lines in the order Button1Click writes them; a shorter file ends the loop and
        // leaves the strings after it empty, the two paths included.
        std::array<std::string, 4> lines;
        for (std::string& line : lines)
            if (!file.readLine(line)) break;
        ComboBox1.setText(lines[0]);
        ComboBox2.setText(lines[1]);
        TemperatureFilePath = lines[2];
        Edit1.setText(lines[2]);
        DisplayFilePath = lines[3];
        Edit2.setText(lines[3]);
    } else {
        TemperatureFilePath = Edit1.text();
        DisplayFilePath = Edit2.text();
    }
    exchange::restartTemperatureFile(TemperatureFilePath);
    LogLinesWritten = 0;
    Label2.setCaption(now());
    SerialPort = makeSerial_();
    // Errors are then read from LastError() after a call, as ConnectPort and ReceiveLoop do.
    SerialPort->RaiseExcept = false;
    ConnectPort();
}

void TMainForm::ConnectPort() {
    // A start-up that ended early made no port yet; the port box still connects.
    if (!SerialPort) {
        SerialPort = makeSerial_();
        SerialPort->RaiseExcept = false;
    }
    const std::string port = ComboBox1.text();
    SerialPort->Connect(port);
    if (SerialPort->LastError() != 0) {
        Mem_Rcv.addLine("No " + port);
        return;
    }
    SerialPort->Config(19200, 8, 'N', 0, false, false);
    if (SerialPort->LastError() != 0) {
        Mem_Rcv.addLine("Config fail");
        return;
    }
    Mem_Rcv.addLine("Connected");
    // ReceiveLoop appends incoming characters to the last line, so an empty one must follow
    // "Connected" or the first reading would be glued to it.
    Mem_Rcv.addLine("");
    Tmr_Rcv.setInterval(200);
    Tmr_Rcv.setEnabled(true);
}

void TMainForm::DisconnectPort() {
    // The timer goes off first, so no tick polls a port that is closed.
    Tmr_Rcv.setEnabled(false);
    if (SerialPort) SerialPort->CloseSocket();
}

void TMainForm::ComboBox1Change() {
    // The box already shows the new port; the old one must be closed before ConnectPort reuses the
    // same SerialPort object.
    DisconnectPort();
    ConnectPort();
}

void TMainForm::Button1Click() {
    try {
        io::replaceFile(settingsFile(),
                        {ComboBox1.text(), ComboBox2.text(), Edit1.text(), Edit2.text()});
    } catch (const std::exception&) {
        return;  // a failed save is not reported; the paths stay as they were
    }
    TemperatureFilePath = Edit1.text();
    DisplayFilePath = Edit2.text();
}

void TMainForm::Mem_RcvChange() {
    // Label1 thus shows when the message list last changed, while Label2 keeps the start time.
    Label1.setCaption(now());
}

}  // namespace qv::bridge
