/*
 * Turns a span of log rows into chart points, reading and converting each cell only when it is
 * needed. For each chart the old points are cleared, the axes are fixed from the span's first and
 * last rows, and then the points are added. Cell access goes through cellAt, whose bounds check
 * throws, and errors pass up uncaught to the caller of drawLogCharts. The span needs at least one
 * row, since end - 1 is read as the last.
 */
#include "controller/rules/log_chart.h"

#include "controller/rules/log_line.h"
#include "platform/errors.h"
#include "platform/text/datetime.h"
#include "platform/text/rules.h"

namespace qv::controller::rules {
namespace {

const std::string& cellAt(const LogRows& rows, int column, int row) {
    if (row < 0 || row >= rows.rowCount || column < 0 || column >= kLogColumns)
        throw EListError("Zeilenindex außerhalb des Gitters (" + std::to_string(row) + ")");
    return rows.cell(column, row);
}

// Sets the range in the order minimum 0, maximum, minimum on a copy of the axis and takes
// it only when every step was accepted.
void setBottomRange(ui::Axis& axis, double from, double to) {
    ui::Axis staged = axis;
    staged.labelPattern = "hh:mm:ss";
    // Zero comes first so that the new maximum is not held against the old minimum, which may lie
    // later than the whole new span.
    staged.setMinimum(0);
    staged.setMaximum(to);
    staged.setMinimum(from);
    axis = staged;
}

void drawTemperatures(const LogRows& rows, int first, int end, ui::ChartModel& chart) {
    ui::Series& actual = chart.series.at(0);
    ui::Series& target = chart.series.at(1);
    actual.clear();
    target.clear();
    actual.xDateTime = true;
    setBottomRange(chart.bottom, logRowTime(rows, first), logRowTime(rows, end - 1));
    {
        const double f = logRowValue(rows, kLogActual, first);
        // The range starts one degree wide and grows below: a first value of 20 gives 20 to 21,
        // then its own point widens it to 18 to 22.
        ui::Axis staged = chart.left;
        staged.setMinimum(0);
        staged.setMaximum(f + 1);
        staged.setMinimum(f);
        chart.left = staged;
    }
    chart.bottom.setAutomatic(false);
    chart.left.setAutomatic(false);
    for (const auto& [series, column] : {std::pair{&actual, kLogActual}, {&target, kLogTarget}}) {
        for (int r = first; r < end; ++r) {
            const double y = logRowValue(rows, column, r);
            series->add(logRowTime(rows, r), y);
            if (y + 2 > chart.left.maximum()) chart.left.setMaximum(y + 2);
            if (y - 2 < chart.left.minimum()) chart.left.setMinimum(y - 2);
        }
    }
}

void drawSteps(const LogRows& rows, int first, int end, int column, ui::ChartModel& chart) {
    ui::Series& steps = chart.series.at(0);
    steps.clear();
    steps.xDateTime = true;
    setBottomRange(chart.bottom, logRowTime(rows, first), logRowTime(rows, end - 1));
    {
        ui::Axis staged = chart.left;
        staged.setMaximum(1.05);
        staged.setMinimum(-0.05);
        chart.left = staged;
    }
    chart.bottom.setAutomatic(false);
    chart.left.setAutomatic(false);
    for (int r = first; r < end; ++r) {
        const double x = logRowTime(rows, r);
        // The previous value at the same x draws a vertical edge instead of a slope. When first is
        // above 0, this reads the row before the span, so the chart opens with the level held
        // until then.
        if (r > 0) steps.add(x, logRowValue(rows, column, r - 1));
        steps.add(x, logRowValue(rows, column, r));
    }
}

}  // namespace

double logRowTime(const LogRows& rows, int row) {
    const std::string& date = cellAt(rows, kLogDate, row);
    const std::string& time = cellAt(rows, kLogTime, row);
    const auto d = text::tryStrToDate(date);
    if (!d) throw EConvertError("'" + date + "' ist kein gültiges Datum");
    const auto t = text::tryStrToTime(time);
    if (!t) throw EConvertError("'" + time + "' ist keine gültige Zeit");
    // Whole days plus a fraction of a day: 01.01.1900 at 12:00 gives 2.5.
    return *d + *t;
}

double logRowValue(const LogRows& rows, int column, int row) {
    return static_cast<double>(text::strToFloat(cellAt(rows, column, row)));
}

void drawLogCharts(const LogRows& rows, int first, int end,
                   const std::array<ui::ChartModel*, 5>& charts) {
    drawTemperatures(rows, first, end, *charts[0]);
    const int columns[] = {kLogHeater, kLogStirrer, kLogPump, kLogBrewerCall};
    // The order of columns must match charts 1 to 4, as only the index pairs them.
    for (int i = 0; i < 4; ++i) drawSteps(rows, first, end, columns[i], *charts[i + 1]);
}

}  // namespace qv::controller::rules
