// The display part of the receive tick and the display-file watchdog: while the
// controller's display file stands still, the bridge writes no readings and marks the frame.
#include <exception>

#include "bridge/form.h"
#include "bridge/rules/display_frame.h"
#include "platform/exchange/exchange_files.h"
#include "platform/io/codepage.h"
#include "platform/io/files.h"

namespace qv::bridge {

void TMainForm::DisplayPart() {
    static constexpr const char* kMissing = "Displaydatei existiert nicht";
    if (!io::fileExists(DisplayFilePath)) {
        // Once, not at every tick: again only after another line came.
        if (Mem_Rcv.fromEnd(1) != kMissing) {
            Mem_Rcv.addLine("");
            setCompletedLine(kMissing);
        }
    } else {
        try {
            const exchange::DisplayState display = exchange::readDisplayFile(DisplayFilePath);
            SerialPort->SendString(
                io::utf8ToCp1252(DisplayFrame(display, displayFileStale(), ComboBox2.text())));
        } catch (const std::exception&) {
            // The controller is writing it just now: no frame this time.
        }
    }
    Tmr_Rcv.setEnabled(true);
}

void TMainForm::Timer1Timer() {
    DisplayFileStamps[2] = DisplayFileStamps[1];
    DisplayFileStamps[1] = DisplayFileStamps[0];
}

void TMainForm::CheckBox1Click() {
    Timer1.setEnabled(false);  // checking starts the minute anew
    Timer1.setEnabled(CheckBox1.checked());
    DisplayFileStamps[1] = 0;
    DisplayFileStamps[2] = 0;
}

}  // namespace qv::bridge
