#pragma once
// What a chart shows, as plain data: series of points over two axes. The view draws it with
// Qt Charts, the printer into a rectangle of the page. An axis refuses a minimum above its
// current maximum and a maximum below its current minimum, as the chart component that the
// programs were written for does; a refused setting leaves the axis as it was.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/errors.h"

namespace qv::ui {

using Color = std::uint32_t;  // 0xRRGGBB

class EChartError : public Exception {
public:
    using Exception::Exception;
};

struct ChartPoint {
    double x = 0;
    double y = 0;
    bool operator==(const ChartPoint&) const = default;
};

enum class SeriesKind {
    Line,  // a polyline through the points
    Area,  // the polyline with the area down to the bottom of the chart filled
};

struct Series {
    std::string title;  // shown in the legend
    SeriesKind kind = SeriesKind::Line;
    Color color = 0;
    bool xDateTime = false;  // x values are date-times (days since 30.12.1899)
    std::vector<ChartPoint> points;

    void clear() { points.clear(); }
    void add(double x, double y) { points.push_back({x, y}); }
};

class Axis {
public:
    double minimum() const { return min_; }
    double maximum() const { return max_; }
    // Throw EChartError, leaving the axis unchanged, when the new end would cross the other.
    void setMinimum(double v);
    void setMaximum(double v);
    bool automatic() const { return automatic_; }
    // Off: the range set by the program holds; on: the view fits the range to the points.
    void setAutomatic(bool on) { automatic_ = on; }
    // Date-time label pattern: "hh" hours, "mm" minutes after "hh", "ss" seconds.
    std::string labelPattern;
    bool labelsVisible = true;
    int labelAngle = 0;  // degrees, 90 = turned upright

private:
    double min_ = 0;
    double max_ = 0;
    bool automatic_ = true;
};

struct ChartModel {
    Axis bottom;
    Axis left;
    std::vector<Series> series;
    bool legendVisible = true;
};

}  // namespace qv::ui
