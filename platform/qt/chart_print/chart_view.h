#pragma once
// The module's chart surface: a QChartView drawing the model with the chart scene.
#include "platform/qt/chart_print.h"

namespace qv::qt {

ChartSurface& makeChartView(QWidget& parent);

}  // namespace qv::qt
