/*
 * Checks how rows of log text become the points and axis ranges of five charts, and which rows a
 * view shows after zooming and scrolling. Log formats samples into cells as the log itself does,
 * and Charts holds the five models that drawLogCharts fills. A window names its first row and the
 * row after its last, so {1, 4} draws rows 1 to 3. The charts are drawn in order, the temperature
 * chart first, and an unreadable value stops the drawing with an exception, so tests of failures
 * draw an earlier picture beforehand and look at what is left of it.
 */
#include "controller/rules/log_chart.h"

#include <gtest/gtest.h>

#include "controller/rules/log_line.h"
#include "controller/rules/log_view.h"
#include "platform/text/datetime.h"

using namespace qv;
using namespace qv::controller::rules;

namespace {

// The defaults let a test give just what it needs: {1} is a row with the heater on and both
// temperatures at 20.
struct Row {
    int heater = 0;
    double actual = 20;
    double target = 20;
};

// A log of five-second rows from 15.12.2026 10:00:00 on.
struct Log {
    std::vector<std::vector<std::string>> cells;
    explicit Log(const std::vector<Row>& rows) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            LogSample s;
            s.time = text::fromDateTime(time(static_cast<int>(i)));
            s.heater = rows[i].heater != 0;
            s.actual = rows[i].actual;
            s.target = rows[i].target;
            std::vector<std::string> line;
            // The layout decides the order of the columns, so constants such as kLogActual can
            // index a cell of the row.
            for (const auto& f : kLogLayout) line.push_back(f.format(s));
            cells.push_back(line);
        }
    }
    static Log ofLength(int n) { return Log(std::vector<Row>(static_cast<std::size_t>(n))); }
    static double time(int row) {
        // 36000 seconds are ten hours, and dividing by 86400 turns seconds into the fraction of a
        // day. Row 2 is 10 s later, at 10:00:10.
        return *text::encodeDate(2026, 12, 15) + (36000.0 + 5.0 * row) / 86400.0;
    }
    LogRows rows() const {
        // The function takes column before row, while cells is stored by row. It captures this and
        // returns a reference to the cell, so the Log must outlive the LogRows.
        return {static_cast<int>(cells.size()),
                [this](int c, int r) -> const std::string& { return cells[r][c]; }};
    }
};

struct Charts {
    std::array<ui::ChartModel, 5> models;
    Charts() {
        // The tests index the series directly, so they must exist before a drawing: two lines,
        // actual and target, in the first chart and one area in each of the others.
        models[0].series.resize(2);
        for (int i = 1; i < 5; ++i) {
            models[i].series.resize(1);
            models[i].series[0].kind = ui::SeriesKind::Area;
        }
    }
    std::array<ui::ChartModel*, 5> all() {
        // The pointers lead into this object. A copy such as "before" has models of its own and is
        // not touched by later drawings.
        return {&models[0], &models[1], &models[2], &models[3], &models[4]};
    }
    // A picture from an earlier drawing, to see what a failed one leaves.
    void drawEarlier() {
        const Log earlier = Log::ofLength(10);
        // Rows 1 to 8 are drawn: eight points in each temperature line and sixteen in each step
        // chart.
        drawLogCharts(earlier.rows(), 1, 9, all());
    }
    std::vector<double> xs(int chart, int series = 0) const {
        std::vector<double> v;
        for (const auto& p : models[chart].series[series].points) v.push_back(p.x);
        return v;
    }
    std::vector<double> ys(int chart, int series = 0) const {
        std::vector<double> v;
        for (const auto& p : models[chart].series[series].points) v.push_back(p.y);
        return v;
    }
};

}  // namespace

TEST(LogCharts, FullViewDrawsEveryRowButTheFirstAndTheLast) {
    const Log log({{0, 50, 65}, {1, 51, 65}, {1, 52, 65}, {0, 53, 65}, {0, 54, 65}});
    Charts charts;
    const ViewWindow w = fullView(5);
    ASSERT_EQ(w, (ViewWindow{1, 4}));
    drawLogCharts(log.rows(), w.first, w.end, charts.all());

    EXPECT_EQ(charts.xs(0), (std::vector<double>{Log::time(1), Log::time(2), Log::time(3)}));
    EXPECT_EQ(charts.ys(0), (std::vector<double>{51, 52, 53}));
    EXPECT_EQ(charts.ys(0, 1), (std::vector<double>{65, 65, 65}));
    EXPECT_TRUE(charts.models[0].series[0].xDateTime);
    // The step chart starts at line 2's time with line 1's value.
    EXPECT_EQ(charts.xs(1), (std::vector<double>{Log::time(1), Log::time(1), Log::time(2),
                                                 Log::time(2), Log::time(3), Log::time(3)}));
    // Each row gives two points at its own time, first the previous row's value and then its own.
    // The heater runs 0, 1, 1, 0 in rows 0 to 3, so row 1 gives 0, 1, row 2 gives 1, 1 and row 3
    // gives 1, 0.
    EXPECT_EQ(charts.ys(1), (std::vector<double>{0, 1, 1, 1, 1, 0}));
    for (const auto& m : charts.models) {
        EXPECT_DOUBLE_EQ(m.bottom.minimum(), Log::time(1));
        EXPECT_DOUBLE_EQ(m.bottom.maximum(), Log::time(3));
        EXPECT_EQ(m.bottom.labelPattern, "hh:mm:ss");
        EXPECT_FALSE(m.bottom.automatic());
        EXPECT_FALSE(m.left.automatic());
    }
    for (int i = 1; i < 5; ++i) {
        // The range reaches 0.05 beyond the two levels 0 and 1.
        EXPECT_DOUBLE_EQ(charts.models[i].left.minimum(), -0.05);
        EXPECT_DOUBLE_EQ(charts.models[i].left.maximum(), 1.05);
    }
}

TEST(LogCharts, TemperatureAxisGrowsTwoKelvinBeyondTheValues) {
    // Rows 1 to 4 are drawn. Their lowest value is the actual 61 and their highest the target 65,
    // so the axis runs from 59 to 67. The 60 in row 0 and the 70 in row 5 lie outside the window
    // and must not count.
    const Log log({{0, 60, 65}, {0, 61, 65}, {0, 64, 65}, {0, 62.5, 65}, {0, 63, 65}, {0, 70, 70}});
    Charts charts;
    drawLogCharts(log.rows(), 1, 5, charts.all());
    EXPECT_DOUBLE_EQ(charts.models[0].left.minimum(), 59);
    EXPECT_DOUBLE_EQ(charts.models[0].left.maximum(), 67);
}

TEST(LogCharts, HeaterStepsRiseAndFallAtTheRowsTimes) {
    // Four drawn rows 1..4 with heater 0, 1, 1, 0 (row 0 before them off too).
    const Log log({{0}, {0}, {1}, {1}, {0}, {0}});
    Charts charts;
    drawLogCharts(log.rows(), 1, 5, charts.all());
    const auto& pts = charts.models[1].series[0].points;
    // Four rows with two points each. Row r starts at index 2 * (r - 1), so row 2 has points 2 and
    // 3, and row 4 has points 6 and 7.
    ASSERT_EQ(pts.size(), 8u);
    // level before row 2, up at row 2's time, level, down at row 4's time
    EXPECT_EQ(pts[2], (ui::ChartPoint{Log::time(2), 0}));
    EXPECT_EQ(pts[3], (ui::ChartPoint{Log::time(2), 1}));
    EXPECT_EQ(pts[5], (ui::ChartPoint{Log::time(3), 1}));
    EXPECT_EQ(pts[6], (ui::ChartPoint{Log::time(4), 1}));
    EXPECT_EQ(pts[7], (ui::ChartPoint{Log::time(4), 0}));
}

TEST(LogCharts, ShortLogsDrawNothing) {
    struct Case {
        int lines;
        bool stepsKept;  // the step charts keep the earlier picture
    };
    // One line: the last row drawn would be row -1. Two lines: row 1 lies after row 0, a
    // range the axis refuses. Three lines: one row, an axis of equal ends.
    const Case cases[] = {{1, true}, {2, true}, {3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        const Log log = Log::ofLength(c.lines);
        Charts charts;
        charts.drawEarlier();
        const Charts before = charts;
        const ViewWindow w = fullView(c.lines);
        if (c.lines < 3) {
            EXPECT_THROW(drawLogCharts(log.rows(), w.first, w.end, charts.all()), Exception);
            // The lines are already cleared when the error comes, so the old curve is gone
            // although the axes stay.
            EXPECT_TRUE(charts.models[0].series[0].points.empty());
            EXPECT_TRUE(charts.models[0].series[1].points.empty());
            // no half-set axis: the temperature chart's axes keep the earlier range whole
            EXPECT_EQ(charts.models[0].bottom.minimum(), before.models[0].bottom.minimum());
            EXPECT_EQ(charts.models[0].bottom.maximum(), before.models[0].bottom.maximum());
        } else {
            drawLogCharts(log.rows(), w.first, w.end, charts.all());
            EXPECT_EQ(charts.models[0].series[0].points.size(), 1u);
            EXPECT_EQ(charts.models[0].bottom.minimum(), charts.models[0].bottom.maximum());
        }
        for (int i = 1; i < 5; ++i)
            EXPECT_EQ(charts.models[i].series[0].points == before.models[i].series[0].points,
                      c.stepsKept);
    }
}

TEST(LogCharts, AValueThatDoesNotReadEndsTheDrawing) {
    struct Case {
        int column;
        int row;
        const char* text;
        std::size_t actualPoints;  // kept in the temperature chart
    };
    // Rows 1 to 4 are drawn, and a row adds its point only once its values have been read. An
    // error in row 3 therefore leaves two points, one in row 1 none.
    const Case cases[] = {
        {kLogActual, 3, "63,5", 2},      // rows 1 and 2 were added
        {kLogDate, 2, "2026-12-15", 1},  // a date the system's settings do not read
        {kLogTime, 3, "10h00", 2},
        {kLogActual, 1, "", 0},     // F itself: the left axis keeps its range
        {kLogHeater, 2, "ein", 4},  // the temperature chart is complete
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Log log = Log::ofLength(6);
        log.cells[c.row][c.column] = c.text;
        Charts charts;
        charts.drawEarlier();
        const Charts before = charts;
        EXPECT_THROW(drawLogCharts(log.rows(), 1, 5, charts.all()), Exception);
        EXPECT_EQ(charts.models[0].series[0].points.size(), c.actualPoints);
        // the charts after the one being drawn keep their earlier picture
        for (int i = 2; i < 5; ++i)
            EXPECT_EQ(charts.models[i].series[0].points, before.models[i].series[0].points);
    }
}

TEST(LogCharts, ZoomAndScrollAt720Rows) {
    const Log log = Log::ofLength(720);
    Charts charts;
    ViewWindow w = zoomWindow(Zoom::OneHour);
    // 720 rows of five seconds are one hour. Row 0 is left out, so 719 rows are drawn.
    EXPECT_EQ(w, (ViewWindow{1, 720}));
    drawLogCharts(log.rows(), w.first, w.end, charts.all());
    EXPECT_EQ(charts.models[0].series[0].points.front().x, Log::time(1));
    EXPECT_EQ(charts.models[0].series[0].points.back().x, Log::time(719));

    w = scrollRight(w, 720, Zoom::OneHour);
    // The window cannot end beyond row count - 1 = 719. It keeps its length of 719 rows, which
    // puts its start at row 0.
    EXPECT_EQ(w, (ViewWindow{0, 719}));
    drawLogCharts(log.rows(), w.first, w.end, charts.all());
    EXPECT_EQ(charts.models[0].series[0].points.size(), 719u);
    EXPECT_EQ(charts.models[0].series[0].points.front().x, Log::time(0));
    // row 0 has no previous value: one point for it, two for every later row
    EXPECT_EQ(charts.models[1].series[0].points.size(), 1u + 2 * 718);
}

TEST(LogView, ScrollTable) {
    struct Case {
        ViewWindow from;
        bool right;
        int rowCount;
        Zoom zoom;
        ViewWindow to;
    };
    // A step is 120 rows, ten minutes at five seconds a row. To the right the end is held at row
    // count - 1 and the length is kept: with 400 rows, 360 + 120 becomes 399, and the start is 399
    // - 359 = 40.
    const Case cases[] = {
        {{1, 720}, true, 2000, Zoom::OneHour, {121, 840}},
        {{1, 360}, true, 2000, Zoom::HalfHour, {121, 480}},
        {{1281, 2000}, true, 2001, Zoom::OneHour, {1281, 2000}},  // at the end it stays
        {{1, 360}, true, 400, Zoom::HalfHour, {40, 399}},
        {{121, 840}, false, 2000, Zoom::OneHour, {1, 720}},
        {{120, 479}, false, 2000, Zoom::HalfHour, {1, 360}},  // below row 1: the first window
        {{300, 659}, false, 2000, Zoom::HalfHour, {180, 539}},
    };
    for (const Case& c : cases) {
        const ViewWindow got =
            c.right ? scrollRight(c.from, c.rowCount, c.zoom) : scrollLeft(c.from, c.zoom);
        EXPECT_EQ(got, c.to) << c.from.first << " " << c.right;
    }
    struct Avail {
        int rows;
        bool hour, half;
    };
    // A zoom is offered from a full span of rows on: 720 for the hour, 360 for the half hour. One
    // row fewer is too short.
    for (const Avail& a :
         {Avail{719, false, true}, Avail{720, true, true}, Avail{359, false, false},
          Avail{360, false, true}, Avail{1, false, false}}) {
        EXPECT_EQ(zoomAvailable(Zoom::OneHour, a.rows), a.hour) << a.rows;
        EXPECT_EQ(zoomAvailable(Zoom::HalfHour, a.rows), a.half) << a.rows;
    }
}

TEST(ChartAxis, RefusesACrossedRangeAndKeepsItsEnds) {
    ui::Axis axis;
    // Each setter checks against the other end as it stands, so the order counts when a range
    // moves: upwards the maximum goes first, downwards the minimum.
    axis.setMaximum(10);
    axis.setMinimum(5);
    EXPECT_THROW(axis.setMinimum(11), ui::EChartError);
    EXPECT_THROW(axis.setMaximum(4), ui::EChartError);
    EXPECT_EQ(axis.minimum(), 5);
    EXPECT_EQ(axis.maximum(), 10);
    axis.setMinimum(10);  // equal ends are a range
    EXPECT_EQ(axis.minimum(), 10);
}
