// The process log: one line every five seconds while a logged brew runs, and the log view's
// refresh, which shows the running brew's log or a log the brewer loaded, or the sample log.
#include "controller/quelvarn.h"
#include "controller/rules/log_grid.h"
#include "controller/rules/log_line.h"
#include "controller/rules/log_view.h"
#include "platform/io/codepage.h"
#include "platform/io/files.h"

namespace qv::controller {

void TForm1::LogTimerTimer() {
    try {
        if (!LogFile) return;  // Start could not create it: no line
        rules::LogSample sample;
        sample.time = app().scheduler().now();
        sample.heater = outputs[OutputId::Heater].value > 0;
        sample.stirrer = outputs[OutputId::Stirrer].value > 0;
        sample.pump = outputs[OutputId::Pump].value > 0;
        sample.brewerCall = BrewerCallPending == 1;
        sample.actual = ActualTemperature;
        sample.target = TargetTemperature;
        LogFile->writeLine(rules::formatLogLine(sample));
        // On the disk at once, so that neither a crash nor the running-log view misses it.
        LogFile->flush();
    } catch (const std::exception&) {
        // A line that cannot be written is lost; the next tick tries the next one.
    }
}

void TForm1::PageControl1Change() {
    leaveZoom();
    try {
        if (ProcessRunning == 1 && CheckBox32.checked()) {
            // The log stays open for writing but shared for reading, so the copy holds
            // every line written so far.
            const std::string copy = installFolder().logCopy();
            io::deleteFile(copy);
            io::copyFile(LogFileName, copy, true);
            LoadLogIntoGrid(copy, ';', StringGrid1);
            if (StringGrid1.rowCount() >= 2) {
                setFullView();
                DrawLogCharts();
            }
            ui::Gauge* const bars[] = {&ProgressBar1, &ProgressBar2, &ProgressBar3, &ProgressBar4,
                                       &ProgressBar5, &ProgressBar6, &ProgressBar7, &ProgressBar8,
                                       &ProgressBar9, &ProgressBar10};
            for (std::size_t k = 0; k < 10; ++k) {
                const ui::Gauge& gauge = *rows()[k].progress;
                bars[k]->setVisible(gauge.visible());
                bars[k]->setProgress(gauge.progress());
            }
            Label61.setVisible(true);
        } else {
            if (StringGrid1.rowCount() < 10)
                LoadLogIntoGrid(installFolder().sampleLog(), ';', StringGrid1);
            setFullView();
            DrawLogCharts();
            for (ui::Gauge* bar :
                 {&ProgressBar1, &ProgressBar2, &ProgressBar3, &ProgressBar4, &ProgressBar5,
                  &ProgressBar6, &ProgressBar7, &ProgressBar8, &ProgressBar9, &ProgressBar10})
                bar->setVisible(false);
            Label61.setVisible(false);
        }
        setZoomAvailability();
        WebBrowser1.navigate(installFolder().helpPage());
    } catch (const std::exception&) {
        // The refresh ends without a message; the view shows what it showed.
    }
}

void TForm1::BitBtn12Click() {
    leaveZoom();
    OpenDialog1.fileName.clear();
    OpenDialog1.filter = "Log-Datei|*.log|Alle Dateien|*.*";
    OpenDialog1.initialDir = installFolder().logFolder();
    const bool chosen = OpenDialog1.Execute(app().dialogs(), fileDialogPosition());
    if (chosen) LoadLogIntoGrid(OpenDialog1.fileName, ';', StringGrid1);
    OpenDialog1.filter = "Rezept-Datei|*.rzt|Alle Dateien|*.*";
    OpenDialog1.initialDir = installFolder().recipeFolder();
    setFullView();
    DrawLogCharts();
    setZoomAvailability();
}

void TForm1::LoadLogIntoGrid(const std::string& fileName, char delimiter, ui::StringGrid& grid) {
    try {
        const std::vector<std::string> lines = rules::splitLogText(io::readAllBytes(fileName));
        std::vector<std::vector<std::string>> cells;
        cells.reserve(lines.size());
        for (const std::string& line : lines) {
            auto row = rules::splitLogLine(line, delimiter);
            for (auto& cell : row) cell = io::cp1252ToUtf8(cell);
            cells.push_back(std::move(row));
        }
        // Cells that the new lines do not fill keep what an earlier load put there.
        grid.writeRows(static_cast<int>(lines.size()), rules::kLogColumns, std::move(cells));
    } catch (const std::exception&) {
        // A log that cannot be read leaves the grid as it was.
    }
}

void TForm1::leaveZoom() {
    BitBtn15.setEnabled(false);
    BitBtn14.setEnabled(false);
    Button19.setCaption("1h Zoom");
    Button24.setCaption("30min Zoom");
}

void TForm1::setZoomAvailability() {
    Button19.setEnabled(rules::zoomAvailable(rules::Zoom::OneHour, StringGrid1.rowCount()));
    Button24.setEnabled(rules::zoomAvailable(rules::Zoom::HalfHour, StringGrid1.rowCount()));
}

void TForm1::setFullView() {
    const rules::ViewWindow w = rules::fullView(StringGrid1.rowCount());
    ViewFirstRow = w.first;
    ViewEndRow = w.end;
}

}  // namespace qv::controller
