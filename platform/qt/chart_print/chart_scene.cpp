#include "platform/qt/chart_print/chart_scene.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QFontMetricsF>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLineSeries>
#include <QList>
#include <QPen>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

namespace qv::qt {
namespace {

constexpr double kUnixEpochDays = 25569;  // 01.01.1970 as days since 30.12.1899
constexpr double kLeftMargin = 52;
constexpr double kLegendWidth = 96;

QColor colorOf(ui::Color c) {
    return QColor(static_cast<QRgb>(c));
}

// Date-time values hold local wall time; Qt's axis shows milliseconds since the epoch in
// local time, so the zone's offset at the first point is taken off once. Whole milliseconds:
// a day count carries a little float noise, and Qt's labels cut a time to the millisecond
// and then to the second, so 11:46:30 a hair early would read 11:46:29.
struct TimeScale {
    qint64 offsetMs = 0;
    explicit TimeScale(double firstX) {
        const qint64 ms = std::llround((firstX - kUnixEpochDays) * 86400000.0);
        const QDateTime utc = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
        const QDateTime local(utc.date(), utc.time(), Qt::LocalTime);
        if (local.isValid()) offsetMs = local.toMSecsSinceEpoch() - ms;
    }
    double operator()(double x) const {
        return std::round((x - kUnixEpochDays) * 86400000.0) + static_cast<double>(offsetMs);
    }
};

struct Range {
    double min = std::numeric_limits<double>::max();
    double max = std::numeric_limits<double>::lowest();
    void take(double v) {
        min = std::min(min, v);
        max = std::max(max, v);
    }
    bool empty() const { return min > max; }
};

// The axis's own range, or the points' when it is automatic.
Range rangeOf(const ui::Axis& axis, const Range& points) {
    Range r;
    if (axis.automatic() && !points.empty()) {
        r = points;
    } else {
        r.min = axis.minimum();
        r.max = axis.maximum();
    }
    return r;
}

// The same, widened by `pad` on both sides where it has no width, which Qt cannot draw.
Range rangeOf(const ui::Axis& axis, const Range& points, double pad) {
    Range r = rangeOf(axis, points);
    if (!(r.max > r.min)) {
        r.min -= pad;
        r.max += pad;
    }
    return r;
}

// "hh:mm:ss" as the chart component reads it is Qt's pattern too; "nn" means minutes.
QString qtPattern(const std::string& pattern) {
    QString p = QString::fromStdString(pattern.empty() ? std::string("hh:mm:ss") : pattern);
    p.replace(QStringLiteral("nn"), QStringLiteral("mm"));
    return p;
}

// A day of five-second rows is some 17,000 points on 600 pixels: per slice of the x range
// keep the first, lowest, highest and last point, which draws the same picture.
QList<QPointF> thinned(const QList<QPointF>& points, double from, double to) {
    constexpr int kSlices = 1200;
    if (points.size() <= 4 * kSlices || !(to > from)) return points;
    QList<QPointF> out;
    out.reserve(4 * kSlices + 2);
    const double width = (to - from) / kSlices;
    qsizetype i = 0;
    while (i < points.size()) {
        const double slice = std::floor((points[i].x() - from) / width);
        qsizetype lo = i, hi = i, j = i;
        while (j < points.size() && std::floor((points[j].x() - from) / width) == slice) {
            if (points[j].y() < points[lo].y()) lo = j;
            if (points[j].y() > points[hi].y()) hi = j;
            ++j;
        }
        out.append(points[i]);
        const qsizetype a = std::min(lo, hi), b = std::max(lo, hi);
        if (a != i && a != j - 1) out.append(points[a]);
        if (b != a && b != i && b != j - 1) out.append(points[b]);
        if (j - 1 != i) out.append(points[j - 1]);
        i = j;
    }
    return out;
}

}  // namespace

void showChartModel(QChart& chart, const ui::ChartModel& model) {
    chart.removeAllSeries();
    for (QAbstractAxis* axis : chart.axes()) {
        chart.removeAxis(axis);
        delete axis;  // removed axes are no longer owned by the chart
    }
    chart.setBackgroundRoundness(0);
    chart.setMargins(QMargins(0, 0, 0, 0));
    chart.legend()->setVisible(model.legendVisible);

    bool dateTime = false;
    for (const auto& s : model.series) dateTime = dateTime || s.xDateTime;
    double firstX = model.bottom.minimum();
    for (const auto& s : model.series)
        if (!s.points.empty()) {
            firstX = s.points.front().x;
            break;
        }
    const TimeScale scale(firstX);
    const auto toX = [&](double x) { return dateTime ? scale(x) : x; };

    Range xs, ys;
    for (const auto& s : model.series)
        for (const auto& p : s.points) {
            xs.take(p.x);
            ys.take(p.y);
        }

    QAbstractAxis* xAxis = nullptr;
    const Range times = dateTime ? rangeOf(model.bottom, xs) : Range{};
    if (dateTime && times.max > times.min) {
        auto* axis = new QDateTimeAxis;
        axis->setFormat(qtPattern(model.bottom.labelPattern));
        axis->setTickCount(9);
        axis->setRange(QDateTime::fromMSecsSinceEpoch(std::llround(scale(times.min))),
                       QDateTime::fromMSecsSinceEpoch(std::llround(scale(times.max))));
        xAxis = axis;
    } else if (dateTime) {
        // An axis whose minimum is its maximum (one row drawn) names that one time, in the
        // middle, where its points stand; Qt draws nothing over a span of no width.
        const qint64 at = std::llround(scale(times.min));
        auto* axis = new QCategoryAxis;
        axis->setRange(static_cast<double>(at - 1000), static_cast<double>(at + 1000));
        axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        axis->append(
            QDateTime::fromMSecsSinceEpoch(at).toString(qtPattern(model.bottom.labelPattern)),
            static_cast<double>(at));
        xAxis = axis;
    } else {
        auto* axis = new QValueAxis;
        const Range r = rangeOf(model.bottom, xs, 0.5);
        axis->setRange(r.min, r.max);
        xAxis = axis;
    }
    xAxis->setLabelsVisible(model.bottom.labelsVisible);
    xAxis->setLabelsAngle(-model.bottom.labelAngle);
    auto* yAxis = new QValueAxis;
    const Range yr = rangeOf(model.left, ys, 0.5);
    yAxis->setRange(yr.min, yr.max);
    yAxis->setLabelsVisible(model.left.labelsVisible);
    yAxis->setLabelFormat(QStringLiteral("%g"));
    if (model.left.labelsVisible) {
        // Round steps (1, 2 or 5 times a power of ten), about six of them, from a round value.
        const double raw = (yr.max - yr.min) / 6;
        const double power = std::pow(10.0, std::floor(std::log10(raw)));
        const double step = raw / power < 1.5 ? power : raw / power < 3.5 ? 2 * power : 5 * power;
        yAxis->setTickType(QValueAxis::TicksDynamic);
        yAxis->setTickAnchor(0);
        yAxis->setTickInterval(step);
    }
    if (!model.left.labelsVisible) {
        yAxis->setGridLineVisible(false);
        yAxis->setTickCount(2);
    }
    QFont labels = xAxis->labelsFont();
    labels.setPointSizeF(7.5);
    xAxis->setLabelsFont(labels);
    yAxis->setLabelsFont(labels);
    chart.addAxis(xAxis, Qt::AlignBottom);
    chart.addAxis(yAxis, Qt::AlignLeft);

    for (const auto& s : model.series) {
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(s.points.size()));
        for (const auto& p : s.points) points.append(QPointF(toX(p.x), p.y));
        if (!xs.empty()) points = thinned(points, toX(xs.min), toX(xs.max));
        const QColor color = colorOf(s.color);
        QAbstractSeries* shown = nullptr;
        if (s.kind == ui::SeriesKind::Area) {
            auto* upper = new QLineSeries;
            upper->replace(points);
            auto* lower = new QLineSeries;
            if (!points.isEmpty())
                lower->replace(
                    QList<QPointF>{{points.front().x(), yr.min}, {points.back().x(), yr.min}});
            auto* area = new QAreaSeries(upper, lower);
            // An area series does not own its lines: they go with it as its children.
            upper->setParent(area);
            lower->setParent(area);
            area->setBrush(color);
            area->setPen(QPen(color.darker(130), 1));
            shown = area;
        } else {
            auto* line = new QLineSeries;
            line->replace(points);
            line->setPen(QPen(color, 1.5));
            shown = line;
        }
        shown->setName(QString::fromStdString(s.title));
        chart.addSeries(shown);
        shown->attachAxis(xAxis);
        shown->attachAxis(yAxis);
    }
    QFont legendFont = chart.legend()->font();
    legendFont.setPointSizeF(7.5);
    chart.legend()->setFont(legendFont);
}

void layOutChart(QChart& chart, QSizeF size, const ui::ChartModel& model) {
    chart.setMinimumSize(1, 1);
    chart.resize(size);
    const bool timeLabels = model.bottom.labelsVisible;
    const double top = timeLabels ? 8 : 2;
    const double bottom = timeLabels ? 58 : 2;
    const QRectF plot(kLeftMargin, top, std::max(10.0, size.width() - kLeftMargin - kLegendWidth),
                      std::max(4.0, size.height() - top - bottom));
    chart.setPlotArea(plot);
    // The legend is a column of its own right of the plot: Qt's legend lays a detached
    // legend out in a row, and an attached one would move the plot areas apart.
    chart.legend()->setVisible(false);
    for (QGraphicsItem* item : chart.childItems())
        if (item->data(0).toString() == QStringLiteral("qvLegend")) delete item;
    if (!model.legendVisible || model.series.empty()) return;
    QFont font = chart.font();
    font.setPointSizeF(7.5);
    const double line = QFontMetricsF(font).height();
    const double height = line * static_cast<double>(model.series.size());
    double y = std::max(0.0, (size.height() - height) / 2);
    const double x = plot.right() + 8;
    for (const auto& s : model.series) {
        auto* marker = new QGraphicsRectItem(x, y + line / 2 - 3.5, 7, 7, &chart);
        marker->setBrush(colorOf(s.color));
        marker->setPen(QPen(Qt::black, 0.5));
        marker->setData(0, QStringLiteral("qvLegend"));
        auto* label = new QGraphicsSimpleTextItem(QString::fromStdString(s.title), &chart);
        label->setFont(font);
        label->setPos(x + 11, y);
        label->setData(0, QStringLiteral("qvLegend"));
        y += line;
    }
}

}  // namespace qv::qt
