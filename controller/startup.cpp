// TForm1's start-up and its ends: the window made and started, the outputs switched off
// and the program ended on every way out.
#include "controller/files/setup_file.h"
#include "controller/quelvarn.h"
#include "platform/errors.h"
#include "platform/exchange/exchange_files.h"
#include "platform/io/files.h"

namespace qv::controller {
namespace {

std::string programFolder(const std::string& programPath) {
    std::string folder = io::folderOf(programPath);
    if (folder.empty()) folder = "./";
    // The data paths are built with "\" like on the programs' home platform.
    if (folder.back() == '/') folder.back() = '\\';
    return folder;
}

// The button pictures belong to the program's own folder, whatever the setup names later.
void placeGlyphs(ui::Form& form, const std::string& folder) {
    for (ui::Control* c : form.controls())
        if (c->kind() == ui::ControlKind::BitBtn) {
            auto* b = static_cast<ui::BitBtn*>(c);
            b->setGlyph(io::nativePath(install::InstallFolder(folder).buttonGlyph(b->glyph())));
        }
}

}  // namespace

TForm1::TForm1(ui::Application& app, const std::string& programPath, Hardware hardware)
    : Form(app, "Form1", kMainCaption), hardware_(std::move(hardware)) {
    layOut();
    for (const setup::Row& row : setup::layout()) setup::showInitialText(row, *this);
    bindEvents();
    InstallDir = programFolder(programPath);
    placeGlyphs(*this, InstallDir);
    // The pictures the window shows before anything is switched: all off, idle.
    const std::pair<ui::Image*, std::string> initial[] = {
        {&Image2, pictures::kHeaterOff},   {&Image3, pictures::kStirrerOff},
        {&Image4, pictures::kPumpOff},     {&Image6, pictures::kAlarmOff},
        {&Image5, pictures::kProcessIdle}, {&Image1, pictures::thermometer(21)}};
    for (const auto& [image, file] : initial) {
        try {
            image->loadFromFile(installFolder().graphic(file));
        } catch (const EInvalidGraphic&) {
            // An install without pictures still runs; the image stays empty.
        }
    }
    app.dispatch([this] { FormCreate(); });
    Form2 = std::make_unique<TForm2>(app);
    placeGlyphs(*Form2, programFolder(programPath));
}

TForm1::~TForm1() {
    // However the program ends (an exception out of the loop, a handler that switched an output
    // on again under a closing box), nothing stays on. After a confirmed close all is off already.
    if (!anyOutputOn()) return;
    try {
        switchOutputsOff();
    } catch (const std::exception&) {
        // Nothing left to report to; the card was asked.
    }
}

void TForm1::FormCreate() {
    // Window, folders and the relay card's port.
    CurrentRest = 0;
    setPosition(20, 20);
    OpenDialog1.initialDir = installFolder().recipeFolder();
    SaveDialog1.initialDir = installFolder().recipeFolder();
    kmtronic_.attach(hardware_.makeSerial ? hardware_.makeSerial() : nullptr);
    // The process tab in front.
    PageControl1.setActivePage(&TabSheet1);
    // Start settings.
    loadStartSettings();
    // Rest names onto the rest boxes.
    Button30Click();
    // Process state idle.
    BrewerCallPending = 0;
    ProcessPaused = 0;
    ProcessIdle = 1;
    ProcessRunning = 0;
    // Setup.
    LoadSetup();
    // Settings reaction: the card type's fields, setup write-back, outputs.
    ComboBox2Change();
    // Temperature file started anew.
    const std::string temperatureFile = installFolder().temperatureFile(TemperatureFileName);
    // Started anew in place, so a sensor program that keeps the file open writes on into it.
    exchange::restartTemperatureFile(temperatureFile);
    // Temperature timer on.
    Timer1.setEnabled(true);
    // All outputs off.
    outputs.switchAllOff();
    OutputByte = 0;
    // So that in batch mode each OFF file runs once now.
    for (const OutputId id : kOutputs) outputs[id].applied = 1;
    LastSensorProgram = 0;
    SetOutputs();
    // First reading. Its errors end the start-up with the start-up's own box; the timer's next
    // ticks tell only a new kind of cause.
    try {
        Timer1Timer();
    } catch (const std::exception& e) {
        errors_.failed(kTickErrors + ui::kindOf(e), ui::ErrorPolicy::Repeat::WhenCauseReturns,
                       [] {});
        throw;
    }
    // History filled with the first reading.
    TemperatureHistory.fill(ActualTemperature);
    TemperatureGradient = 0;
    // Display file.
    WriteDisplayFile(installFolder().displayFile());
    // Autostart of the sensor programs.
    StartTimer.setEnabled(true);
}

void TForm1::FormCloseQuery(bool& canClose) {
    if (WarnOkAbort("Programm wirklich beenden?") == mrOk) {
        switchOffAndEnd();
    } else {
        canClose = false;
    }
}

void TForm1::switchOutputsOff() {
    OutputByte = 0;
    outputs.switchAllOff();
    SetOutputs();
}

void TForm1::switchOffAndEnd() {
    // Asked again while the first end runs (a signal under its batch error box): the loops are
    // left again, nothing is written twice.
    if (ending_) {
        app().terminate();
        return;
    }
    ending_ = true;
    switchOutputsOff();
    // A logged brew ends here too: its log is closed whole.
    LogTimer.setEnabled(false);
    closeLog();
    app().terminate();
}

bool TForm1::anyOutputOn() const {
    return outputs.anyOn();
}

}  // namespace qv::controller
