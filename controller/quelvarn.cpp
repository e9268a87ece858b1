#include "controller/quelvarn.h"

#include <variant>

#include "controller/files/setup_file.h"
#include "platform/errors.h"
#include "platform/exchange/exchange_files.h"
#include "platform/io/files.h"
#include "platform/text/bounds.h"
#include "platform/text/rules.h"

namespace qv::controller {
namespace {

// The kinds of cause that end the temperature tick share this prefix.
const std::string kTickErrors = "Timer1/";

// Drops the last n characters (not bytes) of a UTF-8 text.
std::string dropLastChars(const std::string& s, std::size_t n) {
    std::size_t end = s.size();
    while (n > 0 && end > 0) {
        --end;
        while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
        --n;
    }
    return s.substr(0, end);
}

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
            b->setGlyph(io::nativePath(folder + "Graphics\\Buttons\\" + b->glyph()));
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
    const std::pair<ui::Image*, const char*> initial[] = {
        {&Image2, "Feuer-aus.bmp"}, {&Image3, "Ruehrwerk-aus.bmp"},     {&Image4, "Pumpe-aus.bmp"},
        {&Image6, "Alarm-aus.bmp"}, {&Image5, "Automatik-inaktiv.bmp"}, {&Image1, "Thermo21.jpg"}};
    for (const auto& [image, file] : initial) {
        try {
            image->loadFromFile(InstallDir + "Graphics\\" + file);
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

// ---------------------------------------------------------------------------------------
// Start-up and closing

void TForm1::FormCreate() {
    // Window, folders and the relay card's port.
    CurrentRest = 0;
    setPosition(20, 20);
    OpenDialog1.initialDir = InstallDir + "Rezepte";
    SaveDialog1.initialDir = InstallDir + "Rezepte";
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
    const std::string temperatureFile = InstallDir + "Temperatur\\" + TemperatureFileName;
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
    WriteDisplayFile(InstallDir + "Display\\display.txt");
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
    switchOutputsOff();
    // A logged brew ends here too: its log is closed whole.
    LogTimer.setEnabled(false);
    closeLog();
    app().terminate();
}

bool TForm1::anyOutputOn() const {
    return outputs.anyOn();
}

void TForm1::ShowPlainMessage(const std::string& text) {
    ui::MessageRequest box;
    box.kind = ui::MessageKind::Plain;
    box.title = app().title();
    box.text = text;
    box.topLeft = messagePosition();
    app().dialogs().message(box);
}

// ---------------------------------------------------------------------------------------
// Temperature input

void TForm1::temperatureTimerFired() {
    try {
        Timer1Timer();
    } catch (const std::exception& e) {
        // The cause usually lasts while the timer keeps firing: one box per kind of cause.
        errors_.failed(kTickErrors + ui::kindOf(e), ui::ErrorPolicy::Repeat::WhenCauseReturns, e);
    }
}

void TForm1::Timer1Timer() {
    const std::string path = InstallDir + "Temperatur\\" + TemperatureFileName;
    exchange::seedTemperatureFileIfMissing(path);
    try {
        exchange::TemperatureRead read = exchange::readTemperatureFile(path);
        if (read.lastLine) LastTemperatureLine = std::move(*read.lastLine);
        // Cut in place: a writer that keeps the file open appends on into the same file.
        if (read.lines > exchange::kMaxTemperatureLines)
            exchange::cutTemperatureFile(path, read, LastTemperatureLine);
    } catch (const ENotAFile&) {
        throw;  // a FIFO or a device in its place lasts: told, not skipped silently
    } catch (const std::exception&) {
        return;  // another program holds the file; the next tick reads again
    }
    const auto item = text::lastItem(LastTemperatureLine);
    if (!item) throw EListError("Listenindex überschreitet das Maximum (-1)");
    // The panel and the display file show the item bounded: a faulty sensor program may have
    // left megabytes in it.
    TemperatureText = text::shownText(*item) + " °C";
    ActualTemperature = text::strToFloat(*item);
    errors_.goneAll(kTickErrors);  // the reading is good again

    const long double t = ActualTemperature;
    const std::int64_t n = t < 0 ? 0 : t > 100 ? 100 : text::roundHalfEven(t);
    // A missing picture must not stop the reading: the bridge would take a frozen display
    // file for a stopped controller.
    const std::string picture = "Thermo" + std::to_string(n) + ".jpg";
    const auto pictureFailure = loadPicture(Image1, picture);
    Panel1.setCaption(TemperatureText);
    PushTemperatureHistory();
    WriteDisplayFile(InstallDir + "Display\\display.txt");
    reportPictureFailure(pictureFailure);
}

void TForm1::PushTemperatureHistory() {
    std::move(TemperatureHistory.begin() + 1, TemperatureHistory.end(), TemperatureHistory.begin());
    TemperatureHistory[59] = ActualTemperature;
    TemperatureGradient = TemperatureHistory[59] - TemperatureHistory[0];
}

void TForm1::WriteDisplayFile(const std::string& path) {
    exchange::DisplayState state;
    state.actual = dropLastChars(Panel1.caption(), 3);
    state.target = dropLastChars(Panel4.caption(), 3);
    state.heater = outputs[OutputId::Heater].on();
    state.stirrer = outputs[OutputId::Stirrer].on();
    state.pump = outputs[OutputId::Pump].on();
    state.alarm = outputs[OutputId::Alarm].on();
    state.running = ProcessRunning == 1;
    state.idle = ProcessIdle == 1;
    state.paused = ProcessPaused == 1;
    try {
        exchange::writeDisplayFile(path, state);
    } catch (const std::exception&) {
        // The bridge may be reading it; the next tick writes it again.
    }
}

// ---------------------------------------------------------------------------------------
// Rest table and views

void TForm1::ValidateIntEdit(ui::Edit& edit, int min, int max, const std::string& defaultText) {
    const auto value = text::tryStrToInt(edit.text());
    if (!value || *value > max || *value < min) {
        edit.setText(defaultText);
        ShowPlainMessage("Unerlaubte Eingabe!");
    }
}

void TForm1::BitBtn10Click() {
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &BitBtn1, &BitBtn2, &BitBtn3, &BitBtn4, &BitBtn5, &BitBtn6, &BitBtn7, &BitBtn16})
        c->setVisible(false);
    BitBtn10.setVisible(false);
    BitBtn11.setVisible(true);
    Label24.setVisible(false);
    Label25.setVisible(false);
    for (const auto& row : rows_) {
        row.progress->setVisible(false);
        row.remaining->setVisible(false);
        row.remainingLabel->setVisible(false);
    }
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&Button8, &Button9, &Button10, &Button11, &Button20})
        c->setVisible(true);
    Button29.setVisible(false);
    Button30.setVisible(false);
    for (const auto& row : rows_) row.callText->setVisible(false);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label1, &Label3, &Label23, &Label36})
        c->setVisible(true);
    Label115.setVisible(false);
}

void TForm1::BitBtn11Click() {
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &BitBtn1, &BitBtn2, &BitBtn3, &BitBtn4, &BitBtn5, &BitBtn6, &BitBtn7, &BitBtn16})
        c->setVisible(true);
    BitBtn10.setVisible(true);
    BitBtn11.setVisible(false);
    Label24.setVisible(true);
    Label25.setVisible(true);
    for (const auto& row : rows_) {
        const bool runs = row.enable->checked() && text::tryStrToInt(row.duration->text()) != 0;
        if (ProcessRunning == 0 || runs) {
            row.progress->setVisible(true);
            row.remaining->setVisible(true);
            row.remainingLabel->setVisible(true);
        }
    }
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&Button8, &Button9, &Button10, &Button11, &Button20})
        c->setVisible(false);
    Button29.setVisible(true);
    Label115.setVisible(false);
}

void TForm1::Button29Click() {
    Button29.setVisible(false);
    Button30.setVisible(true);
    for (const auto& row : rows_) {
        row.callText->setVisible(true);
        row.name->setVisible(true);
    }
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label1, &Label3, &Label23, &Label24,
                                                              &Label25, &Label36})
        c->setVisible(false);
    Label115.setVisible(true);
}

void TForm1::Button30Click() {
    for (const auto& row : rows_) row.enable->setCaption(row.name->text());
    Button29.setVisible(true);
    Button30.setVisible(false);
    for (const auto& row : rows_) {
        row.callText->setVisible(false);
        row.name->setVisible(false);
    }
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label1, &Label3, &Label23, &Label24,
                                                              &Label25, &Label36})
        c->setVisible(true);
    Label115.setVisible(false);
}

void TForm1::TimerDlgMoveTimer() {
    // Our dialogs service places each dialog at its requested corner when it opens, so the
    // tick has nothing left to move.
    TimerDlgMove.setEnabled(false);
}

// ---------------------------------------------------------------------------------------
// Setup file

void TForm1::LoadSetup() {
    const auto lines = io::readAllLines(InstallDir + "Setup\\Setup.txt");
    // The box reactions hold their saves and output writes back until all lines are in, so a
    // failure can never leave a file written from a half-loaded window.
    loadingSetup_ = true;
    settingsHeld_ = false;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{loadingSetup_};
    for (const setup::Row& row : setup::layout()) {
        if (row.line > static_cast<int>(lines.size()))
            throw EListError("Listenindex überschreitet das Maximum (" +
                             std::to_string(row.line - 1) + ")");
        setup::load(row, *this, setup::lineValue(lines[row.line - 1]));
        if (row.choosesBackEnd) chooseBackEnd();
    }
    loadingSetup_ = false;
    CurrentOnPulse = OnPulse60;
    CurrentOffPulse = OffPulse60;
    switchRefreshTimerOn();
    outputs.deriveDenkoviMasks();
    if (settingsHeld_) {
        settingsHeld_ = false;
        SettingsChanged();
    }
}

void TForm1::SaveSetup() {
    std::vector<std::string> lines;
    lines.reserve(setup::kLineCount);
    for (const setup::Row& row : setup::layout()) lines.push_back(setup::lineOf(row, *this));
    // Replaced whole: a failed write keeps the previous file.
    io::replaceFile(InstallDir + "Setup\\setup.txt", lines);
    applySettings();
}

void TForm1::applySettings() {
    for (const setup::Group group : setup::kApplyOrder) {
        for (const setup::Row& row : setup::layout()) {
            if (row.kind != setup::Kind::Value || row.group != group) continue;
            setup::apply(row, *this);
            if (row.choosesBackEnd) chooseBackEnd();
        }
        if (group == setup::Group::Hardware) outputs.deriveDenkoviMasks();
    }
    switchRefreshTimerOn();
}

// ---------------------------------------------------------------------------------------
// Settings tab

void TForm1::SettingsChanged() {
    if (loadingSetup_) {
        settingsHeld_ = true;
        return;
    }
    SaveSetup();
    SetOutputs();
}

void TForm1::ComboBox2Change() {
    const bool denkovi = ComboBox2.text() == "Denkovi";
    ComboBox7.setVisible(!denkovi);
    Label76.setVisible(!denkovi);
    ComboBox16.setVisible(denkovi);
    Label111.setVisible(denkovi);
    SettingsChanged();
}

void TForm1::autostartBoxClicked(ui::CheckBox& box) {
    if (box.checked()) {
        for (ui::CheckBox* other : {&CheckBox38, &CheckBox39, &CheckBox40})
            if (other != &box) other->setChecked(false);
    }
    SettingsChanged();
}

void TForm1::CheckBox38Click() {
    autostartBoxClicked(CheckBox38);
}
void TForm1::CheckBox39Click() {
    autostartBoxClicked(CheckBox39);
}
void TForm1::CheckBox40Click() {
    autostartBoxClicked(CheckBox40);
}

}  // namespace qv::controller
