// The heater, stirrer and alarm timer pairs, the manual toggles and the alarm modes.
#include "controller/quelvarn.h"
#include "platform/errors.h"

namespace qv::controller {

std::optional<TForm1::PictureFailure> TForm1::loadPicture(ui::Image& image,
                                                          const std::string& name) {
    // A missing picture must never keep an output from switching or a pair from handing
    // over (a missing heater-off picture would leave the heater on). The caller tells the brewer
    // once the switch is done: the box is modal and the timers fire on under it.
    try {
        image.loadFromFile(installFolder().graphic(name));
        errors_.gone("picture/" + image.name(), name);
        return std::nullopt;
    } catch (const EInvalidGraphic& e) {
        return PictureFailure{&image, name, e};
    }
}

// One box per picture place until every picture that failed there has loaded again: a rising
// temperature with missing thermometer pictures tells once, not once per degree, and a pair
// whose off picture is missing tells once, not once per cycle.
void TForm1::reportPictureFailure(const std::optional<PictureFailure>& failure) {
    if (!failure) return;
    if (heldPictureFailures_)
        heldPictureFailures_->push_back(*failure);
    else
        errors_.failed("picture/" + failure->image->name(),
                       ui::ErrorPolicy::Repeat::WhenCauseReturns, failure->error, failure->name);
}

TForm1::PictureReportsHeld::PictureReportsHeld(TForm1& form)
    : form_(form), outer_(form.heldPictureFailures_) {
    form_.heldPictureFailures_ = &failures_;
}

TForm1::PictureReportsHeld::~PictureReportsHeld() {
    form_.heldPictureFailures_ = outer_;
    for (const auto& failure : failures_) form_.reportPictureFailure(failure);
}

std::optional<TForm1::PictureFailure> TForm1::showOutputPicture(OutputId id, bool on) {
    return loadPicture(*outputControls_[static_cast<std::size_t>(id)].picture,
                       outputPicture(id, on));
}

void TForm1::switchPair(OutputId id, bool on, ui::Timer& own, ui::Timer& partner) {
    Output& output = outputs[id];
    output.value = on ? output.lptBit : 0;
    const auto failure = showOutputPicture(id, on);
    SetOutputs();
    own.setEnabled(false);
    partner.setEnabled(true);
    reportPictureFailure(failure);
}

void TForm1::TimerHEinTimer() {
    switchPair(OutputId::Heater, true, TimerHEin, TimerHAus);
}
void TForm1::TimerHAusTimer() {
    switchPair(OutputId::Heater, false, TimerHAus, TimerHEin);
}
void TForm1::TimerREinTimer() {
    switchPair(OutputId::Stirrer, true, TimerREin, TimerRAus);
}
void TForm1::TimerRAusTimer() {
    switchPair(OutputId::Stirrer, false, TimerRAus, TimerREin);
}
void TForm1::TimerAEinTimer() {
    switchPair(OutputId::Alarm, true, TimerAEin, TimerAAus);
}
void TForm1::TimerAAusTimer() {
    switchPair(OutputId::Alarm, false, TimerAAus, TimerAEin);
}

// The button shows what a click does: "Heizung Ein" switches on; any other caption off.
void TForm1::toggleManually(OutputId id) {
    ui::Button& button = *outputControls_[static_cast<std::size_t>(id)].manual;
    const std::string caption(factsOf(id).caption);
    const bool on = button.caption() == caption + " Ein";
    button.setCaption(caption + (on ? " Aus" : " Ein"));
    Output& output = outputs[id];
    output.value = on ? output.lptBit : 0;
    const auto failure = showOutputPicture(id, on);
    SetOutputs();
    reportPictureFailure(failure);
}

void TForm1::Button8Click() {
    toggleManually(OutputId::Stirrer);
}
void TForm1::Button9Click() {
    toggleManually(OutputId::Heater);
}
void TForm1::Button10Click() {
    toggleManually(OutputId::Pump);
}
void TForm1::Button11Click() {
    toggleManually(OutputId::Alarm);
}

namespace {

// The alarm button's modes in the order a click steps through them, with the intervals of
// the alarm's timer pair that each mode sets.
struct AlarmMode {
    const char* caption;
    const char* next;
    std::uint32_t onInterval, offInterval;
};
constexpr AlarmMode kAlarmModes[] = {
    {"Alarm pulsen", "Alarm still", 9999999, 1},
    {"Alarm still", "Alarm aktiv", 1, 9999999},
    {"Alarm aktiv", "Alarm pulsen", 4000, 1000},
};

}  // namespace

void TForm1::Button1Click() {
    const std::string mode = Button1.caption();
    for (const AlarmMode& m : kAlarmModes) {
        if (mode != m.caption) continue;
        Button1.setCaption(m.next);
        TimerAEin.setInterval(m.onInterval);
        TimerAAus.setInterval(m.offInterval);
        return;
    }
}

}  // namespace qv::controller
