// Start and resume, stop, pause, one minute longer or shorter, and the jumps forward and
// back over the rests.
#include <algorithm>

#include "controller/quelvarn.h"
#include "controller/rules/heating.h"
#include "controller/rules/log_line.h"
#include "controller/rules/rest_sequence.h"
#include "platform/text/rules.h"

namespace qv::controller {
namespace {

constexpr const char* kStopMessage = "Brauvorgang wurde beendet \r- mit OK fortsetzen!";

}  // namespace

// ---------------------------------------------------------------------------------------
// Shared steps

void TForm1::switchHeaterAndStirrerOff() {
    // Runs the off handlers directly instead of waiting for a tick. Stop and pause disable the
    // timers only after this call, so a timer that a handler arms does not stay on.
    TimerHAusTimer();
    TimerRAusTimer();
}

// The rest table back to idle: editable, every countdown shown, the automatic picture inactive.
void TForm1::showIdleRestTable() {
    // Takes back what a start did to the window. Both the stop and a start that failed from idle
    // come through here.
    lockRestTable(false);
    Button18.setEnabled(false);
    Button23.setEnabled(false);
    for (const RestRow& r : rows_) {
        // freshStart hides these three for rests that are disabled or have no duration, so every
        // row is shown again, whatever its state.
        r.remaining->setVisible(true);
        r.remainingLabel->setVisible(true);
        r.progress->setVisible(true);
    }
    TabSheet4.setTabVisible(true);
    reportPictureFailure(loadPicture(Image5, pictures::kProcessIdle));
}

void TForm1::lockRestTable(bool locked) {
    // The list type is spelled out because the row's pointers have different types, from which a
    // bare braced list could not deduce one.
    for (const RestRow& r : rows_)
        for (ui::Control* c :
             std::initializer_list<ui::Control*>{r.target, r.duration, r.stirrerOn, r.stirrerOff,
                                                 r.enable, r.brewerCall, r.stirrer})
            c->setEnabled(!locked);
    // CheckBox32 is locked along with the table because it is read at a fresh start, to open the
    // log, and again at a resume, to enable the log buttons. A pause leaves the lock in place.
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &CheckBox32, &Button8, &Button9, &Button11, &BitBtn8, &BitBtn9, &BitBtn12, &Button20})
        c->setEnabled(!locked);
}

void TForm1::closeLog() {
    // Without an open log there is nothing to do, so callers need not check first.
    if (!LogFile) return;
    try {
        LogFile->close();
    } catch (const std::exception& e) {
        // The stop goes on: the brew must end whether or not the log's last lines made it.
        app().showException(e);
    }
    // Reached after a failed close as well, so a later call does not try the same writer again.
    LogFile.reset();
}

// ---------------------------------------------------------------------------------------
// Start and resume

void TForm1::BitBtn1Click() {
    if (std::none_of(rows_.begin(), rows_.end(),
                     [](const RestRow& r) { return r.enable->checked(); }))
        return;
    // Taken before anything changes: resume() clears the pause flags and moves RestStartTick,
    // freshStart() clears the flags, and the catch block needs the old values to go back.
    const std::uint8_t wasIdle = ProcessIdle, wasPaused = ProcessPaused;
    const bool heatingWasOn = TimerHSet.enabled();
    const auto pausedFlags = PausedTimerFlags;
    const std::uint32_t restStartTick = RestStartTick;
    const auto sumOfRemaining = [this] {
        int sum = 0;
        for (const RestRow& r : rows_) sum += restValue(*r.remaining);
        return sum;
    };
    try {
        TimerHEin.setInterval(rules::kFreshMarker);
        TimerHAus.setInterval(rules::kFreshMarker);
        TimerHSet.setEnabled(true);
        BitBtn16.setEnabled(false);
        Button30Click();
        // A press while the brew runs skips the start itself, but still turns the heating control
        // and the overall update on and checks whether rest time is left.
        if (ProcessRunning != 1) {
            if (ProcessPaused == 1)
                resume();
            else
                freshStart();
            RemainingRestTime = sumOfRemaining();
            // Minutes alone do not decide. A brew whose only enabled rest lasts 0 minutes has a
            // sum of 0, yet must start because that rest still has to reach its target.
            if (RemainingRestTime != 0 || AnyZeroDuration != 0) {
                Timer2.setEnabled(true);
                lockRestTable(true);
                TabSheet4.setTabVisible(false);
                if (CheckBox32.checked()) {
                    Button18.setEnabled(true);
                    Button23.setEnabled(true);
                }
                reportPictureFailure(loadPicture(Image5, pictures::kProcessRunning));
                ProcessIdle = 0;
                ProcessPaused = 0;
                // The first step runs while ProcessRunning is not yet 1. It can arm the clock,
                // stirrer and target, but neither writes remaining minutes nor makes the automatic
                // stop. If it throws, the catch block still sees a start that did not succeed and
                // undoes it.
                Timer2Timer();
                ProcessRunning = 1;
            }
        }
        GesUpdateTimer.setEnabled(true);
        RemainingRestTime = sumOfRemaining();
        // Nothing left to hold or to reach, as when a resumed brew has finished all its rests,
        // ends in a normal stop.
        if (RemainingRestTime == 0 && AnyZeroDuration == 0) BitBtn3Click();
    } catch (...) {
        // An error during a press on a running brew is passed on without undoing anything, so the
        // brew keeps going.
        if (ProcessRunning != 1)
            undoFailedStart(wasIdle, wasPaused, heatingWasOn, pausedFlags, restStartTick);
        throw;
    }
}

void TForm1::resume() {
    const std::uint32_t now = app().scheduler().tickCount();
    // Moves the start of the hold so that the pause does not count. With a start at 10000, a pause
    // at 70000 and now at 200000, the difference is -60000 and the new start 140000, so 60000 ms
    // have elapsed, as at the pause.
    RestStartTick = rules::tickShift(now, rules::tickDifference(RestStartTick, PauseTick));
    ui::Timer* const timers[] = {&TimerHEin, &TimerHAus, &TimerHSet};
    for (std::size_t i = 0; i < 3; ++i)
        if (PausedTimerFlags[i] == 1) {
            // The pause only sets flags and never clears them, so each one is used up here. A flag
            // left at 1 would enable a timer at the next resume that was off at that pause.
            PausedTimerFlags[i] = 0;
            timers[i]->setEnabled(true);
        }
    // The stirrer timers resume through their handlers, so the stirrer is switched at once and not
    // only at the next tick.
    if (PausedTimerFlags[3] == 1) {
        PausedTimerFlags[3] = 0;
        TimerREinTimer();
    }
    if (PausedTimerFlags[4] == 1) {
        PausedTimerFlags[4] = 0;
        TimerRAusTimer();
    }
}

void TForm1::freshStart() {
    PausedTimerFlags.fill(0);
    {
        // The pictures show off at once; the output values stay until the first seconds.
        const PictureReportsHeld held(*this);
        for (const OutputId id : {OutputId::Stirrer, OutputId::Heater, OutputId::Alarm})
            reportPictureFailure(showOutputPicture(id, false));
        SetOutputs();
    }
    if (CheckBox32.checked()) {
        const std::string name = rules::logFileName(InstallDir, app().scheduler().now());
        // Already on before the file is opened; if opening throws, undoFailedStart switches it off
        // again.
        LogTimer.setEnabled(true);
        LogFileName = name;
        // Lets go of an old writer before the new file is opened. The assignment alone would open
        // the new one first and release the old one afterwards.
        LogFile.reset();
        // Shared for reading: the log view copies it while the brew runs.
        LogFile = std::make_unique<io::TextWriter>(LogFileName, io::TextWriter::Mode::Rewrite,
                                                   io::TextWriter::Share::Read);
    }
    // A disabled rest gets "0", which makes the step and the sum of minutes pass over it.
    for (const RestRow& r : rows_)
        r.remaining->setText(r.enable->checked() ? r.duration->text() : "0");
    AnyZeroDuration = 0;
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        const RestRow& r = rows_[k];
        // With 0 minutes remaining, such a rest would look finished from the start. The flag keeps
        // restOpen() true until Timer2Timer finds its target reached.
        ZeroDurationPending[k] = r.enable->checked() && restValue(*r.duration) == 0 ? 1 : 0;
        if (ZeroDurationPending[k] == 1) AnyZeroDuration = 1;
    }
    for (const RestRow& r : rows_)
        if (!r.enable->checked() || restValue(*r.duration) == 0) {
            r.remaining->setVisible(false);
            r.remainingLabel->setVisible(false);
            r.progress->setVisible(false);
        }
    for (const RestRow& r : rows_) r.progress->setProgress(0);
    // A 0 here is what makes Timer2Timer arm the hold clock, the stirrer intervals and the target
    // when it comes to a rest.
    RestReached.fill(0);
    AllRestsDone = 0;
    // Halves go to the even number: 18.5 becomes 18 and 19.5 becomes 20.
    StartTemperature = static_cast<std::int32_t>(text::roundHalfEven(ActualTemperature));
}

// A Start that fails leaves nothing on that could heat or log without a running brew: the
// process goes back to where it was, idle or paused.
void TForm1::undoFailedStart(std::uint8_t idle, std::uint8_t paused, bool heatingWasOn,
                             const std::array<std::uint8_t, 5>& pausedFlags,
                             std::uint32_t restStartTick) {
    {
        const PictureReportsHeld held(*this);
        // Heating control that was already on before the press is left alone; only what this start
        // turned on is taken back.
        if (!heatingWasOn) {
            TimerHSet.setEnabled(false);
            TimerHAusTimer();
            TimerHEin.setEnabled(false);
            TimerHAus.setEnabled(false);
        }
        Timer2.setEnabled(false);
        if (paused == 1 || idle == 1) {
            TimerRAusTimer();
            TimerREin.setEnabled(false);
            TimerRAus.setEnabled(false);
        }
    }
    ProcessRunning = 0;
    if (paused == 1) {
        // Still paused: the next press resumes with what the pause recorded.
        ProcessIdle = 0;
        ProcessPaused = 1;
        PausedTimerFlags = pausedFlags;
        // PauseTick has not been changed by the failed resume, so the old start tick fits it again
        // and the next resume finds the same elapsed time.
        RestStartTick = restStartTick;
        reportPictureFailure(loadPicture(Image5, pictures::kProcessPaused));
        return;
    }
    ProcessIdle = 1;
    ProcessPaused = 0;
    // The timer goes off before the file is closed, so no tick finds the log gone. The paused case
    // has returned above and keeps its log open.
    LogTimer.setEnabled(false);
    closeLog();
    BitBtn16.setEnabled(true);
    showIdleRestTable();
    CurrentRest = 0;
}

// ---------------------------------------------------------------------------------------
// Stop and pause

void TForm1::BitBtn3Click() {
    {
        // The heater and stirrer pairs end before any box can let the timers fire.
        const PictureReportsHeld held(*this);
        switchHeaterAndStirrerOff();
        BitBtn16.setEnabled(true);
        for (ui::Timer* t : {&Timer2, &TimerHEin, &TimerHAus, &TimerHSet, &TimerREin, &TimerRAus})
            t->setEnabled(false);
    }
    RestReached.fill(0);
    showIdleRestTable();
    // ProcessIdle is 0 while a brew runs or is paused. A stop pressed when idle therefore resets
    // the window but closes no log and shows no message.
    if (ProcessIdle == 0) {
        LogTimer.setEnabled(false);
        LogUpdateTimer.setEnabled(false);
        Button23.setCaption("AutoUpdate Ein");
        closeLog();
        ui::MessageRequest box;
        box.kind = ui::MessageKind::Information;
        box.title = "Informationen";
        box.text = kStopMessage;
        box.buttons = {"OK"};
        box.defaultButton = 0;
        box.cancelButton = 0;
        box.topLeft = messagePosition();
        // The process flags change only after this call returns. Timer2 and the heater and stirrer
        // timers are already off, so none of them acts on the old flags meanwhile.
        app().dialogs().message(box);
    }
    BitBtn1.setEnabled(true);
    BitBtn2.setEnabled(true);
    // An armed timed start is cancelled.
    if (Form2) Form2->Label5.setCaption("false");
    TimerTimer.setEnabled(false);
    Timer3.setEnabled(false);
    ProcessIdle = 1;
    ProcessPaused = 0;
    ProcessRunning = 0;
    CurrentRest = 0;
    GesUpdateTimer.setEnabled(false);
    // One last update by hand, now that the timer is off, lets the overall figures follow the
    // cleared flags.
    GesUpdateTimerTimer();
    for (const RestRow& r : rows_) r.enable->setColor(ui::colors::kBtnFace);
}

void TForm1::BitBtn2Click() {
    // Only a running brew can be paused; a second press would otherwise overwrite PauseTick and
    // count paused time as hold time.
    if (ProcessRunning != 1) return;
    {
        const PictureReportsHeld held(*this);
        switchHeaterAndStirrerOff();
        ui::Timer* const timers[] = {&TimerHEin, &TimerHAus, &TimerHSet, &TimerREin, &TimerRAus};
        for (std::size_t i = 0; i < 5; ++i)
            if (timers[i]->enabled()) {
                // Records the timers as the off handlers above have left them, in the index order
                // that resume() reads: three for heating, then two for the stirrer.
                PausedTimerFlags[i] = 1;
                timers[i]->setEnabled(false);
            }
    }
    // Used with RestStartTick to work out the elapsed hold at the resume. The log timer is not
    // stopped, so the log goes on during a pause.
    PauseTick = app().scheduler().tickCount();
    Timer2.setEnabled(false);
    ProcessIdle = 0;
    ProcessPaused = 1;
    ProcessRunning = 0;
    reportPictureFailure(loadPicture(Image5, pictures::kProcessPaused));
}

// ---------------------------------------------------------------------------------------
// One minute longer or shorter, and the jumps

void TForm1::BitBtn6Click() {
    // A later start means less elapsed time. With 10 minutes of hold and 4 elapsed, 6 are shown;
    // after the shift 3 have elapsed and 7 are shown.
    RestStartTick = rules::tickShift(RestStartTick, 60000);
}

void TForm1::BitBtn7Click() {
    RestStartTick = rules::tickShift(RestStartTick, -60000);
}

void TForm1::BitBtn5Click() {
    if (ProcessRunning != 1) return;
    std::array<rules::JumpRow, 10> jump{};
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        jump[k].remaining = restValue(*rows_[k].remaining);
        jump[k].reached = RestReached[k] == 1;
        jump[k].zeroDurationPending = ZeroDurationPending[k] == 1;
    }
    if (const auto j = rules::forwardJump(jump)) {
        const auto k = static_cast<std::size_t>(j->row);
        // For a rest still heating this flag is all it takes: the next step counts its hold as if
        // the target had been met.
        RestReached[k] = 1;
        if (j->action == rules::ForwardAction::EndRest) {
            rows_[k].remaining->setText("0");
            rows_[k].progress->setProgress(100);
            // Remaining "0" and a cleared flag together close the rest, so the next step goes on
            // to the following one.
            ZeroDurationPending[k] = 0;
        }
    }
    bool anyOpen = false;
    for (std::size_t k = 0; k < rows_.size(); ++k)
        anyOpen =
            anyOpen || rules::restOpen(restValue(*rows_[k].remaining), ZeroDurationPending[k] == 1);
    if (!anyOpen) {
        BitBtn3Click();
        Edit53.setText("0");
        Gauge11.setProgress(100);
    } else {
        // The step switches Timer2 off while a rest waits for its target, so the jump has to wake
        // it.
        Timer2.setEnabled(true);
    }
}

void TForm1::BitBtn4Click() {
    if (ProcessRunning != 1) return;
    std::array<rules::JumpRow, 10> jump{};
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        jump[k].enabled = rows_[k].enable->checked();
        // Disabled rows keep their defaults and their texts are not read, so a duration that is no
        // number cannot stop the jump there.
        if (!jump[k].enabled) continue;
        jump[k].duration = restValue(*rows_[k].duration);
        jump[k].progress = rows_[k].progress->progress();
        jump[k].zeroDurationPending = ZeroDurationPending[k] == 1;
    }
    if (const auto j = rules::backJump(jump)) {
        const auto k = static_cast<std::size_t>(j->row);
        // The rest starts over with its full duration, not with the minutes it had left.
        rows_[k].remaining->setText(rows_[k].duration->text());
        rows_[k].progress->setProgress(0);
        if (j->restartsZeroDuration) ZeroDurationPending[k] = 1;
        // The restarted rest and every later one start afresh when the brew comes to them,
        // so none is ever held at an earlier rest's target with an earlier rest's clock.
        for (std::size_t later = k; later < rows_.size(); ++later) RestReached[later] = 0;
        if (k + 1 < rows_.size()) rows_[k + 1].enable->setColor(ui::colors::kBtnFace);
    }
    // Runs the step at once, so that the clock, stirrer and target follow the restarted rest
    // without waiting for the timer.
    Timer2Timer();
}

}  // namespace qv::controller
