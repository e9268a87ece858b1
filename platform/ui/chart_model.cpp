/*
 * Each setter compares with the other end before it stores, so moving a range upwards takes
 * setMaximum() first: from 0 to 0, setMinimum(5) throws.
 */
#include "platform/ui/chart_model.h"

namespace qv::ui {

void Axis::setMinimum(double v) {
    if (v > max_) throw EChartError("Das Achsen-Minimum muss kleiner oder gleich dem Maximum sein");
    min_ = v;
}

void Axis::setMaximum(double v) {
    if (v < min_) throw EChartError("Das Achsen-Maximum muss größer oder gleich dem Minimum sein");
    max_ = v;
}

}  // namespace qv::ui
