// The process log, the log view's refresh and load, its charts, zooms and scrolling, and the
// printed record, on virtual time.
#include <gtest/gtest.h>

#include "controller/rules/log_line.h"
#include "platform/io/files.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/recording_printer.h"
#include "platform/text/datetime.h"
#include "tests/controller/brew_fixture.h"
#include "tests/controller/fixture.h"

namespace qv::controller::test {
namespace {

// A five-second log from 15.12.2026 10:00:00 with heater, stirrer and the temperatures
// stepping through a short pattern.
std::string makeLog(int lines, int startHour = 10) {
    std::string out;
    for (int i = 0; i < lines; ++i) {
        rules::LogSample s;
        const double t = *text::encodeDate(2026, 12, 15) + (startHour * 3600.0 + 5.0 * i) / 86400.0;
        s.time = text::fromDateTime(t);
        s.heater = i % 4 == 1 || i % 4 == 2;
        s.stirrer = i % 2 == 0;
        s.actual = 60 + (i % 5);
        s.target = 65;
        out += rules::formatLogLine(s) + "\r\n";
    }
    return out;
}

class LogTest : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        app.setPrinter(&printer);
    }
    // A brew with "Log schreiben" as Start leaves it: the log open, shared for reading, and
    // the log timer on.
    void logBrew() {
        form->LogFileName = form->InstallDir + "log\\log_21122026100000.log";
        form->LogFile = std::make_unique<io::TextWriter>(
            form->LogFileName, io::TextWriter::Mode::Rewrite, io::TextWriter::Share::Read);
        form->ProcessIdle = 0;
        form->ProcessRunning = 1;
        form->LogTimer.setEnabled(true);
    }
    std::vector<std::string> logLines() const {
        return io::readAllLines(path("log/log_21122026100000.log"));
    }
    void switchTab(ui::TabSheet& sheet) { ASSERT_TRUE(form->PageControl1.userSelect(sheet)); }
    const ui::ChartModel& chart(int i) const {
        const ui::Chart* charts[] = {&form->Chart1, &form->Chart2, &form->Chart3, &form->Chart4,
                                     &form->Chart5};
        return charts[i]->model();
    }
    qv::testing::RecordingPrinter printer;
};

TEST_F(LogTest, EveryFiveSecondsOneLineReachesTheDisk) {
    TForm1& f = start();
    logBrew();
    f.outputs[OutputId::Heater].value = 1;
    f.outputs[OutputId::Stirrer].value = 2;
    f.TargetTemperature = 65;
    write("Temperatur/log.txt", "21.12.2026 10:00:01;63.5\r\n");
    clock.advance(4999);
    EXPECT_TRUE(logLines().empty());
    clock.advance(1);
    // read while the controller still holds the log open
    EXPECT_EQ(logLines(), (std::vector<std::string>{"21.12.2026;10:00:05;1;1;0;0;63.5;65;"}));

    // A brewer call: the log goes on under its box, with field 6 set; the alarm output,
    // which the call sounds, has no field.
    f.outputs[OutputId::Heater].value = f.outputs[OutputId::Stirrer].value = 0;
    f.outputs[OutputId::Pump].value = 8;
    write("Temperatur/log.txt", "21.12.2026 10:00:06;72\r\n");
    f.BrewerCallPending = 1;
    dialogs.answer(0, [&] { clock.advance(5000); });
    clock.advance(1000);
    EXPECT_EQ(logLines().at(1), "21.12.2026;10:00:10;0;0;1;1;72;65;");
    EXPECT_EQ(f.BrewerCallPending, 0);
    EXPECT_EQ(read("log/log_21122026100000.log").substr(0, 37),
              "21.12.2026;10:00:05;1;1;0;0;63.5;65;\r");
}

// The disk runs full in the middle of a line and has room again ten seconds later: the log
// loses the lines of those ticks, tells nothing, and the running-log view draws every row.
TEST_F(LogTest, AFullDiskCostsItsLinesAndTheChartReadsOn) {
    TForm1& f = start();
    logBrew();
    f.CheckBox32.setChecked(true);
    f.TargetTemperature = 80;
    write("Temperatur/log.txt", "21.12.2026 10:09:30;21\r\n");
    clock.advance(10000);
    ASSERT_EQ(logLines().size(), 2u);
    {
        qv::testing::FileSizeLimit disk;
        disk.set(read("log/log_21122026100000.log").size() + 20);
        clock.advance(10000);
        EXPECT_EQ(logLines().size(), 2u);
        EXPECT_TRUE(read("log/log_21122026100000.log").ends_with(";21;80;\r\n"));
    }
    clock.advance(10000);
    const auto lines = logLines();
    ASSERT_EQ(lines.size(), 4u);
    for (const std::string& line : lines)
        EXPECT_EQ(line.substr(10), ";" + line.substr(11, 8) + ";0;0;0;0;21;80;") << line;
    EXPECT_TRUE(dialogs.shown().empty());
    switchTab(f.TabSheet2);
    EXPECT_EQ(f.StringGrid1.rowCount(), 4);
    EXPECT_EQ(chart(0).series[0].points.size(), 2u);  // rows 1 and 2: the full view
}

TEST_F(LogTest, ATickWithoutALogWritesNothing) {
    TForm1& f = start();
    f.LogTimer.setEnabled(true);
    clock.advance(10000);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(LogTest, LoaderFillsTheGridByTheSplittingRule) {
    using namespace std::string_literals;
    TForm1& f = start();
    const std::string long999(999, 'y');
    struct Case {
        std::string bytes;
        int rows;
        std::vector<std::vector<std::string>> cells;  // the first rows, all 8 columns
    };
    // Each case loads over the one before: cells that a load does not fill keep their text.
    const Case cases[] = {
        {"1;2;3;4;5;6;7;8;\r\n1;2;3;4;5;6;7;8;\r\n",
         2,
         {{"1", "2", "3", "4", "5", "6", "7", "8"}, {"1", "2", "3", "4", "5", "6", "7", "8"}}},
        {"a;b;c\nno delimiter\n",
         2,
         {{"a", "b", "3", "4", "5", "6", "7", "8"}, {"", "2", "3", "4", "5", "6", "7", "8"}}},
        {"x;\ry;" + long999 + ";z;\r",
         2,
         {{"x", "b", "3", "4", "5", "6", "7", "8"}, {"y", "2", "3", "4", "5", "6", "7", "8"}}},
        {"p;q;\0r;s;\r\n"s, 1, {{"p", "q", "3", "4", "5", "6", "7", "8"}}},
        {"", 1, {{"p", "q", "3", "4", "5", "6", "7", "8"}}},
        {"\xfc;\r\n", 1, {{"ü", "q", "3", "4", "5", "6", "7", "8"}}},
    };
    for (const Case& c : cases) {
        write("log/case.log", c.bytes);
        f.LoadLogIntoGrid(path("log/case.log"), ';', f.StringGrid1);
        EXPECT_EQ(f.StringGrid1.rowCount(), c.rows);
        EXPECT_EQ(f.StringGrid1.colCount(), 8);
        for (std::size_t r = 0; r < c.cells.size(); ++r)
            for (int col = 0; col < 8; ++col)
                EXPECT_EQ(f.StringGrid1.cell(col, static_cast<int>(r)), c.cells[r][col])
                    << c.bytes.substr(0, 12) << " row " << r << " col " << col;
    }
    // a file that cannot be read leaves the grid as it was
    f.LoadLogIntoGrid(path("log/missing.log"), ';', f.StringGrid1);
    EXPECT_EQ(f.StringGrid1.cell(0, 0), "ü");
}

TEST_F(LogTest, FirstSwitchOfTabShowsTheSampleLogAndTheHelpPage) {
    write("log/Test-Log.log", makeLog(400));
    TForm1& f = start();
    switchTab(f.TabSheet3);  // any tab runs the refresh
    EXPECT_EQ(f.StringGrid1.rowCount(), 400);
    EXPECT_EQ(f.ViewFirstRow, 1);
    EXPECT_EQ(f.ViewEndRow, 399);
    EXPECT_EQ(chart(0).series[0].points.size(), 398u);
    EXPECT_EQ(chart(0).series[0].title, "Ist Temp");
    EXPECT_EQ(chart(4).series[0].title, "Alarm      ");
    EXPECT_EQ(f.WebBrowser1.url(), f.InstallDir + "Help\\Help.html");
    EXPECT_FALSE(f.Button19.enabled());
    EXPECT_TRUE(f.Button24.enabled());
    EXPECT_FALSE(f.Label61.visible());
    EXPECT_FALSE(f.ProgressBar1.visible());
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(LogTest, ALogThatDoesNotReadEndsTheDrawingWithoutAMessage) {
    write("log/Test-Log.log", makeLog(50, 12));  // another span than the bad log's
    std::string bad = makeLog(50);
    bad.replace(bad.find("15.12.2026", 40 * 20), 10, "2026-12-15");  // a row near the end
    write("log/bad.log", bad);
    TForm1& f = start();
    switchTab(f.TabSheet2);
    const auto steps = chart(1).series[0].points;
    ASSERT_FALSE(steps.empty());
    dialogs.answerFile(path("log/bad.log"));
    ASSERT_TRUE(f.BitBtn12.userClick());
    EXPECT_EQ(f.StringGrid1.rowCount(), 50);  // loaded unchanged
    // the temperature chart holds the rows before the bad one, the step charts their picture
    EXPECT_LT(chart(0).series[0].points.size(), 48u);
    EXPECT_EQ(chart(1).series[0].points, steps);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(LogTest, ZoomButtonsFollowTheRowCount) {
    struct Case {
        int lines;
        bool hour, half;
    };
    const Case cases[] = {
        {719, false, true}, {720, true, true}, {359, false, false}, {360, false, true}};
    TForm1& f = start();
    switchTab(f.TabSheet2);
    for (const Case& c : cases) {
        write("log/chosen.log", makeLog(c.lines));
        // after a load through the dialog
        dialogs.answerFile(path("log/chosen.log"));
        ASSERT_TRUE(f.BitBtn12.userClick());
        EXPECT_EQ(f.Button19.enabled(), c.hour) << c.lines;
        EXPECT_EQ(f.Button24.enabled(), c.half) << c.lines;
        // and after a refresh, which keeps a log of 10 rows or more
        f.Button19.setEnabled(!c.hour);
        f.PageControl1Change();
        EXPECT_EQ(f.StringGrid1.rowCount(), c.lines);
        EXPECT_EQ(f.Button19.enabled(), c.hour) << c.lines;
        EXPECT_EQ(f.Button24.enabled(), c.half) << c.lines;
    }
}

TEST_F(LogTest, LoadingThroughTheSharedOpenDialog) {
    write("log/Test-Log.log", makeLog(400));
    write("log/short.log", makeLog(5, 12));
    TForm1& f = start();
    switchTab(f.TabSheet2);
    ASSERT_TRUE(f.Button24.userClick());
    EXPECT_TRUE(f.BitBtn14.enabled());

    dialogs.answerFile(std::nullopt);  // cancelled: the grid stays, the zoom is left
    ASSERT_TRUE(f.BitBtn12.userClick());
    const ui::FileDialogRequest& shown = dialogs.fileDialogs.back();
    EXPECT_EQ(shown.filter, "Log-Datei|*.log|Alle Dateien|*.*");
    EXPECT_EQ(shown.initialDir, f.InstallDir + "log");
    EXPECT_EQ(f.OpenDialog1.filter, "Rezept-Datei|*.rzt|Alle Dateien|*.*");
    EXPECT_EQ(f.OpenDialog1.initialDir, f.InstallDir + "Rezepte");
    EXPECT_EQ(f.StringGrid1.rowCount(), 400);
    EXPECT_EQ(f.Button24.caption(), "30min Zoom");
    EXPECT_FALSE(f.BitBtn14.enabled());

    // A log of fewer than 10 lines is shown once, then the next refresh brings the sample.
    dialogs.answerFile(path("log/short.log"));
    ASSERT_TRUE(f.BitBtn12.userClick());
    EXPECT_EQ(f.StringGrid1.rowCount(), 5);
    EXPECT_EQ(f.StringGrid1.cell(1, 0), "12:00:00");
    EXPECT_EQ(chart(0).series[0].points.size(), 3u);
    switchTab(f.TabSheet1);
    EXPECT_EQ(f.StringGrid1.rowCount(), 400);
    EXPECT_EQ(f.StringGrid1.cell(1, 0), "10:00:00");
}

TEST_F(LogTest, RunningLogViewReadsTheOpenLog) {
    TForm1& f = start();
    logBrew();
    f.CheckBox32.setChecked(true);
    f.Gauge2.setProgress(40);
    f.Gauge5.setVisible(false);
    write("Temperatur/log.txt", "21.12.2026 10:00:00;50\r\n");
    f.TargetTemperature = 52;
    clock.advance(5000);
    // one line: nothing drawn, the bars updated
    f.Button18.setEnabled(true);
    switchTab(f.TabSheet2);
    EXPECT_EQ(f.StringGrid1.rowCount(), 1);
    EXPECT_TRUE(f.Label61.visible());
    EXPECT_EQ(f.ProgressBar2.progress(), 40);
    EXPECT_TRUE(f.ProgressBar2.visible());
    EXPECT_FALSE(f.ProgressBar5.visible());

    clock.advance(5000 * 9);
    ASSERT_TRUE(f.Button18.userClick());
    // every line written so far is in the working copy
    EXPECT_EQ(f.StringGrid1.rowCount(), 10);
    EXPECT_EQ(read("log/temp.log"), read("log/log_21122026100000.log"));
    EXPECT_EQ(chart(0).series[0].points.size(), 8u);
    EXPECT_DOUBLE_EQ(chart(0).left.minimum(), 48);
    EXPECT_DOUBLE_EQ(chart(0).left.maximum(), 54);

    // paused: the idle view keeps the last copy and hides the bars
    f.ProcessRunning = 0;
    f.ProcessPaused = 1;
    ASSERT_TRUE(f.Button18.userClick());
    EXPECT_EQ(f.StringGrid1.rowCount(), 10);
    EXPECT_FALSE(f.Label61.visible());
    EXPECT_FALSE(f.ProgressBar2.visible());
}

TEST_F(LogTest, ZoomAndScrollAThreeHourLog) {
    write("log/Test-Log.log", makeLog(2160));
    TForm1& f = start();
    switchTab(f.TabSheet2);
    ASSERT_TRUE(f.Button19.userClick());
    EXPECT_EQ(f.Button19.caption(), "Zoom out");
    EXPECT_TRUE(f.BitBtn14.enabled());
    EXPECT_EQ(chart(0).series[0].points.size(), 719u);
    ASSERT_TRUE(f.BitBtn14.userClick());
    EXPECT_EQ(f.ViewFirstRow, 121);
    for (int i = 0; i < 20; ++i) f.BitBtn14.userClick();
    EXPECT_EQ(f.ViewEndRow, 2159);
    EXPECT_EQ(f.ViewFirstRow, 2159 - 719);
    // straight to the other zoom
    ASSERT_TRUE(f.Button24.userClick());
    EXPECT_EQ(f.Button19.caption(), "1h Zoom");
    EXPECT_EQ(f.Button24.caption(), "Zoom out");
    EXPECT_EQ(f.ViewFirstRow, 1);
    EXPECT_EQ(f.ViewEndRow, 360);
    ASSERT_TRUE(f.BitBtn15.userClick());
    EXPECT_EQ(f.ViewEndRow, 360);
    // zoom out: the refresh draws the full view
    ASSERT_TRUE(f.Button24.userClick());
    EXPECT_EQ(f.Button24.caption(), "30min Zoom");
    EXPECT_FALSE(f.BitBtn15.enabled());
    EXPECT_EQ(f.ViewEndRow, 2159);
    EXPECT_EQ(chart(0).series[0].points.size(), 2158u);
}

TEST_F(LogTest, AutoUpdateRefreshesEveryThirtySeconds) {
    write("log/Test-Log.log", makeLog(20));
    TForm1& f = start();
    f.Button23.setEnabled(true);
    switchTab(f.TabSheet2);
    ASSERT_TRUE(f.Button23.userClick());
    EXPECT_EQ(f.Button23.caption(), "AutoUpdate Aus");
    EXPECT_TRUE(f.LogUpdateTimer.enabled());
    write("log/Test-Log.log", makeLog(30));
    f.StringGrid1.setRowCount(3);  // a grid that the next idle refresh replaces
    clock.advance(30000);
    EXPECT_EQ(f.StringGrid1.rowCount(), 30);
    ASSERT_TRUE(f.Button23.userClick());
    EXPECT_EQ(f.Button23.caption(), "AutoUpdate Ein");
    EXPECT_FALSE(f.LogUpdateTimer.enabled());
}

TEST_F(LogTest, PrintLaysOutTheWorkedExample) {
    write("log/Test-Log.log", makeLog(100));
    TForm1& f = start();
    switchTab(f.TabSheet2);
    dialogs.answerPrint(true);
    ASSERT_TRUE(f.BitBtn13.userClick());
    ASSERT_EQ(printer.jobs().size(), 1u);
    const auto& job = printer.jobs()[0];
    EXPECT_TRUE(job.portrait);
    EXPECT_TRUE(job.ended);
    ASSERT_EQ(job.ops.size(), 7u);
    const int h = printer.heightOfText;
    const auto& title = job.ops[0];
    EXPECT_EQ(title.text, "Dokumentation des Brauvorgangs vom 15.12.2026");
    EXPECT_EQ(title.x, 72);
    EXPECT_EQ(title.y, 48);
    EXPECT_EQ(title.font, (io::PrinterFont{"Arial", 18, true, true}));
    EXPECT_EQ(job.ops[1].rect, (io::PrinterRect{48, 72 + h, 708, 409 + h}));
    EXPECT_EQ(job.ops[1].text, "Ist Temp");
    EXPECT_EQ(job.ops[1].points, 2u * 98);
    for (int i = 2; i <= 5; ++i) {
        EXPECT_EQ(job.ops[i].rect.bottom - job.ops[i].rect.top, 21);
        EXPECT_EQ(job.ops[i].rect.top, job.ops[i - 1].rect.bottom + 9);
    }
    EXPECT_EQ(job.ops[5].rect.bottom, 529 + h);
    const auto& footer = job.ops[6];
    EXPECT_EQ(footer.text, "Aufzeichnung vom 15.12.2026, 10:00:05 bis 15.12.2026, 10:08:10");
    EXPECT_EQ(footer.x, 72);
    EXPECT_EQ(footer.y, 548 + h);
    EXPECT_EQ(footer.font, (io::PrinterFont{"Arial", 10, false, false}));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(LogTest, PrintFollowsTheZoomAndCancelPrintsNothing) {
    write("log/Test-Log.log", makeLog(1000));
    TForm1& f = start();
    switchTab(f.TabSheet2);
    dialogs.answerPrint(false);
    ASSERT_TRUE(f.BitBtn13.userClick());
    EXPECT_TRUE(printer.jobs().empty());

    ASSERT_TRUE(f.Button24.userClick());
    ASSERT_TRUE(f.BitBtn14.userClick());
    dialogs.answerPrint(true);
    ASSERT_TRUE(f.BitBtn13.userClick());
    ASSERT_EQ(printer.jobs().size(), 1u);
    // rows 121 to 480: 10:10:05 to 10:39:55
    EXPECT_EQ(printer.jobs()[0].ops.back().text,
              "Aufzeichnung vom 15.12.2026, 10:10:05 bis 15.12.2026, 10:39:55");
}

TEST_F(LogTest, PrintUsesTheViewInForceWhenTheDialogCloses) {
    write("log/Test-Log.log", makeLog(1000));
    TForm1& f = start();
    switchTab(f.TabSheet2);
    // the brewer zooms in (an AutoUpdate could change the view alike) while the dialog is up
    dialogs.answerPrint(true, [&] { f.Button24Click(); });
    ASSERT_TRUE(f.BitBtn13.userClick());
    ASSERT_EQ(printer.jobs().size(), 1u);
    EXPECT_EQ(printer.jobs()[0].ops.back().text,
              "Aufzeichnung vom 15.12.2026, 10:00:05 bis 15.12.2026, 10:29:55");
    EXPECT_EQ(dialogs.printDialogs.back().topLeft, (ui::Point{f.left() + 200, f.top() + 100}));
}

TEST_F(LogTest, PrintOfAOneLineLogEndsThePageWithoutFooter) {
    write("log/one.log", makeLog(1));
    TForm1& f = start();
    switchTab(f.TabSheet2);
    dialogs.answerFile(path("log/one.log"));
    ASSERT_TRUE(f.BitBtn12.userClick());
    dialogs.answerPrint(true);
    ASSERT_TRUE(f.BitBtn13.userClick());
    ASSERT_EQ(printer.jobs().size(), 1u);
    EXPECT_TRUE(printer.jobs()[0].ended);
    EXPECT_EQ(printer.jobs()[0].ops.size(), 6u);  // title and charts
    EXPECT_EQ(errorBoxes(), 1u);

    // a job that cannot begin reaches the error box without a page
    printer.failBegin = true;
    dialogs.answerPrint(true);
    ASSERT_TRUE(f.BitBtn13.userClick());
    EXPECT_EQ(printer.jobs().size(), 1u);
    EXPECT_EQ(errorBoxes(), 2u);
}

}  // namespace
}  // namespace qv::controller::test

namespace qv::controller::test {
namespace {

class LoggedBrew : public BrewTest {
protected:
    std::string logName() const {
        const std::string name = form->LogFileName;
        return "log/" + name.substr(name.find_last_of('\\') + 1);
    }
    std::vector<std::string> lines() const { return io::readAllLines(path(logName())); }
    std::vector<std::string> fields(const std::string& line) const {
        std::vector<std::string> f;
        std::size_t start = 0;
        for (std::size_t p; (p = line.find(';', start)) != std::string::npos; start = p + 1)
            f.push_back(line.substr(start, p - start));
        return f;
    }
};

TEST_F(LoggedBrew, StartOpensTheLogPauseLogsOnStopClosesIt) {
    sensor(40);
    clock.advance(1000);
    rest(1, {62, "30", true, 10, 10});
    press(form->BitBtn1);  // 21.12.2026 10:00:02
    EXPECT_EQ(logName(), "log/log_21122026100002.log");
    EXPECT_TRUE(lines().empty());
    clock.advance(5000);
    ASSERT_EQ(lines().size(), 1u);  // the first line 5 s after Start, on the disk at once
    const auto first = fields(lines()[0]);
    ASSERT_EQ(first.size(), 8u);
    EXPECT_EQ(first[1], "10:00:07");
    EXPECT_EQ(first[2], "1");  // heating up to 62
    EXPECT_EQ(first[6], "40");
    EXPECT_EQ(first[7], "62");

    press(form->BitBtn2);  // pause: the log goes on with heater and stirrer off
    clock.advance(20000);
    const auto paused = lines();
    ASSERT_EQ(paused.size(), 5u);
    for (std::size_t i = 1; i < paused.size(); ++i) {
        const auto f = fields(paused[i]);
        EXPECT_EQ(f[2], "0");
        EXPECT_EQ(f[3], "0");
    }
    // a refresh while paused shows the idle view, without the rests' bars
    form->PageControl1Change();
    EXPECT_FALSE(form->Label61.visible());

    press(form->BitBtn1);  // resume: the same file goes on
    clock.advance(5000);
    EXPECT_EQ(lines().size(), 6u);
    press(form->BitBtn3);  // stop: closed, so another program may now replace it
    EXPECT_FALSE(form->LogTimer.enabled());
    EXPECT_TRUE(io::deleteFile(path(logName())));
}

TEST_F(LoggedBrew, ClosingTheWindowDuringABrewClosesTheLog) {
    rest(1, {62, "30"});
    press(form->BitBtn1);
    clock.advance(15000);
    const std::string name = logName();
    EXPECT_FALSE(io::deleteFile(path(name)));  // open
    bool canClose = true;
    dialogs.answer(0);  // "Programm wirklich beenden?" OK
    form->FormCloseQuery(canClose);
    EXPECT_TRUE(canClose);
    EXPECT_EQ(io::readAllLines(path(name)).size(), 3u);
    EXPECT_TRUE(io::deleteFile(path(name)));
}

}  // namespace
}  // namespace qv::controller::test
