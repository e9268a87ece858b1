// The chart module and its loader: this test program links the module, so the loader finds
// it in the process; a module file that is missing, no library or without the entry gives an
// error naming the file and why, and a chart without its module shows that error instead.
#include "platform/qt/chart_print.h"

#include <gtest/gtest.h>

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChartView>
#include <QDateTimeAxis>
#include <QFile>
#include <QLabel>
#include <QLineSeries>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/widgets/chart_widget.h"
#include "platform/text/datetime.h"

namespace qv::qt {
namespace {

ui::ChartModel twoPoints(const std::string& title) {
    ui::ChartModel m;
    m.series.push_back({title, ui::SeriesKind::Line, 0xFF0000, false, {{0, 20}, {1, 60}}});
    return m;
}

TEST(ChartPrintLoader, FindsTheModuleInTheProcessAndItsFileInAFolderAlike) {
    ChartPrintModule& loaded = loadChartPrintModule();
    EXPECT_EQ(&loadChartPrintModule(kChartPrintModuleFile, QV_TEST_INSTALL_DIR), &loaded);
    QWidget parent;
    ChartSurface& surface = loaded.makeChartSurface(parent);
    EXPECT_EQ(surface.widget().parent(), &parent);
    EXPECT_NE(qobject_cast<QChartView*>(&surface.widget()), nullptr);
}

struct BadModule {
    const char* file;
    const char* contents;  // nullptr: no file at all
    const char* reason;
};

TEST(ChartPrintLoader, ABadModuleFileGivesAnErrorNamingTheFileAndWhy) {
    const BadModule cases[] = {
        {"libqv_absent.so", nullptr, "No such file"},
        {"libqv_text.so",
         "A text file where the module should be, longer than the header of a library.",
         "invalid ELF header"},
        // In the process already, and no module: the C library.
        {"libc.so.6", nullptr, "unvollständig"},
    };
    for (const BadModule& c : cases) {
        SCOPED_TRACE(c.file);
        QTemporaryDir dir;
        if (c.contents) {
            QFile f(dir.filePath(c.file));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.contents);
        }
        const std::string folder = dir.path().toStdString();
        try {
            loadChartPrintModule(c.file, folder);
            ADD_FAILURE() << "loaded";
        } catch (const Exception& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(folder + "/" + c.file), std::string::npos) << what;
            EXPECT_NE(what.find(c.reason), std::string::npos) << what;
        }
    }
}

// The surface comes with the first model or the first show, whichever is first, takes the
// model given before it and fills the widget through every resize.
TEST(ChartWidgetSurface, ComesOnFirstNeedAndFillsTheWidget) {
    int loads = 0;
    const auto counted = [&]() -> ChartPrintModule& {
        ++loads;
        return loadChartPrintModule();
    };
    QWidget window;
    ChartWidget shownFirst(&window, counted);
    shownFirst.resize(300, 120);
    EXPECT_EQ(shownFirst.surface(), nullptr);
    EXPECT_EQ(loads, 0);
    window.show();
    ASSERT_NE(shownFirst.surface(), nullptr);
    EXPECT_EQ(loads, 1);
    shownFirst.setModel(twoPoints("Ist Temp"), 1);
    auto* view = qobject_cast<QChartView*>(shownFirst.surface());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->chart()->series().size(), 1);
    EXPECT_EQ(view->chart()->series()[0]->name(), "Ist Temp");
    shownFirst.resize(500, 25);
    EXPECT_EQ(view->size(), QSize(500, 25));

    // Hidden, as a chart printed or measured off screen: the model brings the surface.
    ChartWidget modelFirst(nullptr, counted);
    modelFirst.resize(200, 80);
    modelFirst.setModel(twoPoints("Soll Temp"), 7);
    auto* hidden = qobject_cast<QChartView*>(modelFirst.surface());
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->size(), QSize(200, 80));
    EXPECT_EQ(hidden->chart()->series()[0]->name(), "Soll Temp");
    modelFirst.setModel(twoPoints("not drawn: same revision"), 7);
    EXPECT_EQ(hidden->chart()->series()[0]->name(), "Soll Temp");
    EXPECT_EQ(loads, 2);
}

TEST(ChartWidgetSurface, WithoutTheModuleShowsWhyInsteadOfAChart) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    int loads = 0;
    QWidget window;
    window.resize(400, 200);
    ChartWidget chart(&window, [&]() -> ChartPrintModule& {
        ++loads;
        return loadChartPrintModule("libqv_absent.so", folder);
    });
    chart.setGeometry(10, 10, 300, 100);
    chart.setModel(twoPoints("Ist Temp"), 1);
    window.show();
    chart.setModel(twoPoints("Ist Temp"), 2);
    EXPECT_EQ(chart.surface(), nullptr);
    EXPECT_EQ(loads, 1);  // tried once, not on every model
    const QString error = chart.error();
    EXPECT_TRUE(error.contains(QString::fromStdString(folder + "/libqv_absent.so")))
        << error.toStdString();
    auto* label = chart.findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), error);
    chart.resize(250, 60);
    EXPECT_EQ(label->size(), QSize(250, 60));
}

// 12.12.2026 at a time of day, as the log's rows give it.
double onBrewDay(int hour, int minute, int second) {
    return *text::encodeDate(2026, 12, 12) + *text::encodeTime(hour, minute, second);
}

// A step chart as the log view draws it, over a bottom axis set from `from` to `to`.
ui::ChartModel steps(double from, double to) {
    ui::ChartModel m;
    m.series.push_back(
        {"Heizung", ui::SeriesKind::Area, 0x00FF00, true, {{from, 0}, {from, 1}, {to, 1}}});
    m.bottom.labelPattern = "hh:mm:ss";
    m.bottom.setMaximum(to);
    m.bottom.setMinimum(from);
    m.bottom.setAutomatic(false);
    m.left.setMaximum(1.05);
    m.left.setMinimum(-0.05);
    m.left.setAutomatic(false);
    return m;
}

class TimeAxis : public ::testing::Test {
protected:
    QChart& show(const ui::ChartModel& model) {
        surface_.setModel(model);
        return *qobject_cast<QChartView*>(&surface_.widget())->chart();
    }
    // The times that the bottom axis names, from left to right: its two ends, or the one
    // time of an axis that is a single instant.
    static std::vector<std::string> labels(QChart& chart) {
        const auto axes = chart.axes(Qt::Horizontal);
        std::vector<std::string> shown;
        if (auto* times = qobject_cast<QDateTimeAxis*>(axes.value(0)))
            for (const QDateTime& end : {times->min(), times->max()})
                shown.push_back(end.toString(times->format()).toStdString());
        if (auto* instant = qobject_cast<QCategoryAxis*>(axes.value(0)))
            for (const QString& label : instant->categoriesLabels())
                shown.push_back(label.toStdString());
        return shown;
    }
    // Where the step chart's points stand across the plot: 0 its left edge, 1 its right.
    static std::vector<double> across(QChart& chart) {
        auto* area = qobject_cast<QAreaSeries*>(chart.series().value(0));
        std::vector<double> at;
        for (const QPointF& p : area->upperSeries()->points())
            at.push_back((chart.mapToPosition(p, area).x() - chart.plotArea().left()) /
                         chart.plotArea().width());
        return at;
    }

private:
    QWidget parent_;
    ChartSurface& surface_ = [this]() -> ChartSurface& {
        ChartSurface& s = loadChartPrintModule().makeChartSurface(parent_);
        s.widget().resize(769, 393);
        return s;
    }();
};

// The axis ends on the seconds of the first and the last row, whichever second that is.
TEST_F(TimeAxis, EndsOnTheFirstAndTheLastRowsSecond) {
    const double first = onBrewDay(9, 30, 15);
    for (int second = 0; second < 60; ++second) {
        const std::string last = (second < 10 ? "11:46:0" : "11:46:") + std::to_string(second);
        QChart& chart = show(steps(first, onBrewDay(11, 46, second)));
        EXPECT_EQ(labels(chart), (std::vector<std::string>{"09:30:15", last}));
        const std::vector<double> at = across(chart);
        ASSERT_EQ(at.size(), 3u);
        EXPECT_NEAR(at.front(), 0, 1e-6) << last;
        EXPECT_NEAR(at.back(), 1, 1e-6) << last;
    }
}

// One row drawn: the axis's minimum and maximum are the same time, which it names once,
// with the row's points in the middle.
TEST_F(TimeAxis, OfOneRowIsThatRowsTimeAlone) {
    const double row = onBrewDay(11, 46, 30);
    QChart& chart = show(steps(row, row));
    EXPECT_EQ(labels(chart), std::vector<std::string>{"11:46:30"});
    for (const double at : across(chart)) EXPECT_NEAR(at, 0.5, 1e-6);
}

// The printer behind QtPrinter is the module's, made on the first use.
TEST(QtPrinterModule, PrintsAPdfThroughTheModule) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("page.pdf");
    QtPrinter printer(pdf.toStdString());
    EXPECT_FALSE(printer.printing());
    EXPECT_GT(printer.caps().dpiX, 0);
    printer.setPortrait();
    printer.beginDoc();
    EXPECT_TRUE(printer.printing());
    printer.canvas().textOut(100, 100, "Rast 1");
    EXPECT_GT(printer.canvas().textHeight("Rast 1"), 0);
    EXPECT_THROW(printer.beginDoc(), Exception);
    printer.endDoc();
    EXPECT_FALSE(printer.printing());
    QFile out(pdf);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_TRUE(out.read(5).startsWith("%PDF"));
}

// Without the module every use of the printer tells why, the print dialog's too; nothing is
// printed and nothing crashes. The program's event dispatch shows it as an error box.
TEST(QtPrinterModule, WithoutTheModuleEveryUseTellsWhy) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    QtPrinter printer(std::nullopt, [&]() -> ChartPrintModule& {
        return loadChartPrintModule("libqv_absent.so", folder);
    });
    EXPECT_FALSE(printer.printing());
    const std::string absent = folder + "/libqv_absent.so";
    const std::vector<std::pair<const char*, std::function<void()>>> uses = {
        {"caps", [&] { (void)printer.caps(); }},
        {"setPortrait", [&] { printer.setPortrait(); }},
        {"beginDoc", [&] { printer.beginDoc(); }},
        {"print dialog",
         [&] {
             QtDialogs dialogs;
             dialogs.setPrinter(&printer);
             (void)dialogs.print({});
         }},
    };
    for (const auto& [name, use] : uses) {
        SCOPED_TRACE(name);
        try {
            use();
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_NE(std::string(e.what()).find(absent), std::string::npos) << e.what();
        }
    }
    EXPECT_FALSE(printer.printing());
}

}  // namespace
}  // namespace qv::qt
