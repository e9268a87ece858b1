// The log view and the help tab in the real Qt view: a switch of tab by the brewer draws the
// sample log with Qt Charts and shows the help page in the browser.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QChartView>
#include <QLineSeries>
#include <QTabWidget>
#include <QTextBrowser>
#include <filesystem>

#include "controller/quelvarn.h"
#include "platform/qt/form_view.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_picture_loader.h"
#include "platform/qt/widgets/chart_widget.h"
#include "platform/testing/recording_hardware.h"
#include "platform/testing/virtual_scheduler.h"

namespace fs = std::filesystem;

namespace qv::controller::test {
namespace {

TEST(LogViewInQt, TabsShowTheSampleLogAndTheHelpPage) {
    // The process id in the name keeps two test programs that run side by side out of each other's
    // folder. A failed ASSERT returns from the test before the removal at its end, so a later
    // process given the same id can meet old files here; they go first.
    const fs::path dir = fs::temp_directory_path() / ("qv_logview_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // copy_file makes no parent folder, so "Setup", "log" and "Help" have to exist before the
    // files are copied below. "Graphics" is not in the list because the recursive copy creates it.
    for (const char* sub : {"Temperatur", "Display", "Setup", "Rezepte", "log", "Digitemp", "Help"})
        fs::create_directories(dir / sub);
    const fs::path built(QV_TEST_INSTALL_DIR);
    fs::copy(built / "Graphics", dir / "Graphics", fs::copy_options::recursive);
    fs::copy_file(QV_TEST_DEFAULT_SETUP, dir / "Setup" / "setup.txt");
    fs::copy_file(built / "log" / "Test-Log.log", dir / "log" / "Test-Log.log");
    fs::copy_file(built / "Help" / "Help.html", dir / "Help" / "Help.html");

    qv::testing::VirtualScheduler clock;
    qt::QtDialogs dialogs;
    qt::QtPictureLoader pictures;
    ui::Application app(clock, dialogs, pictures);
    app.setTitle("Quelvarn");
    qv::testing::RecordingParallelPort lpt;
    qv::testing::RecordingFtdi ftdi;
    qv::testing::RecordingShell shell;
    {
        // All that the form is built from is declared outside this block and so outlives it. The
        // view, declared after the form it shows, is destroyed before it, and both are gone before
        // the folder is removed.
        TForm1 form(app, (dir / "Quelvarn").string(), Hardware{lpt, ftdi, shell, {}});
        qt::FormView view(form);
        view.show();
        auto* tabs = qobject_cast<QTabWidget*>(view.widgetOf(form.PageControl1));
        ASSERT_NE(tabs, nullptr);
        // The index is set on Qt's widget and not on the form's control, so the next assertion
        // proves that the switch travels from the view to the form.
        tabs->setCurrentIndex(1);  // "Log Auswertung", as a click on the tab does
        ASSERT_EQ(form.PageControl1.activePage(), &form.TabSheet2);
        EXPECT_GT(form.StringGrid1.rowCount(), 720);

        auto* chart = dynamic_cast<qt::ChartWidget*>(view.widgetOf(form.Chart1));
        ASSERT_NE(chart, nullptr);
        auto* surface = qobject_cast<QChartView*>(chart->surface());
        ASSERT_NE(surface, nullptr) << chart->error().toStdString();
        const auto shown = surface->chart()->series();
        ASSERT_EQ(shown.size(), 2);
        EXPECT_EQ(shown[0]->name(), "Ist Temp");
        // The form's own chart model gives the expected count, so a point lost on the way to Qt
        // Charts shows without a number fixed here.
        EXPECT_EQ(static_cast<std::size_t>(qobject_cast<QLineSeries*>(shown[0])->count()),
                  form.Chart1.model().series[0].points.size());
        EXPECT_TRUE(form.Button19.enabled());

        tabs->setCurrentIndex(3);  // "Hilfe"
        auto* browser = qobject_cast<QTextBrowser*>(view.widgetOf(form.WebBrowser1));
        ASSERT_NE(browser, nullptr);
        EXPECT_TRUE(browser->toPlainText().contains("Hilfe zur Maischesteuerung"))
            << browser->toPlainText().left(200).toStdString();
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qv::controller::test
