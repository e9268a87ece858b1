// The window definition of TMainForm: positions, captions, initial states and the binding
// of events to handlers.
#include "bridge/form.h"
#include "platform/text/datetime.h"

namespace qv::bridge {

TMainForm::TMainForm(ui::Application& app, std::string workingFolder, SerialFactory makeSerial)
    : Form(app, "MainForm", kMainCaption),
      workingFolder_(std::move(workingFolder)),
      makeSerial_(std::move(makeSerial)) {
    // settingsFile() joins folder and name directly, so "data" has to become "data/". An empty
    // folder stays empty, since a slash there would point to the root instead of the current
    // folder.
    if (!workingFolder_.empty() && workingFolder_.back() != '/' && workingFolder_.back() != '\\')
        workingFolder_ += '/';
    // Layout and bindings come before FormCreate, so the handlers are in place when the start-up
    // begins.
    layOut();
    bindEvents();
    app.dispatch([this] { FormCreate(); });
}

TMainForm::~TMainForm() {
    // The window's own end: the timers stop before the port goes.
    Tmr_Rcv.setEnabled(false);
    Timer1.setEnabled(false);
}

// Gives "COM1" to "COM20". It runs while ComboBox1 is being initialised, before the constructor's
// body, and so uses no member of the window.
std::vector<std::string> TMainForm::comPorts() {
    std::vector<std::string> ports;
    for (int n = 1; n <= 20; ++n) ports.push_back("COM" + std::to_string(n));
    return ports;
}

std::string TMainForm::now() const {
    // The system's short date, a blank, its long time.
    return text::formatDateTime("dd/mm/yyyy hh:nn:ss", app().scheduler().now());
}

void TMainForm::layOut() {
    setClientSize(505, 372);
    setPosition(200, 120);
    resizable = false;

    Mem_Rcv.setBounds(8, 8, 358, 248);
    Mem_Rcv.setReadOnly(true);
    Mem_Rcv.setVerticalScrollBar(true);
    Mem_Rcv.setMaxLines(kMessageLines);

    // The memo ends at 8 + 358 = 366, and 8 pixels of gap give 374. The column's 123 pixels end at
    // 497, level with the edit fields (8 + 489) and 8 short of the window's 505.
    constexpr int kColumn = 374;
    ComboBox1.setBounds(kColumn, 8, 123, 21);
    ComboBox2.setBounds(kColumn, 38, 123, 21);
    CheckBox1.setBounds(kColumn, 70, 123, 17);
    Button1.setBounds(kColumn, 96, 123, 25);

    Label3.setBounds(8, 264, 260, 16);
    Edit1.setBounds(8, 281, 489, 21);
    Label4.setBounds(8, 308, 260, 16);
    Edit2.setBounds(8, 325, 489, 21);
    Label2.setBounds(8, 352, 240, 16);
    Label1.setBounds(257, 352, 240, 16);
    // Each font is copied, changed and set again, so only its weight differs afterwards.
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&Mem_Rcv, &Label1, &Label2, &Label3, &Label4}) {
        ui::Font font = c->font();
        font.bold = false;
        c->setFont(font);
    }
}

// The handlers capture the bare window pointer, so they are valid only while this window lives.
void TMainForm::bindEvents() {
    ComboBox1.onChange = [this] { ComboBox1Change(); };
    Button1.onClick = [this] { Button1Click(); };
    Mem_Rcv.onChange = [this] { Mem_RcvChange(); };
    CheckBox1.onClick = [this] { CheckBox1Click(); };
    Tmr_Rcv.onTimer = [this] { Tmr_RcvTimer(); };
    Timer1.onTimer = [this] { Timer1Timer(); };
}

}  // namespace qv::bridge
