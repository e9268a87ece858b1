#pragma once
// Drawing rows of the log grid into the log view's five charts: the temperature chart
// (actual and target as lines) and the step charts of heater, stirrer, pump and brewer call.
#include <array>
#include <functional>
#include <string>

#include "platform/ui/chart_model.h"

namespace qv::controller::rules {

// Read access to the grid: its row count and a cell by column and row.
struct LogRows {
    int rowCount = 0;
    std::function<const std::string&(int column, int row)> cell;
};

// x(r): the date of column 0 plus the time of column 1, as days since 30.12.1899.
// Throws EConvertError when they do not read, EListError for a row outside the grid.
double logRowTime(const LogRows& rows, int row);
// A cell read as a decimal number with "."; throws EConvertError or EListError.
double logRowValue(const LogRows& rows, int column, int row);

// Draws rows first to end - 1 into the charts in their order (temperature chart, then the
// four step charts). A value that does not read, a row outside the grid or an axis range that
// would cross itself ends the drawing and is rethrown: the chart being drawn keeps the
// points added so far, the charts after it stay as they were. Each axis takes its new range
// whole or not at all, so no chart is left with a half-set axis.
//
// Temperature chart: bottom axis from x(first) to x(end - 1); left axis from 2 K below the
// lowest to 2 K above the highest value drawn (starting from F to F + 1, F the first row's
// actual temperature). Step charts: two points per row, the previous row's value and the
// row's own at the row's time (row 0 has no previous value); left axis -0.05 to 1.05.
void drawLogCharts(const LogRows& rows, int first, int end,
                   const std::array<ui::ChartModel*, 5>& charts);

}  // namespace qv::controller::rules
