// The receive tick: bytes from the Arduino become lines, each completed line a checked
// reading; then the display part (display.cpp) sends the frame.
#include "bridge/form.h"
#include "bridge/rules/reading_check.h"
#include "platform/exchange/exchange_files.h"
#include "platform/io/codepage.h"

namespace qv::bridge {
namespace {

constexpr int kCarriageReturn = 13;
constexpr int kLineFeed = 10;
constexpr int kXon = 17;   // DC1
constexpr int kXoff = 19;  // DC3
constexpr int kByteTimeoutMs = 2;

}  // namespace

void TMainForm::Tmr_RcvTimer() {
    // Never overlaps itself; every way out switches it on again, but for a lost port.
    Tmr_Rcv.setEnabled(false);
    DisplayFileStamps[0] = FileModifiedTime(DisplayFilePath);
    const std::string mode = ComboBox2.text();
    LoopEnd end = LoopEnd::Done;
    if (mode == "NTC10000" || (mode == "DS18B20" && SerialPort->WaitingData() >= 1))
        end = ReceiveLoop();
    switch (end) {
        case LoopEnd::FileFailed:
            Tmr_Rcv.setEnabled(true);
            return;
        case LoopEnd::PortLost:
            return;  // disconnected until the port box changes
        case LoopEnd::Done:
            DisplayPart();
            return;
    }
}

TMainForm::LoopEnd TMainForm::ReceiveLoop() {
    for (;;) {
        const int b = SerialPort->RecvByte(kByteTimeoutMs);
        const int error = SerialPort->LastError();
        if (error == io::kSerialTimeout) return LoopEnd::Done;
        if (error != 0) {
            // The adapter is gone: say so once and stay off, as after a failed open.
            Mem_Rcv.setFromEnd(0, "No " + ComboBox1.text());
            DisconnectPort();
            return LoopEnd::PortLost;
        }
        if (b == kCarriageReturn) {
            if (HandleReading() == LoopEnd::FileFailed) return LoopEnd::FileFailed;
        } else if (b != kLineFeed && b != kXon && b != kXoff) {
            Mem_Rcv.appendToLast(io::cp1252ToUtf8(std::string(1, static_cast<char>(b))));
        }
        if (SerialPort->WaitingData() > 0) return LoopEnd::Done;
    }
}

TMainForm::LoopEnd TMainForm::HandleReading() {
    const std::string received = Mem_Rcv.fromEnd(0);
    Mem_Rcv.addLine("");
    const ReadingCheck check = checkReading(CurrentReading, received, displayFileStale());
    PreviousReading = check.previous;
    CurrentReading = check.current;
    ReadingStep = check.step;
    switch (check.outcome) {
        case ReadingOutcome::Stale:
            setCompletedLine("Logdatei seit >2 min. unverändert");
            return LoopEnd::Done;
        case ReadingOutcome::Implausible:
            setCompletedLine("Temperaturwert unplausibel");
            return LoopEnd::Done;
        case ReadingOutcome::Accepted:
            break;
    }
    if (LogLinesWritten > 100) {
        // Started anew in place rather than deleted, so that a sensor program appending to it
        // keeps writing into the file the controller reads.
        exchange::emptyTemperatureFile(TemperatureFilePath);
        LogLinesWritten = 0;
    }
    // One stamp for the file and the message list, so both show the same second.
    const std::string line = exchange::readingLine(app().scheduler().now(), received);
    using exchange::AppendResult;
    switch (exchange::appendReading(TemperatureFilePath, line)) {
        case AppendResult::OpenFailed:
            setCompletedLine("Datei konnte nicht geschrieben werden");
            return LoopEnd::FileFailed;
        case AppendResult::WriteFailed:
            Tmr_Rcv.setEnabled(true);
            setCompletedLine("Datei konnte nicht geschrieben werden");
            return LoopEnd::Done;
        case AppendResult::Written:
            break;
    }
    ++LogLinesWritten;
    setCompletedLine(line);
    return LoopEnd::Done;
}

}  // namespace qv::bridge
