// Sensor programs, their autostart, the sensor watchdog and the simulated temperature.
#include "controller/quelvarn.h"
#include "platform/exchange/exchange_files.h"
#include "platform/text/rules.h"

namespace qv::controller {
namespace {

struct SensorProgram {
    const char* file;
    io::ShowCommand show;
};
constexpr SensorProgram kSensorPrograms[] = {
    {install::kDigitemp, io::ShowCommand::Minimized},
    {install::kDigitempVariable, io::ShowCommand::Normal},
    {install::kExternalSensor, io::ShowCommand::Minimized},
};

constexpr const char* kWatchdogKind = "Ueberwachungstimer/stalled";

}  // namespace

bool TForm1::launchSensorProgram(int number) {
    const SensorProgram& program = kSensorPrograms[number - 1];
    const install::InstallFolder folder = installFolder();
    const int result = hardware_.shell.ShellExecuteOpen(folder.sensorProgram(program.file),
                                                        {folder.sensorFolder(), program.show});
    // Named also when it failed, so a double click on the thermometer tries it again.
    LastSensorProgram = number;
    return result > 32;
}

void TForm1::tellSensorProgramFailed() {
    ShowPlainMessage("Es ist ein Fehler beim ausführen von Digitemp aufgetreten");
}

void TForm1::StartSensorProgram(int number) {
    if (!launchSensorProgram(number)) tellSensorProgramFailed();
}

void TForm1::Image1DblClick() {
    if (LastSensorProgram >= 1 && LastSensorProgram <= 3) StartSensorProgram(LastSensorProgram);
}

void TForm1::StartTimerTimer() {
    // Off first: a failure message must not let the tick run again while it is up.
    StartTimer.setEnabled(false);
    if (CheckBox38.checked()) Button26Click();
    if (CheckBox39.checked()) Button27Click();
    if (CheckBox40.checked()) Button28Click();
}

void TForm1::UeberwachungstimerTimer() {
    if (ProcessRunning != 1 || !CheckBox33.checked() || SimulationTimer.enabled()) return;
    // One warning at a time: a check that finds it still up leaves it standing and moves
    // nothing; the first check after the answer compares afresh, so a sensor that stays
    // silent is told again.
    if (errors_.boxUp(kWatchdogKind)) return;
    if (LastTemperatureLine == WatchdogLastLine) {
        errors_.failed(kWatchdogKind, ui::ErrorPolicy::Repeat::WhenBoxClosed, [this] {
            if (WarnOkAbort("Seit min. 1 Minute kein neuer Temperaturmesswert") == mrAbort)
                CheckBox33.setChecked(false);
        });
    } else {
        errors_.gone(kWatchdogKind);
    }
    WatchdogLastLine = LastTemperatureLine;
}

void TForm1::Button20Click() {
    const bool on = Button20.caption() == "Simulation Ein";
    Button20.setCaption(on ? "Simulation Aus" : "Simulation Ein");
    SimulationTimer.setEnabled(on);
    Label66.setVisible(on);
    TrackBar1.setVisible(on);
}

void TForm1::SimulationTimerTimer() {
    try {
        const std::string path = installFolder().temperatureFile(TemperatureFileName);
        exchange::seedTemperatureFileIfMissing(path);
        SimulatedTemperature = (1000.0L - TrackBar1.position()) / 10;
        exchange::appendTemperatureLine(path,
                                        "Simulation;" + text::formatFixed(SimulatedTemperature, 1));
    } catch (const std::exception&) {
        // Another program holds the file or the folder is missing: only this line is lost.
    }
}

}  // namespace qv::controller
