#pragma once
// Draws a chart model with Qt Charts, on screen and onto the printer alike: the plot areas
// of charts of one width line up, so charts stacked over a common time axis share it.
#include <QChart>
#include <QSizeF>

#include "platform/ui/chart_model.h"

namespace qv::qt {

// Replaces the chart's series and axes with the model's.
void showChartModel(QChart& chart, const ui::ChartModel& model);
// Places the plot area and the legend for a chart of the given size.
void layOutChart(QChart& chart, QSizeF size, const ui::ChartModel& model);

}  // namespace qv::qt
