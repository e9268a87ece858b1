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

void TForm1::switchPair(std::int32_t& output, std::int32_t value, ui::Image& image,
                        const std::string& picture, ui::Timer& own, ui::Timer& partner) {
    output = value;
    const auto failure = loadPicture(image, picture);
    SetOutputs();
    own.setEnabled(false);
    partner.setEnabled(true);
    reportPictureFailure(failure);
}

void TForm1::TimerHEinTimer() {
    switchPair(HeaterOutput, LptHeaterBit, Image2, pictures::kHeaterOn, TimerHEin, TimerHAus);
}
void TForm1::TimerHAusTimer() {
    switchPair(HeaterOutput, 0, Image2, pictures::kHeaterOff, TimerHAus, TimerHEin);
}
void TForm1::TimerREinTimer() {
    switchPair(StirrerOutput, LptStirrerBit, Image3, pictures::kStirrerOn, TimerREin, TimerRAus);
}
void TForm1::TimerRAusTimer() {
    switchPair(StirrerOutput, 0, Image3, pictures::kStirrerOff, TimerRAus, TimerREin);
}
void TForm1::TimerAEinTimer() {
    switchPair(AlarmOutput, LptAlarmBit, Image6, pictures::kAlarmOn, TimerAEin, TimerAAus);
}
void TForm1::TimerAAusTimer() {
    switchPair(AlarmOutput, 0, Image6, pictures::kAlarmOff, TimerAAus, TimerAEin);
}

void TForm1::toggleManually(ui::Button& button, const std::string& offCaption,
                            const std::string& onCaption, std::int32_t& output, std::int32_t bit,
                            ui::Image& image, const std::string& onPicture,
                            const std::string& offPicture) {
    const bool on = button.caption() == offCaption;
    button.setCaption(on ? onCaption : offCaption);
    output = on ? bit : 0;
    const std::string& picture = on ? onPicture : offPicture;
    const auto failure = loadPicture(image, picture);
    SetOutputs();
    reportPictureFailure(failure);
}

void TForm1::Button8Click() {
    toggleManually(Button8, "Rührwerk Ein", "Rührwerk Aus", StirrerOutput, LptStirrerBit, Image3,
                   pictures::kStirrerOn, pictures::kStirrerOff);
}
void TForm1::Button9Click() {
    toggleManually(Button9, "Heizung Ein", "Heizung Aus", HeaterOutput, LptHeaterBit, Image2,
                   pictures::kHeaterOn, pictures::kHeaterOff);
}
void TForm1::Button10Click() {
    toggleManually(Button10, "Pumpe Ein", "Pumpe Aus", PumpOutput, LptPumpBit, Image4,
                   pictures::kPumpOn, pictures::kPumpOff);
}
void TForm1::Button11Click() {
    toggleManually(Button11, "Alarm Ein", "Alarm Aus", AlarmOutput, LptAlarmBit, Image6,
                   pictures::kAlarmOn, pictures::kAlarmOff);
}

void TForm1::Button1Click() {
    const std::string mode = Button1.caption();
    if (mode == "Alarm pulsen") {
        Button1.setCaption("Alarm still");
        TimerAEin.setInterval(9999999);
        TimerAAus.setInterval(1);
    } else if (mode == "Alarm still") {
        Button1.setCaption("Alarm aktiv");
        TimerAEin.setInterval(1);
        TimerAAus.setInterval(9999999);
    } else if (mode == "Alarm aktiv") {
        Button1.setCaption("Alarm pulsen");
        TimerAEin.setInterval(4000);
        TimerAAus.setInterval(1000);
    }
}

}  // namespace qv::controller
