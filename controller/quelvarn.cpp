#include "controller/quelvarn.h"

#include <variant>

#include "controller/setup_file.h"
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
            b->setGlyph(io::nativePath(install::InstallFolder(folder).buttonGlyph(b->glyph())));
        }
}

}  // namespace

TForm1::TForm1(ui::Application& app, const std::string& programPath, Hardware hardware)
    : Form(app, "Form1", kMainCaption), hardware_(std::move(hardware)) {
    layOut();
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

// ---------------------------------------------------------------------------------------
// Start-up and closing

void TForm1::FormCreate() {
    // Window, folders and the relay card's port.
    CurrentRest = 0;
    setPosition(20, 20);
    OpenDialog1.initialDir = installFolder().recipeFolder();
    SaveDialog1.initialDir = installFolder().recipeFolder();
    KmtronicSerial = hardware_.makeSerial ? hardware_.makeSerial() : nullptr;
    if (KmtronicSerial) KmtronicSerial->RaiseExcept = false;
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
    StirrerOutput = HeaterOutput = AlarmOutput = PumpOutput = OutputByte = 0;
    AppliedStirrer = AppliedHeater = AppliedAlarm = AppliedPump = 1;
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
    StirrerOutput = HeaterOutput = AlarmOutput = PumpOutput = 0;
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
    return StirrerOutput != 0 || HeaterOutput != 0 || AlarmOutput != 0 || PumpOutput != 0;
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
    const std::string path = installFolder().temperatureFile(TemperatureFileName);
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
    const std::string picture = pictures::thermometer(static_cast<int>(n));
    const auto pictureFailure = loadPicture(Image1, picture);
    Panel1.setCaption(TemperatureText);
    PushTemperatureHistory();
    WriteDisplayFile(installFolder().displayFile());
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
    state.heater = HeaterOutput != 0;
    state.stirrer = StirrerOutput != 0;
    state.pump = PumpOutput != 0;
    state.alarm = AlarmOutput != 0;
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

namespace {

enum class Conv { Text, Integer, Port, Real, Relay, Path };

using Variable =
    std::variant<std::string*, std::int32_t*, std::uint16_t*, long double*, std::uint8_t*>;
using TextControl = std::variant<ui::ComboBox*, ui::Edit*>;

struct Setting {
    int line;
    Conv conv;
    TextControl control;
    Variable variable;
    const char* fallback;  // the line's load default, as text
};

std::string textOf(const TextControl& c) {
    return std::visit([](auto* p) { return p->text(); }, c);
}
void setTextOf(const TextControl& c, const std::string& t) {
    std::visit([&](auto* p) { p->setText(t); }, c);
}

// Converts `value` by the line's rule and stores it; false when it does not convert.
bool store(const Setting& s, const std::string& value) {
    switch (s.conv) {
        case Conv::Text:
            *std::get<std::string*>(s.variable) = value;
            return true;
        case Conv::Path:
            *std::get<std::string*>(s.variable) = value;
            return true;
        case Conv::Integer: {
            const auto v = text::tryStrToInt(value);
            if (!v) return false;
            *std::get<std::int32_t*>(s.variable) = *v;
            return true;
        }
        case Conv::Port: {
            const auto v = text::tryStrToInt(value);
            if (!v) return false;
            *std::get<std::uint16_t*>(s.variable) = static_cast<std::uint16_t>(*v & 0xFFFF);
            return true;
        }
        case Conv::Real: {
            const auto v = text::tryStrToFloat(value);
            if (!v) return false;
            *std::get<long double*>(s.variable) = *v;
            return true;
        }
        case Conv::Relay: {
            const auto v = setup::relayNumber(value);
            if (!v) return false;
            *std::get<std::uint8_t*>(s.variable) = *v;
            return true;
        }
    }
    return false;
}

std::int32_t denkoviMask(std::uint8_t relay) {
    switch (relay) {
        case 1:
            return 2;
        case 2:
            return 8;
        case 3:
            return 32;
        default:
            return 128;
    }
}

}  // namespace

// The value lines in the order of the file, with their controls and variables.
static std::vector<Setting> settingsOf(TForm1& f) {
    return {
        {2, Conv::Text, &f.ComboBox1, &f.HardwareMode, "LPT"},
        {3, Conv::Port, &f.ComboBox8, &f.LptPortAddress, "888"},
        {4, Conv::Integer, &f.ComboBox9, &f.LptHeaterBit, "1"},
        {5, Conv::Integer, &f.ComboBox10, &f.LptStirrerBit, "2"},
        {6, Conv::Integer, &f.ComboBox11, &f.LptPumpBit, "8"},
        {7, Conv::Integer, &f.ComboBox12, &f.LptAlarmBit, "128"},
        {8, Conv::Text, &f.ComboBox2, &f.UsbCardType, "Denkovi"},
        {9, Conv::Integer, &f.ComboBox16, &f.DenkoviDeviceIndex, "0"},
        {10, Conv::Text, &f.ComboBox7, &f.KmtronicPort, "COM3"},
        {11, Conv::Relay, &f.ComboBox3, &f.UsbHeaterRelay, "1"},
        {12, Conv::Relay, &f.ComboBox4, &f.UsbStirrerRelay, "2"},
        {13, Conv::Relay, &f.ComboBox5, &f.UsbPumpRelay, "3"},
        {14, Conv::Relay, &f.ComboBox6, &f.UsbAlarmRelay, "4"},
        {15, Conv::Path, &f.Edit54, &f.BatchHeaterOn, "none"},
        {16, Conv::Path, &f.Edit55, &f.BatchHeaterOff, "none"},
        {17, Conv::Path, &f.Edit56, &f.BatchStirrerOn, "none"},
        {18, Conv::Path, &f.Edit57, &f.BatchStirrerOff, "none"},
        {19, Conv::Path, &f.Edit58, &f.BatchPumpOn, "none"},
        {20, Conv::Path, &f.Edit59, &f.BatchPumpOff, "none"},
        {21, Conv::Path, &f.Edit60, &f.BatchAlarmOn, "none"},
        {22, Conv::Path, &f.Edit61, &f.BatchAlarmOff, "none"},
        {23, Conv::Real, &f.ComboBox13, &f.PulseBand, "2.0"},
        {24, Conv::Integer, &f.ComboBox14, &f.OnPulse60, "5"},
        {25, Conv::Integer, &f.ComboBox15, &f.OffPulse60, "10"},
        {26, Conv::Integer, &f.ComboBox17, &f.OnPulse70, "8"},
        {27, Conv::Integer, &f.ComboBox18, &f.OffPulse70, "10"},
        {28, Conv::Integer, &f.ComboBox19, &f.OnPulse80, "10"},
        {29, Conv::Integer, &f.ComboBox20, &f.OffPulse80, "10"},
        {30, Conv::Integer, &f.ComboBox21, &f.OnPulse90, "10"},
        {31, Conv::Integer, &f.ComboBox22, &f.OffPulse90, "5"},
        {32, Conv::Integer, &f.ComboBox24, &f.OnPulse100, "10"},
        {33, Conv::Integer, &f.ComboBox23, &f.OffPulse100, "0"},
        {34, Conv::Real, &f.ComboBox25, &f.GradientLimit, "0.5"},
        {35, Conv::Real, &f.ComboBox26, &f.SwitchHysteresis, "0.5"},
        {37, Conv::Path, &f.Edit62, &f.TemperatureFileName, "none"},
        {41, Conv::Real, &f.ComboBox27, &f.HeatingRate, "1.0"},
    };
}

void TForm1::deriveDenkoviMasks() {
    DenkoviHeaterMask = denkoviMask(UsbHeaterRelay);
    DenkoviStirrerMask = denkoviMask(UsbStirrerRelay);
    DenkoviAlarmMask = denkoviMask(UsbAlarmRelay);
    DenkoviPumpMask = denkoviMask(UsbPumpRelay);
}

void TForm1::LoadSetup() {
    const auto lines = io::readAllLines(installFolder().setupFile());
    const auto settings = settingsOf(*this);
    auto setting = settings.begin();
    ui::CheckBox* const boxes[] = {&CheckBox35, &CheckBox38, &CheckBox39, &CheckBox40};
    // The box reactions hold their saves and output writes back until all lines are in, so a
    // failure can never leave a file written from a half-loaded window.
    loadingSetup_ = true;
    settingsHeld_ = false;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{loadingSetup_};
    for (int n = 1; n <= setup::kLineCount; ++n) {
        if (n > static_cast<int>(lines.size()))
            throw EListError("Listenindex überschreitet das Maximum (" + std::to_string(n - 1) +
                             ")");
        const auto value = setup::lineValue(lines[n - 1]);
        if (n == 1) {
            if (value && *value != "Standard") InstallDir = *value;
        } else if (n == 36 || (n >= 38 && n <= 40)) {
            ui::CheckBox* box = boxes[n == 36 ? 0 : n - 37];
            box->setChecked(value && *value == "1");
        } else {
            const Setting& s = *setting++;
            const std::string v =
                value && s.conv == Conv::Path ? setup::decodeBlanks(*value) : value.value_or("");
            if (value && store(s, v))
                setTextOf(s.control, v);
            else
                store(s, s.fallback);
        }
    }
    loadingSetup_ = false;
    CurrentOnPulse = OnPulse60;
    CurrentOffPulse = OffPulse60;
    if (HardwareMode == "USB") USB_Update_Tmr.setEnabled(true);
    if (HardwareMode == "BATCH") Batch_Update_Tmr.setEnabled(true);
    deriveDenkoviMasks();
    if (settingsHeld_) {
        settingsHeld_ = false;
        SettingsChanged();
    }
}

void TForm1::SaveSetup() {
    std::vector<std::string> lines;
    lines.reserve(setup::kLineCount);
    const auto settings = settingsOf(*this);
    auto setting = settings.begin();
    ui::CheckBox* const boxes[] = {&CheckBox35, &CheckBox38, &CheckBox39, &CheckBox40};
    for (int n = 1; n <= setup::kLineCount; ++n) {
        if (n == 1) {
            lines.emplace_back(setup::kInstallLine);
        } else if (n == 36 || (n >= 38 && n <= 40)) {
            const ui::CheckBox* box = boxes[n == 36 ? 0 : n - 37];
            lines.push_back(std::string(setup::key(n)) + (box->checked() ? "1" : "0"));
        } else {
            const Setting& s = *setting++;
            const std::string t = textOf(s.control);
            lines.push_back(std::string(setup::key(n)) +
                            (s.conv == Conv::Path ? setup::encodeBlanks(t) : t));
        }
    }
    // Replaced whole: a failed write keeps the previous file.
    io::replaceFile(installFolder().setupFile(), lines);
    applySettings();
}

void TForm1::applySettings() {
    const auto settings = settingsOf(*this);
    auto apply = [&](const Setting& s) {
        const std::string t = textOf(s.control);
        if (!store(s, t))
            throw EConvertError("'" + text::shownText(t) + "' ist kein gültiger " +
                                (s.conv == Conv::Real ? "Gleitkommawert" : "Integerwert"));
    };
    auto applyLines = [&](int from, int to) {
        for (const Setting& s : settings)
            if (s.line >= from && s.line <= to) apply(s);
    };
    // Hardware first, then the masks, the batch files, the file name and the heating.
    applyLines(2, 14);
    deriveDenkoviMasks();
    applyLines(15, 22);
    applyLines(37, 37);
    applyLines(23, 35);
    applyLines(41, 41);
    if (HardwareMode == "USB") USB_Update_Tmr.setEnabled(true);
    if (HardwareMode == "BATCH") Batch_Update_Tmr.setEnabled(true);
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
