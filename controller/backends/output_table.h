#pragma once
// The four switched outputs, one row each: what the switching, the timer pairs, the manual
// buttons, the display file and the log read and write about an output lives here, and
// nowhere else. The names the rest of the controller's documentation uses map onto it:
//
//   HeaterOutput, StirrerOutput, PumpOutput, AlarmOutput      outputs[id].value
//   LptHeaterBit, LptStirrerBit, LptPumpBit, LptAlarmBit      outputs[id].lptBit
//   UsbHeaterRelay, UsbStirrerRelay, UsbPumpRelay, ...        outputs[id].usbRelay
//   DenkoviHeaterMask, DenkoviStirrerMask, ...                outputs[id].denkoviMask
//   BatchHeaterOn, BatchHeaterOff, BatchStirrerOn, ...        outputs[id].batchOn / batchOff
//   AppliedHeater, AppliedStirrer, AppliedPump, AppliedAlarm  outputs[id].applied
//
// The facts no setting changes (its pictures, its button's caption) come from factsOf.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/install/picture_names.h"

namespace qv::controller {

enum class OutputId : std::uint8_t { Heater, Stirrer, Pump, Alarm };

inline constexpr std::array<OutputId, 4> kOutputs = {OutputId::Heater, OutputId::Stirrer,
                                                     OutputId::Pump, OutputId::Alarm};
// The relay card's commands and the batch runs go out in this order.
inline constexpr std::array<OutputId, 4> kSwitchingOrder = {OutputId::Stirrer, OutputId::Heater,
                                                            OutputId::Alarm, OutputId::Pump};

struct Output {
    // 0 = off; on = the LPT bit as it stood when the output was switched on, whichever back
    // end is chosen. Only the parallel port and the batch runs look at more than "not 0".
    std::int32_t value = 0;
    std::int32_t lptBit = 0;
    std::uint8_t usbRelay = 0;
    // The Denkovi card's pin for usbRelay, derived when the relays are taken from the setup.
    std::int32_t denkoviMask = 0;
    std::string batchOn, batchOff;
    // The value for which one of the output's batch files last ran successfully.
    std::int32_t applied = 0;

    bool on() const { return value != 0; }
};

// The facts of an output that no setting changes.
struct OutputFacts {
    // The pictures of Graphics that show it on and off.
    const char* pictureOn;
    const char* pictureOff;
    // The manual button's captions "<caption> Ein" and "<caption> Aus".
    std::string_view caption;
};

constexpr OutputFacts factsOf(OutputId id) {
    constexpr std::array<OutputFacts, 4> facts = {{
        {pictures::kHeaterOn, pictures::kHeaterOff, "Heizung"},
        {pictures::kStirrerOn, pictures::kStirrerOff, "Rührwerk"},
        {pictures::kPumpOn, pictures::kPumpOff, "Pumpe"},
        {pictures::kAlarmOn, pictures::kAlarmOff, "Alarm"},
    }};
    return facts[static_cast<std::size_t>(id)];
}

// The picture that shows the output on or off.
inline const char* outputPicture(OutputId id, bool on) {
    return on ? factsOf(id).pictureOn : factsOf(id).pictureOff;
}

class OutputTable {
public:
    Output& operator[](OutputId id) { return rows_[static_cast<std::size_t>(id)]; }
    const Output& operator[](OutputId id) const { return rows_[static_cast<std::size_t>(id)]; }

    bool anyOn() const;
    void switchAllOff();
    // The parallel-port byte: the values of the outputs that are on, combined.
    std::int32_t outputByte() const;
    // Each mask anew from its relay.
    void deriveDenkoviMasks();

private:
    std::array<Output, 4> rows_{};
};

}  // namespace qv::controller
