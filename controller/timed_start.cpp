// The timed start: the timer-start dialog's opening and closing, the wait for the start time
// and the lead time between the sensor program and the brew's start.
#include "controller/quelvarn.h"
#include "controller/timer_form.h"
#include "platform/text/rules.h"

namespace qv::controller {
namespace {

// The lead time in seconds; a text that is no whole number from 0 to 99 counts as 10.
std::uint32_t leadSeconds(const std::string& text) {
    const auto seconds = text::tryStrToInt(text);
    return seconds && *seconds >= 0 && *seconds <= 99 ? static_cast<std::uint32_t>(*seconds) : 10;
}

}  // namespace

void TForm1::BitBtn16Click() {
    TForm2& dialog = *Form2;
    dialog.CheckBox1.setChecked(TimerSensorChoice == 1);
    dialog.CheckBox2.setChecked(TimerSensorChoice == 2);
    dialog.CheckBox3.setChecked(TimerSensorChoice == 3);
    dialog.Edit2.setText(SensorLeadTime);
    dialog.setPosition(left() + 250, top() + 250);
    if (dialog.Label5.caption() == "false") {
        // Not armed: offer today at the current time; an armed choice is shown as it is.
        const LocalDateTime now = app().scheduler().now();
        dialog.DateTimePicker1.setDate(now);
        dialog.DateTimePicker2.setTime(now);
    }
    dialog.setVisible(true);
    setEnabled(false);
    TimerDialogTimer.setEnabled(true);
}

void TForm1::TimerDialogTimerTimer() {
    TForm2& dialog = *Form2;
    if (dialog.visible()) return;
    TimerSensorChoice = 0;
    if (dialog.CheckBox1.checked()) TimerSensorChoice = 1;
    if (dialog.CheckBox2.checked()) TimerSensorChoice = 2;
    if (dialog.CheckBox3.checked()) TimerSensorChoice = 3;
    SensorLeadTime = dialog.Edit2.text();
    TimerDialogTimer.setEnabled(false);
    setEnabled(true);
    if (dialog.Label5.caption() == "true") {
        BitBtn1.setEnabled(false);
        BitBtn2.setEnabled(false);
        // A picture that cannot be loaded ends the arming here, with the wait still off.
        Image5.loadFromFile(installFolder().graphic(pictures::kProcessTimed));
        TimerTimer.setEnabled(true);
    } else {
        BitBtn3Click();
    }
}

void TForm1::TimerTimerTimer() {
    TForm2& dialog = *Form2;
    const LocalDateTime now = app().scheduler().now();
    dialog.DateTimePicker2.setDate(now);
    const bool due = now >= dialog.DateTimePicker1.value() && now >= dialog.DateTimePicker2.value();
    if (!due) return;
    // Off before anything can show a box: the start comes once.
    TimerTimer.setEnabled(false);
    bool started = true;
    if (dialog.CheckBox1.checked())
        started = launchSensorProgram(1);
    else if (dialog.CheckBox2.checked())
        started = launchSensorProgram(2);
    else if (dialog.CheckBox3.checked())
        started = launchSensorProgram(3);
    // The lead time runs before a failed start is told, so an unattended brew still starts
    // while the message waits for the brewer.
    const std::uint32_t seconds = leadSeconds(dialog.Edit2.text());
    if (seconds == 0) {
        Timer3Timer();
    } else {
        Timer3.setInterval(seconds * 1000);
        Timer3.setEnabled(true);
    }
    if (!started) tellSensorProgramFailed();
}

void TForm1::Timer3Timer() {
    BitBtn3Click();
    BitBtn1Click();
    Timer3.setEnabled(false);
}

}  // namespace qv::controller
