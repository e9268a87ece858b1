#include "controller/backends/output_table.h"

#include "controller/switching.h"

namespace qv::controller {

bool OutputTable::anyOn() const {
    for (const Output& o : rows_)
        if (o.on()) return true;
    return false;
}

void OutputTable::switchAllOff() {
    for (Output& o : rows_) o.value = 0;
}

std::int32_t OutputTable::outputByte() const {
    const auto& t = *this;
    return combineOutputs(t[OutputId::Stirrer].value, t[OutputId::Heater].value,
                          t[OutputId::Pump].value, t[OutputId::Alarm].value);
}

void OutputTable::deriveDenkoviMasks() {
    for (Output& o : rows_) o.denkoviMask = denkoviMask(o.usbRelay);
}

}  // namespace qv::controller
