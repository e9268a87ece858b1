// The output routine: the four states through the back end that the setup chose, and the
// refresh timers that write a USB card again and retry failed batch runs.
#include "controller/quelvarn.h"

namespace qv::controller {

void TForm1::SetOutputs() {
    OutputByte = outputs.outputByte();
    // No back end for a mode or card type that matches none: nothing is written and both
    // fields keep their texts.
    if (SwitchingBackEnd* backEnd = backEndOf(switching_.writes))
        backEnd->write(outputs, statusFields());
}

void TForm1::chooseBackEnd() {
    switching_ = chooseSwitching(HardwareMode, UsbCardType);
}

SwitchingBackEnd* TForm1::backEndOf(BackEndKind kind) {
    switch (kind) {
        case BackEndKind::ParallelPort:
            return &parallelPort_;
        case BackEndKind::Denkovi:
            return &denkovi_;
        case BackEndKind::Kmtronic:
            return &kmtronic_;
        case BackEndKind::Batch:
            return &batch_;
        case BackEndKind::None:
            break;
    }
    return nullptr;
}

// A refresh timer of another mode stays on until its next tick finds the mode changed.
void TForm1::switchRefreshTimerOn() {
    if (switching_.timer == RefreshTimer::Usb) USB_Update_Tmr.setEnabled(true);
    if (switching_.timer == RefreshTimer::Batch) Batch_Update_Tmr.setEnabled(true);
}

void TForm1::ShowBatchError(const std::string& path) {
    // The 5-second retry keeps failing while the brewer has not answered: one message at a
    // time, told again after each answer while a file keeps failing.
    errors_.failed("batch output", ui::ErrorPolicy::Repeat::WhenBoxClosed, [&] {
        ShowPlainMessage("Es ist ein Fehler beim ausführen von " + path + " aufgetreten");
    });
}

void TForm1::switchHardwareOff() noexcept {
    SwitchingBackEnd* const backEnd = backEndOf(switching_.writes);
    // An OFF file still owed counts too: the end may come under the box of a switch-off that
    // has not reached every output yet.
    const bool offOwed = backEnd && backEnd->switchOffOwed(outputs);
    if (!anyOutputOn() && !offOwed) return;
    outputs.switchAllOff();
    OutputByte = 0;
    try {
        if (backEnd) backEnd->writeQuietly(outputs);
    } catch (...) {
        // The program is ending: nothing is left to tell.
    }
}

// A refresh timer whose mode is no longer in force switches itself off.
void TForm1::refreshTick(ui::Timer& timer, RefreshTimer kind) {
    if (switching_.timer != kind) {
        timer.setEnabled(false);
        return;
    }
    backEndOf(switching_.refreshes)->refresh(outputs, statusFields());
}

void TForm1::USB_Update_TmrTimer() {
    refreshTick(USB_Update_Tmr, RefreshTimer::Usb);
}

void TForm1::Batch_Update_TmrTimer() {
    refreshTick(Batch_Update_Tmr, RefreshTimer::Batch);
}

}  // namespace qv::controller
