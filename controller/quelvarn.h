/*
 * A brewing controller window takes in a temperature, heats towards a target, steps through up to
 * ten rests and switches heater, stirrer, pump and alarm. Timers drive it: Timer1 brings the
 * reading, the heating and rest routines decide what should be on, and SetOutputs hands the
 * outputs to the chosen switching back end. These routines share the window's fields directly, and
 * a modal message box lets timers fire, so a handler can find a field changed once its box has
 * closed. Settings travel through LoadSetup and SaveSetup, recipes through their own load and
 * save. Later members use earlier ones in their initialisers, so the order of declaration matters.
 */
#pragma once
// Module Quelvarn: the controller's main window TForm1 with its handlers, and the
// program variables that its routines share. The window owns them, so a test can run
// several controllers side by side.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "controller/backends/batch_backend.h"
#include "controller/backends/denkovi_backend.h"
#include "controller/backends/kmtronic_backend.h"
#include "controller/backends/output_table.h"
#include "controller/backends/parallel_port_backend.h"
#include "controller/files/recipe_file.h"
#include "controller/message_dlg.h"
#include "controller/rules/log_view.h"
#include "controller/timer_form.h"
#include "platform/errors.h"
#include "platform/exchange/exchange_files.h"
#include "platform/install/install_folder.h"
#include "platform/install/picture_names.h"
#include "platform/io/block_serial.h"
#include "platform/io/files.h"
#include "platform/io/ftdi.h"
#include "platform/io/parallel_port.h"
#include "platform/io/shell.h"
#include "platform/ui/error_policy.h"
#include "platform/ui/form.h"

namespace qv::controller {

// An alias of the exchange module's constant, so the controller and the exchange files cannot come
// to use different texts.
inline constexpr const char* kSeedLine = exchange::kSeedLine;
inline constexpr const char* kMainCaption = "Quelvarn V01.40";

// The switching hardware as the program's main chose it.
struct Hardware {
    // The three references bind objects of the caller, which must outlive the window. Copying a
    // Hardware copies the bindings, not the devices.
    io::ParallelPort& parallelPort;
    io::Ftdi& ftdi;
    io::Shell& shell;
    // A factory and not a reference: each call gives the caller a serial port object that it owns.
    // An empty function can be stored here, but calling it throws std::bad_function_call.
    std::function<std::unique_ptr<io::BlockSerial>()> makeSerial;
};

// A TForm1 can be neither copied nor moved: its unique_ptr members rule out the copy, and the
// declared destructor keeps the compiler from adding a move. rows_, outputControls_ and the
// callback in batch_ rely on this, because they hold addresses of this one object or of its
// controls.
class TForm1 : public ui::Form {
public:
    // Creating the window runs its start-up (FormCreate) whole; an error there ends the
    // start-up with the standard error box and leaves the window running.
    TForm1(ui::Application& app, const std::string& programPath, Hardware hardware);
    // While the destructor's body runs, all members still exist, so outputs can still be switched
    // there. Afterwards the members go in reverse order of declaration: the back ends before
    // hardware_, and hardware_ before the controls and the program variables.
    ~TForm1() override;

    // ---- program variables ------------------------------------------------------------
    std::string InstallDir;
    // Every path of the install folder, from InstallDir as it stands now.
    install::InstallFolder installFolder() const { return install::InstallFolder(InstallDir); }
    // Starts at 0, which is also a possible reading, so the value alone does not tell whether a
    // temperature has arrived yet.
    long double ActualTemperature = 0;
    long double TargetTemperature = 0;
    // Heater, stirrer, pump and alarm: their values, bits, relays, masks and batch files.
    OutputTable outputs;
    std::int32_t OutputByte = 0;
    // The process state is spread over three flags and not held in one value, so a change of state
    // has to keep them consistent with each other. All start at 0, which means that the window is
    // in none of the three states until start-up code sets one.
    std::uint8_t ProcessIdle = 0, ProcessRunning = 0, ProcessPaused = 0;
    std::uint8_t BrewerCallPending = 0;
    int CurrentRest = 0;
    // Sensor programs are numbered 1 to 3, so the initial 0 names none of them.
    int LastSensorProgram = 0;

    std::string LastTemperatureLine;
    std::string TemperatureText;
    // Filled with zeros at first, so a difference taken across the array needs real readings at
    // both ends: 21.0 against an unfilled 0 would look like a rise of 21 degrees.
    std::array<long double, 60> TemperatureHistory{};
    long double TemperatureGradient = 0;

    // Hardware settings
    std::string HardwareMode;
    // Sixteen bits hold 0 to 65535. A larger number read from text must be rejected before it is
    // stored, since the conversion keeps the low 16 bits without an error: 65536 would become 0.
    std::uint16_t LptPortAddress = 0;
    std::string UsbCardType;
    std::int32_t DenkoviDeviceIndex = 0;
    std::string KmtronicPort;
    std::string TemperatureFileName;
    // Heating settings
    long double PulseBand = 0;
    // Five on/off pairs, told apart by the number in their names. The two halves of a pair belong
    // together, so a routine that picks a pulse must take both from the same number, such as
    // OnPulse80 with OffPulse80.
    std::int32_t OnPulse60 = 0, OffPulse60 = 0, OnPulse70 = 0, OffPulse70 = 0, OnPulse80 = 0,
                 OffPulse80 = 0, OnPulse90 = 0, OffPulse90 = 0, OnPulse100 = 0, OffPulse100 = 0;
    long double GradientLimit = 0, SwitchHysteresis = 0, HeatingRate = 0;
    // The pair in use, held apart from the five configured pairs, so that changing over to another
    // pair leaves the configured values untouched.
    std::int32_t CurrentOnPulse = 0, CurrentOffPulse = 0;
    // Overall times (minutes), progress (percent) and temperatures (whole degrees)
    std::int32_t RemainingRestTime = 0, TotalRestTime = 0, OverallRestProgress = 0;
    std::int32_t MaxRestTemperature = 0, StartTemperature = 0;
    std::int32_t TotalHeatTime = 0, RemainingHeatTime = 0, TotalProcessTime = 0,
                 RemainingProcessTime = 0, HeatProgress = 0, ProcessProgress = 0;

    // ---- brewing: heating control, process step, start and stop ----------------------
    // Heating (heating.cpp); the heater's state lives in the intervals of TimerHEin/TimerHAus.
    long double TemperatureDeficit = 0, EffectiveGradientLimit = 0;
    void TimerHSetTimer();
    // Works without arguments or a result: its input and its choice both pass through the window's
    // fields, so those must be up to date before the call.
    void ChoosePulsePair();
    // Rest sequencing (sequence.cpp); index 0 is rest 1.
    std::array<std::uint8_t, 10> RestReached{}, ZeroDurationPending{};
    std::uint8_t AnyZeroDuration = 0, AllRestsDone = 0;
    // Unsigned on purpose of the arithmetic: a difference of two 32-bit ticks stays right when the
    // counter wraps. With a start of 4294967000 and a present tick of 704, the unsigned
    // subtraction gives 296 + 704 = 1000. Comparing the two ticks with less-than would fail there.
    std::uint32_t RestStartTick = 0;
    // A signed 32-bit count of milliseconds ends at 2147483647, about 35791 minutes. A duration in
    // minutes is multiplied by 60000 to reach this unit, so longer entries would overflow.
    std::int32_t RestElapsedMs = 0, RestDurationMs = 0, RestProgress = 0;
    void Timer2Timer();
    // Start, stop, pause and the rest buttons (start_stop.cpp). PausedTimerFlags in the order
    // TimerHEin, TimerHAus, TimerHSet, TimerREin, TimerRAus.
    std::uint32_t PauseTick = 0;
    // A pause has to remember which of the five timers were running, because switching them off
    // loses that. A resume that turned all five on would set both halves of an on/off pair going
    // together.
    std::array<std::uint8_t, 5> PausedTimerFlags{};
    // The process log of the running brew, open from a fresh start with logging until Stop.
    std::string LogFileName;
    // Null while no log is open, so code that writes a line has to test the pointer first.
    // Resetting it destroys the writer.
    std::unique_ptr<io::TextWriter> LogFile;
    // ---- process log, log view and print (log.cpp, charts.cpp, print.cpp) ----------------
    // The rows that the charts and the print show: ViewFirstRow to ViewEndRow - 1.
    std::int32_t ViewFirstRow = 1, ViewEndRow = 0;
    void LogTimerTimer();
    void PageControl1Change();
    void BitBtn12Click();
    // File, delimiter and target grid all come from the caller, so the loader is not tied to
    // StringGrid1 or to the log that is being written.
    void LoadLogIntoGrid(const std::string& fileName, char delimiter, ui::StringGrid& grid);
    void DrawLogCharts();
    void Button18Click();
    void Button23Click();
    void LogUpdateTimerTimer();
    void Button19Click();
    void Button24Click();
    void BitBtn14Click();
    void BitBtn15Click();
    void BitBtn13Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn7Click();

    // ---- routines ---------------------------------------------------------------------
    // Start-up and the ends (startup.cpp)
    void FormCreate();
    // The answer goes back through the reference: the window stays open when canClose is left
    // false.
    void FormCloseQuery(bool& canClose);
    // Every way out: all outputs off, a running log closed, the program ended. The confirmed
    // close and the end signals (SIGTERM, SIGINT, SIGQUIT, SIGHUP) take it.
    void switchOffAndEnd();
    // All outputs off and written to the card; the window's end takes it too.
    void switchOutputsOff();
    bool anyOutputOn() const;
    // Temperature tick (temperature.cpp)
    void Timer1Timer();
    void PushTemperatureHistory();
    void WriteDisplayFile(const std::string& path);
    // Setup file and settings tab (settings.cpp)
    void LoadSetup();
    void SaveSetup();
    // Shared end of the one-line settings handlers below. It gets no hint which control changed,
    // so it has to take the settings as a whole.
    void SettingsChanged();
    // Outputs (outputs.cpp, back ends in backends/)
    void SetOutputs();
    // The reference points to a member, so it is valid for as long as the window lives. It is
    // const, so a caller can look at the back end's state but not switch through it.
    const DenkoviBackEnd& denkoviBackEnd() const { return denkovi_; }
    // All outputs off on the hardware alone, for a way out on which the window can no longer
    // be shown (the X server gone): no control changes, no box, whatever fails. Nothing is
    // written when all is off already and no OFF file is owed.
    void switchHardwareOff() noexcept;
    // Rest table (rest_table.cpp)
    void ValidateIntEdit(ui::Edit& edit, int min, int max, const std::string& defaultText);

    // ---- handlers ---------------------------------------------------------------------
    void ComboBox2Change();
    // The settings tab's one-call reactions, in the order of the setup lines.
    void ComboBox1Change() { SettingsChanged(); }
    // The handlers of this group differ in name alone. A setting that needs more than
    // SettingsChanged, as ComboBox2 or the autostart boxes do, gets a separate handler with a body
    // of its own.
    void ComboBox8Change() { SettingsChanged(); }
    void ComboBox9Change() { SettingsChanged(); }
    void ComboBox10Change() { SettingsChanged(); }
    void ComboBox11Change() { SettingsChanged(); }
    void ComboBox12Change() { SettingsChanged(); }
    void ComboBox16Change() { SettingsChanged(); }
    void ComboBox7Change() { SettingsChanged(); }
    void ComboBox3Change() { SettingsChanged(); }
    void ComboBox4Change() { SettingsChanged(); }
    void ComboBox5Change() { SettingsChanged(); }
    void ComboBox6Change() { SettingsChanged(); }
    // Text fields react when the focus leaves them and not at each keystroke, so a half-typed
    // entry is not taken as a setting.
    void Edit54Exit() { SettingsChanged(); }
    void Edit55Exit() { SettingsChanged(); }
    void Edit56Exit() { SettingsChanged(); }
    void Edit57Exit() { SettingsChanged(); }
    void Edit58Exit() { SettingsChanged(); }
    void Edit59Exit() { SettingsChanged(); }
    void Edit60Exit() { SettingsChanged(); }
    void Edit61Exit() { SettingsChanged(); }
    void ComboBox13Change() { SettingsChanged(); }
    void ComboBox14Change() { SettingsChanged(); }
    void ComboBox15Change() { SettingsChanged(); }
    void ComboBox17Change() { SettingsChanged(); }
    void ComboBox18Change() { SettingsChanged(); }
    void ComboBox19Change() { SettingsChanged(); }
    void ComboBox20Change() { SettingsChanged(); }
    void ComboBox21Change() { SettingsChanged(); }
    void ComboBox22Change() { SettingsChanged(); }
    void ComboBox24Change() { SettingsChanged(); }
    void ComboBox23Change() { SettingsChanged(); }
    void ComboBox25Change() { SettingsChanged(); }
    void ComboBox26Change() { SettingsChanged(); }
    void CheckBox35Click() { SettingsChanged(); }
    void Edit62Exit() { SettingsChanged(); }
    void ComboBox27Change() { SettingsChanged(); }
    // CheckBox38, 39 and 40 stand for the autostart of the three sensor programs and carry the
    // same caption, so the name is what tells them apart in code. They share autostartBoxClicked,
    // which is given the box that was clicked.
    void CheckBox38Click();
    void CheckBox39Click();
    void CheckBox40Click();
    void BitBtn10Click();
    void BitBtn11Click();
    void Button29Click();
    void Button30Click();
    // A dialog can be moved once it is on the screen, so the Show event merely starts
    // TimerDlgMove, and the move follows when its short interval of 50 has run out. The target is
    // fileDialogPosition: a window at (100, 40) puts the dialog at (300, 140).
    void OpenDialog1Show() { TimerDlgMove.setEnabled(true); }
    void SaveDialog1Show() { TimerDlgMove.setEnabled(true); }
    void PrintDialog1Show() { TimerDlgMove.setEnabled(true); }
    void TimerDlgMoveTimer();
    void USB_Update_TmrTimer();
    void Batch_Update_TmrTimer();
    void StartTimerTimer();
    // The heater, stirrer and alarm each have a timer for the on phase and one for the off phase
    // (H, R, A with Ein and Aus). The two of a pair take turns, which is what makes an output
    // pulse.
    void TimerHEinTimer();
    void TimerHAusTimer();
    void TimerREinTimer();
    void TimerRAusTimer();
    void TimerAEinTimer();
    void TimerAAusTimer();
    void Button8Click();
    void Button9Click();
    void Button10Click();
    void Button11Click();
    void Button1Click();
    // Sensor programs, watchdog and simulation
    std::string WatchdogLastLine;
    long double SimulatedTemperature = 0;
    // The three buttons map to the program numbers in order: Button26 is 1, Button27 is 2 and
    // Button28 is 3. Other numbers have no program.
    void Button26Click() { StartSensorProgram(1); }
    void Button27Click() { StartSensorProgram(2); }
    void Button28Click() { StartSensorProgram(3); }
    void Image1DblClick();
    // Compares over its own, slower rhythm: Ueberwachungstimer has an interval of 60000 against
    // 1000 for Timer1. That is why WatchdogLastLine exists beside LastTemperatureLine, which would
    // be overwritten many times between two watchdog runs.
    void UeberwachungstimerTimer();
    void Button20Click();
    void SimulationTimerTimer();
    // Timed start
    std::unique_ptr<TForm2> Form2;  // the timer-start dialog, created after the start-up
    void BitBtn16Click();
    void TimerDialogTimerTimer();
    // Handler names are the control's name plus the event's name. This one is the Timer event of
    // the control TimerTimer, while TimerDialogTimerTimer above belongs to TimerDialogTimer.
    void TimerTimerTimer();
    void Timer3Timer();
    // Brewer call
    void MessageTimerTimer();
    // The captions replace the standard button texts, while the buttons themselves are still
    // chosen by the buttons argument. The result tells which button ended the box, so callers must
    // compare it with button results and not with captions.
    std::int32_t MessageDlgCaptions(const std::string& message, ui::MessageKind type,
                                    const MsgDlgButtons& buttons,
                                    const std::vector<std::string>& captions, std::int32_t x,
                                    std::int32_t y);
    // A warning with OK and "&Abbrechen" at the message position; Escape presses OK.
    std::int32_t WarnOkAbort(const std::string& message);
    // Overall times
    void GesUpdateTimerTimer();
    void Button31Click();
    void UpdateEtaPanel();
    // Recipes and start settings
    int TimerSensorChoice = 0;
    // Kept as text, the way an edit field holds it, so it has to be converted and checked before
    // it is used as a number.
    std::string SensorLeadTime = "10";
    // The member has the same name as its type. Inside the class the bare name means the member,
    // so the type must be written as recipe::RecipeFile.
    recipe::RecipeFile RecipeFile;
    void SaveRecipe(const std::string& fileName);
    void SaveProcessOptions();
    void LoadRecipe(const std::string& fileName);
    void LoadProcessOptions();
    void BitBtn9Click();
    void BitBtn8Click();
    void Button17Click();

    // The rows of the rest table, k = 1 … 10 at index k - 1.
    struct RestRow {
        // The pointers refer to controls that are members of the window. The row does not own
        // them, and they must not be deleted.
        ui::CheckBox* enable;
        ui::Edit* target;
        ui::Edit* duration;
        ui::CheckBox* brewerCall;
        ui::CheckBox* stirrer;
        ui::Edit* stirrerOn;
        ui::Edit* stirrerOff;
        ui::Gauge* progress;
        ui::Edit* remaining;
        ui::Label* remainingLabel;
        ui::Edit* callText;
        ui::Edit* name;
    };
    // The constness covers the pointers and not the controls behind them: callers cannot rewire a
    // row, but they can still change a text or a tick through it.
    const std::array<RestRow, 10>& rows() const { return rows_; }

    // Where this window shows its message boxes.
    ui::Point messagePosition() const { return {left() + 350, top() + 250}; }
    // Takes plain text and returns nothing, so it suits notices that leave the user no choice;
    // questions go through MessageDlgCaptions or WarnOkAbort.
    void ShowPlainMessage(const std::string& text);

    // ---- the window definition ----------------------------------------------------------
    // Right-hand column
    ui::Label Label66{*this, nullptr, "Label66", "Temperaturmessung simuliert"};
    ui::Image Image1{*this, nullptr, "Image1"};
    ui::TrackBar TrackBar1{*this, nullptr, "TrackBar1", 0, 1000, 790};
    ui::Panel Panel1{*this, nullptr, "Panel1", "21.0 °C"};
    // The second argument is the control that this one stands on, and nullptr means the window
    // itself. A parent has to be declared above its children, as Panel1 is here, so that it is
    // already built when a child's constructor receives it.
    ui::Label Label63{*this, &Panel1, "Label63", "IST"};
    ui::Panel Panel4{*this, nullptr, "Panel4", "78.0 °C"};
    ui::Label Label64{*this, &Panel4, "Label64", "SOLL"};
    ui::Label Label57{*this, nullptr, "Label57", "Port:"};
    ui::Edit Edit51{*this, nullptr, "Edit51", "0"};
    ui::Label Label58{*this, nullptr, "Label58", "Status:"};
    ui::Edit Edit52{*this, nullptr, "Edit52", "0"};

    ui::PageControl PageControl1{*this, nullptr, "PageControl1"};
    ui::TabSheet TabSheet1{*this, PageControl1, "TabSheet1", "Brauprozess"};
    ui::TabSheet TabSheet2{*this, PageControl1, "TabSheet2", "Log Auswertung"};
    // The number in the name is no guide to the content or the place: the settings are on
    // TabSheet4 and the help is on TabSheet3, which is declared after it.
    ui::TabSheet TabSheet4{*this, PageControl1, "TabSheet4", "Einstellungen"};
    ui::TabSheet TabSheet3{*this, PageControl1, "TabSheet3", "Hilfe"};

    // Process tab
    ui::Image Image2{*this, &TabSheet1, "Image2"};
    ui::Image Image3{*this, &TabSheet1, "Image3"};
    ui::Image Image4{*this, &TabSheet1, "Image4"};
    ui::Image Image5{*this, &TabSheet1, "Image5"};
    ui::Image Image6{*this, &TabSheet1, "Image6"};
    ui::CheckBox CheckBox34{*this, &TabSheet1, "CheckBox34", "Heizung gepulst", true};
    ui::CheckBox CheckBox36{*this, &TabSheet1, "CheckBox36", "Heizung Gradient", true};
    ui::CheckBox CheckBox37{*this, &TabSheet1, "CheckBox37", "Heizung Hysterese", true};
    ui::CheckBox CheckBox33{*this, &TabSheet1, "CheckBox33", "Sensor überwachen", true};
    ui::Button Button1{*this, &TabSheet1, "Button1", "Alarm pulsen"};
    ui::CheckBox CheckBox32{*this, &TabSheet1, "CheckBox32", "Log schreiben", true};
    ui::Button Button17{*this, &TabSheet1, "Button17", "Settings speichern"};
    ui::BitBtn BitBtn1{*this, &TabSheet1, "BitBtn1", "", pictures::glyphs::kStart};
    ui::BitBtn BitBtn2{*this, &TabSheet1, "BitBtn2", "", pictures::glyphs::kPause};
    ui::BitBtn BitBtn3{*this, &TabSheet1, "BitBtn3", "", pictures::glyphs::kStop};
    ui::BitBtn BitBtn16{*this, &TabSheet1, "BitBtn16", "", pictures::glyphs::kTimer};
    ui::BitBtn BitBtn4{*this, &TabSheet1, "BitBtn4", "", pictures::glyphs::kBack};
    ui::BitBtn BitBtn5{*this, &TabSheet1, "BitBtn5", "", pictures::glyphs::kForward};
    ui::BitBtn BitBtn6{*this, &TabSheet1, "BitBtn6", "", pictures::glyphs::kPlus};
    ui::BitBtn BitBtn7{*this, &TabSheet1, "BitBtn7", "", pictures::glyphs::kMinus};
    ui::Button Button29{*this, &TabSheet1, "Button29", "Rast- und Brauerruf Text"};
    ui::Button Button30{*this, &TabSheet1, "Button30", "Rasteinstellungen"};
    ui::Label Label1{*this, &TabSheet1, "Label1", "Temperatur"};
    ui::Label Label3{*this, &TabSheet1, "Label3", "Dauer"};
    ui::Label Label23{*this, &TabSheet1, "Label23", "Brauerruf"};
    ui::Label Label36{*this, &TabSheet1, "Label36", "Rührwerk (EIN/AUS)"};
    ui::Label Label24{*this, &TabSheet1, "Label24", "Fortschritt"};
    ui::Label Label25{*this, &TabSheet1, "Label25", "Restdauer"};
    ui::Label Label115{*this, &TabSheet1, "Label115", "Brauerruf Texte"};
    // Each column of the rest table is a run of ten controls in the order of the rests, so
    // CheckBox3 belongs to rest 3. Code should go through rows() and not compute control numbers,
    // because the offsets differ from column to column.
    ui::CheckBox CheckBox1{*this, &TabSheet1, "CheckBox1", "Rast 1"};
    ui::CheckBox CheckBox2{*this, &TabSheet1, "CheckBox2", "Rast 2"};
    ui::CheckBox CheckBox3{*this, &TabSheet1, "CheckBox3", "Rast 3"};
    ui::CheckBox CheckBox4{*this, &TabSheet1, "CheckBox4", "Rast 4"};
    ui::CheckBox CheckBox5{*this, &TabSheet1, "CheckBox5", "Rast 5"};
    ui::CheckBox CheckBox6{*this, &TabSheet1, "CheckBox6", "Rast 6"};
    ui::CheckBox CheckBox7{*this, &TabSheet1, "CheckBox7", "Rast 7"};
    ui::CheckBox CheckBox8{*this, &TabSheet1, "CheckBox8", "Rast 8"};
    ui::CheckBox CheckBox9{*this, &TabSheet1, "CheckBox9", "Rast 9"};
    ui::CheckBox CheckBox10{*this, &TabSheet1, "CheckBox10", "Rast 10"};
    // Edit1 to Edit20 hold two columns in turn, with "20" in the odd and "60" in the even numbers.
    // For rest k these are Edit 2k-1 and 2k, so rest 3 has Edit5 and Edit6.
    ui::Edit Edit1{*this, &TabSheet1, "Edit1", "20"};
    ui::Edit Edit2{*this, &TabSheet1, "Edit2", "60"};
    ui::Edit Edit3{*this, &TabSheet1, "Edit3", "20"};
    ui::Edit Edit4{*this, &TabSheet1, "Edit4", "60"};
    ui::Edit Edit5{*this, &TabSheet1, "Edit5", "20"};
    ui::Edit Edit6{*this, &TabSheet1, "Edit6", "60"};
    ui::Edit Edit7{*this, &TabSheet1, "Edit7", "20"};
    ui::Edit Edit8{*this, &TabSheet1, "Edit8", "60"};
    ui::Edit Edit9{*this, &TabSheet1, "Edit9", "20"};
    ui::Edit Edit10{*this, &TabSheet1, "Edit10", "60"};
    ui::Edit Edit11{*this, &TabSheet1, "Edit11", "20"};
    ui::Edit Edit12{*this, &TabSheet1, "Edit12", "60"};
    ui::Edit Edit13{*this, &TabSheet1, "Edit13", "20"};
    ui::Edit Edit14{*this, &TabSheet1, "Edit14", "60"};
    ui::Edit Edit15{*this, &TabSheet1, "Edit15", "20"};
    ui::Edit Edit16{*this, &TabSheet1, "Edit16", "60"};
    ui::Edit Edit17{*this, &TabSheet1, "Edit17", "20"};
    ui::Edit Edit18{*this, &TabSheet1, "Edit18", "60"};
    ui::Edit Edit19{*this, &TabSheet1, "Edit19", "20"};
    ui::Edit Edit20{*this, &TabSheet1, "Edit20", "60"};
    ui::CheckBox CheckBox11{*this, &TabSheet1, "CheckBox11"};
    ui::CheckBox CheckBox12{*this, &TabSheet1, "CheckBox12"};
    ui::CheckBox CheckBox13{*this, &TabSheet1, "CheckBox13"};
    ui::CheckBox CheckBox14{*this, &TabSheet1, "CheckBox14"};
    ui::CheckBox CheckBox15{*this, &TabSheet1, "CheckBox15"};
    ui::CheckBox CheckBox16{*this, &TabSheet1, "CheckBox16"};
    ui::CheckBox CheckBox17{*this, &TabSheet1, "CheckBox17"};
    ui::CheckBox CheckBox18{*this, &TabSheet1, "CheckBox18"};
    ui::CheckBox CheckBox19{*this, &TabSheet1, "CheckBox19"};
    ui::CheckBox CheckBox20{*this, &TabSheet1, "CheckBox20"};
    ui::CheckBox CheckBox21{*this, &TabSheet1, "CheckBox21"};
    ui::CheckBox CheckBox22{*this, &TabSheet1, "CheckBox22"};
    ui::CheckBox CheckBox23{*this, &TabSheet1, "CheckBox23"};
    ui::CheckBox CheckBox24{*this, &TabSheet1, "CheckBox24"};
    ui::CheckBox CheckBox25{*this, &TabSheet1, "CheckBox25"};
    ui::CheckBox CheckBox26{*this, &TabSheet1, "CheckBox26"};
    ui::CheckBox CheckBox27{*this, &TabSheet1, "CheckBox27"};
    ui::CheckBox CheckBox28{*this, &TabSheet1, "CheckBox28"};
    ui::CheckBox CheckBox29{*this, &TabSheet1, "CheckBox29"};
    ui::CheckBox CheckBox30{*this, &TabSheet1, "CheckBox30"};
    ui::Edit Edit31{*this, &TabSheet1, "Edit31", "60"};
    ui::Edit Edit32{*this, &TabSheet1, "Edit32", "60"};
    ui::Edit Edit33{*this, &TabSheet1, "Edit33", "60"};
    ui::Edit Edit34{*this, &TabSheet1, "Edit34", "60"};
    ui::Edit Edit35{*this, &TabSheet1, "Edit35", "60"};
    ui::Edit Edit36{*this, &TabSheet1, "Edit36", "60"};
    ui::Edit Edit37{*this, &TabSheet1, "Edit37", "60"};
    ui::Edit Edit38{*this, &TabSheet1, "Edit38", "60"};
    ui::Edit Edit39{*this, &TabSheet1, "Edit39", "60"};
    ui::Edit Edit40{*this, &TabSheet1, "Edit40", "60"};
    ui::Edit Edit41{*this, &TabSheet1, "Edit41", "60"};
    ui::Edit Edit42{*this, &TabSheet1, "Edit42", "60"};
    ui::Edit Edit43{*this, &TabSheet1, "Edit43", "60"};
    ui::Edit Edit44{*this, &TabSheet1, "Edit44", "60"};
    ui::Edit Edit45{*this, &TabSheet1, "Edit45", "60"};
    ui::Edit Edit46{*this, &TabSheet1, "Edit46", "60"};
    ui::Edit Edit47{*this, &TabSheet1, "Edit47", "60"};
    ui::Edit Edit48{*this, &TabSheet1, "Edit48", "60"};
    ui::Edit Edit49{*this, &TabSheet1, "Edit49", "60"};
    ui::Edit Edit50{*this, &TabSheet1, "Edit50", "60"};
    ui::Gauge Gauge1{*this, &TabSheet1, "Gauge1"};
    ui::Gauge Gauge2{*this, &TabSheet1, "Gauge2"};
    ui::Gauge Gauge3{*this, &TabSheet1, "Gauge3"};
    ui::Gauge Gauge4{*this, &TabSheet1, "Gauge4"};
    ui::Gauge Gauge5{*this, &TabSheet1, "Gauge5"};
    ui::Gauge Gauge6{*this, &TabSheet1, "Gauge6"};
    ui::Gauge Gauge7{*this, &TabSheet1, "Gauge7"};
    ui::Gauge Gauge8{*this, &TabSheet1, "Gauge8"};
    ui::Gauge Gauge9{*this, &TabSheet1, "Gauge9"};
    ui::Gauge Gauge10{*this, &TabSheet1, "Gauge10"};
    ui::Edit Edit21{*this, &TabSheet1, "Edit21", "60"};
    ui::Edit Edit22{*this, &TabSheet1, "Edit22", "60"};
    ui::Edit Edit23{*this, &TabSheet1, "Edit23", "60"};
    ui::Edit Edit24{*this, &TabSheet1, "Edit24", "60"};
    ui::Edit Edit25{*this, &TabSheet1, "Edit25", "60"};
    ui::Edit Edit26{*this, &TabSheet1, "Edit26", "60"};
    ui::Edit Edit27{*this, &TabSheet1, "Edit27", "60"};
    ui::Edit Edit28{*this, &TabSheet1, "Edit28", "60"};
    ui::Edit Edit29{*this, &TabSheet1, "Edit29", "60"};
    ui::Edit Edit30{*this, &TabSheet1, "Edit30", "60"};
    ui::Label Label26{*this, &TabSheet1, "Label26", "min."};
    ui::Label Label27{*this, &TabSheet1, "Label27", "min."};
    ui::Label Label28{*this, &TabSheet1, "Label28", "min."};
    ui::Label Label29{*this, &TabSheet1, "Label29", "min."};
    ui::Label Label30{*this, &TabSheet1, "Label30", "min."};
    ui::Label Label31{*this, &TabSheet1, "Label31", "min."};
    ui::Label Label32{*this, &TabSheet1, "Label32", "min."};
    ui::Label Label33{*this, &TabSheet1, "Label33", "min."};
    ui::Label Label34{*this, &TabSheet1, "Label34", "min."};
    ui::Label Label35{*this, &TabSheet1, "Label35", "min."};
    // The edit numbers jump here from 50 to 63, because Edit51 to Edit62 are used outside the rest
    // table: for the status, the overall rest time and the settings. A loop over edit numbers
    // would run into them.
    ui::Edit Edit63{*this, &TabSheet1, "Edit63"};
    ui::Edit Edit64{*this, &TabSheet1, "Edit64"};
    ui::Edit Edit65{*this, &TabSheet1, "Edit65"};
    ui::Edit Edit66{*this, &TabSheet1, "Edit66"};
    ui::Edit Edit67{*this, &TabSheet1, "Edit67"};
    ui::Edit Edit68{*this, &TabSheet1, "Edit68"};
    ui::Edit Edit69{*this, &TabSheet1, "Edit69"};
    ui::Edit Edit70{*this, &TabSheet1, "Edit70"};
    ui::Edit Edit71{*this, &TabSheet1, "Edit71"};
    ui::Edit Edit72{*this, &TabSheet1, "Edit72"};
    // The initial names repeat the captions of CheckBox1 to CheckBox10. For rest k the field is
    // Edit 72+k, so Edit75 starts as "Rast 3".
    ui::Edit Edit73{*this, &TabSheet1, "Edit73", "Rast 1"};
    ui::Edit Edit74{*this, &TabSheet1, "Edit74", "Rast 2"};
    ui::Edit Edit75{*this, &TabSheet1, "Edit75", "Rast 3"};
    ui::Edit Edit76{*this, &TabSheet1, "Edit76", "Rast 4"};
    ui::Edit Edit77{*this, &TabSheet1, "Edit77", "Rast 5"};
    ui::Edit Edit78{*this, &TabSheet1, "Edit78", "Rast 6"};
    ui::Edit Edit79{*this, &TabSheet1, "Edit79", "Rast 7"};
    ui::Edit Edit80{*this, &TabSheet1, "Edit80", "Rast 8"};
    ui::Edit Edit81{*this, &TabSheet1, "Edit81", "Rast 9"};
    ui::Edit Edit82{*this, &TabSheet1, "Edit82", "Rast 10"};

    // The heater's button is Button9 and the stirrer's is Button8, so the numbers do not follow
    // the order of the outputs. outputControls_ holds the right pairing.
    ui::Button Button9{*this, &TabSheet1, "Button9", "Heizung Ein"};
    ui::Button Button8{*this, &TabSheet1, "Button8", "Rührwerk Ein"};
    ui::Button Button10{*this, &TabSheet1, "Button10", "Pumpe Ein"};
    ui::Button Button11{*this, &TabSheet1, "Button11", "Alarm Ein"};
    ui::Button Button20{*this, &TabSheet1, "Button20", "Simulation Ein"};
    ui::BitBtn BitBtn10{*this, &TabSheet1, "BitBtn10", "  Manuell  ", pictures::glyphs::kManual};
    ui::BitBtn BitBtn11{*this, &TabSheet1, "BitBtn11", "Automatik ", pictures::glyphs::kAutomatic};
    ui::BitBtn BitBtn8{*this, &TabSheet1, "BitBtn8", "  Laden    ", pictures::glyphs::kLoad};
    ui::BitBtn BitBtn9{*this, &TabSheet1, "BitBtn9", "Speichern", pictures::glyphs::kSave};
    ui::Panel Panel3{*this, &TabSheet1, "Panel3"};
    ui::Button Button31{*this, &Panel3, "Button31", "Gesamtrast"};
    ui::Gauge Gauge11{*this, &Panel3, "Gauge11"};
    ui::Edit Edit53{*this, &Panel3, "Edit53", "0"};
    ui::Label Label60{*this, &Panel3, "Label60", "min."};
    ui::Panel Panel5{*this, &Panel3, "Panel5"};

    // Log tab
    ui::Chart Chart1{*this, &TabSheet2, "Chart1", "Temperaturverlauf"};
    // Chart2 to Chart5 show heater, stirrer, pump and alarm, the same order in which
    // outputControls_ lists the outputs.
    ui::Chart Chart2{*this, &TabSheet2, "Chart2", "Heizung"};
    ui::Chart Chart3{*this, &TabSheet2, "Chart3", "Rührwerk"};
    ui::Chart Chart4{*this, &TabSheet2, "Chart4", "Pumpe"};
    ui::Chart Chart5{*this, &TabSheet2, "Chart5", "Alarm"};
    ui::StringGrid StringGrid1{*this, &TabSheet2, "StringGrid1"};
    ui::BitBtn BitBtn12{*this, &TabSheet2, "BitBtn12", "  Log laden  ", pictures::glyphs::kLoad};
    ui::BitBtn BitBtn13{*this, &TabSheet2, "BitBtn13", "Log drucken", pictures::glyphs::kPrint};
    ui::Button Button18{*this, &TabSheet2, "Button18", "Aktualisieren"};
    ui::Button Button23{*this, &TabSheet2, "Button23", "AutoUpdate Ein"};
    // The caption also serves as the state, because toggleZoom decides by it whether to zoom in or
    // out. The text here must therefore match the one passed to toggleZoom for this button, and
    // the same holds for Button24.
    ui::Button Button19{*this, &TabSheet2, "Button19", "1h Zoom"};
    ui::Button Button24{*this, &TabSheet2, "Button24", "30min Zoom"};
    // The numbers run against the direction: BitBtn15 carries the left arrow and BitBtn14 the
    // right one.
    ui::BitBtn BitBtn15{*this, &TabSheet2, "BitBtn15", "", pictures::glyphs::kLeft};
    ui::BitBtn BitBtn14{*this, &TabSheet2, "BitBtn14", "", pictures::glyphs::kRight};
    ui::Label Label61{*this, &TabSheet2, "Label61", "Status Rast:"};
    // The ten progress bars are gauges of another kind, so code that sets a ui::Gauge works on
    // them as it does on Gauge1 to Gauge10.
    ui::Gauge ProgressBar1{*this, &TabSheet2, "ProgressBar1", ui::ControlKind::ProgressBar};
    ui::Gauge ProgressBar2{*this, &TabSheet2, "ProgressBar2", ui::ControlKind::ProgressBar};
    ui::Gauge ProgressBar3{*this, &TabSheet2, "ProgressBar3", ui::ControlKind::ProgressBar};
    ui::Gauge ProgressBar4{*this, &TabSheet2, "ProgressBar4", ui::ControlKind::ProgressBar};
    ui::Gauge ProgressBar5{*this, &TabSheet2, "ProgressBar5", ui::ControlKind::ProgressBar};
    ui::Gauge ProgressBar6{*this, &TabSheet2, "ProgressBar6", ui::ControlKind::ProgressBar};
    ui::Gauge ProgressBar7{*this, &TabSheet2, "ProgressBar7", ui::ControlKind::ProgressBar};
    ui::Gauge ProgressBar8{*this, &TabSheet2, "ProgressBar8", ui::ControlKind::ProgressBar};
    ui::Gauge ProgressBar9{*this, &TabSheet2, "ProgressBar9", ui::ControlKind::ProgressBar};
    ui::Gauge ProgressBar10{*this, &TabSheet2, "ProgressBar10", ui::ControlKind::ProgressBar};

    // Settings tab; the initial texts of the setup's controls come from the setup's layout.
    ui::Label Label73{*this, &TabSheet4, "Label73", "Hardwaresteuerung:"};
    // HardwareMode is a string as well, so these texts are more than display: renaming one also
    // affects code that compares the mode and setup files that already hold the old text. The card
    // types in ComboBox2 are in the same position with UsbCardType.
    ui::ComboBox ComboBox1{*this, &TabSheet4, "ComboBox1", {"USB", "LPT", "BATCH"}};
    ui::GroupBox GroupBox2{*this, &TabSheet4, "GroupBox2", "USB-Steuerung"};
    ui::Label LabelCardType{*this, &GroupBox2, "LabelCardType", "USB-Katen-Typ:"};
    ui::ComboBox ComboBox2{*this, &GroupBox2, "ComboBox2", {"KMTronic", "Denkovi"}};
    ui::Label Label76{*this, &GroupBox2, "Label76", "USB-COM-Port:"};
    ui::ComboBox ComboBox7{*this, &GroupBox2, "ComboBox7"};
    ui::Label Label111{*this, &GroupBox2, "Label111", "Device-Index:"};
    ui::ComboBox ComboBox16{*this, &GroupBox2, "ComboBox16", {"0", "1", "2", "3", "4", "5"}};
    ui::ComboBox ComboBox3{*this, &GroupBox2, "ComboBox3", {"1", "2", "3", "4"}};
    ui::ComboBox ComboBox4{*this, &GroupBox2, "ComboBox4", {"1", "2", "3", "4"}};
    ui::ComboBox ComboBox5{*this, &GroupBox2, "ComboBox5", {"1", "2", "3", "4"}};
    ui::ComboBox ComboBox6{*this, &GroupBox2, "ComboBox6", {"1", "2", "3", "4"}};
    ui::GroupBox GroupBox3{*this, &TabSheet4, "GroupBox3", "LPT-Steuerung"};
    // The choices are decimal: 888 is 0x378, 632 is 0x278 and 956 is 0x3BC, the usual base
    // addresses of a parallel port.
    ui::ComboBox ComboBox8{*this, &GroupBox3, "ComboBox8", {"888", "632", "956"}};
    // No choices are listed for this box and the other empty ones, so they have to be added at run
    // time before the user can pick anything.
    ui::ComboBox ComboBox9{*this, &GroupBox3, "ComboBox9"};
    ui::ComboBox ComboBox10{*this, &GroupBox3, "ComboBox10"};
    ui::ComboBox ComboBox11{*this, &GroupBox3, "ComboBox11"};
    ui::ComboBox ComboBox12{*this, &GroupBox3, "ComboBox12"};
    ui::GroupBox GroupBox1{*this, &TabSheet4, "GroupBox1", "Batch-Datei-Steuerung"};
    ui::Edit Edit54{*this, &GroupBox1, "Edit54"};
    ui::Edit Edit55{*this, &GroupBox1, "Edit55"};
    ui::Edit Edit56{*this, &GroupBox1, "Edit56"};
    ui::Edit Edit57{*this, &GroupBox1, "Edit57"};
    ui::Edit Edit58{*this, &GroupBox1, "Edit58"};
    ui::Edit Edit59{*this, &GroupBox1, "Edit59"};
    ui::Edit Edit60{*this, &GroupBox1, "Edit60"};
    ui::Edit Edit61{*this, &GroupBox1, "Edit61"};
    ui::CheckBox CheckBox35{*this, &GroupBox1, "CheckBox35", "Batchausgabe zyklisch wiederholen"};
    ui::GroupBox GroupBox4{*this, &TabSheet4, "GroupBox4", "Heizkurven-Korrektur"};
    ui::ComboBox ComboBox13{*this, &GroupBox4, "ComboBox13"};
    ui::ComboBox ComboBox14{*this, &GroupBox4, "ComboBox14"};
    ui::ComboBox ComboBox15{*this, &GroupBox4, "ComboBox15"};
    ui::ComboBox ComboBox17{*this, &GroupBox4, "ComboBox17"};
    ui::ComboBox ComboBox18{*this, &GroupBox4, "ComboBox18"};
    ui::ComboBox ComboBox19{*this, &GroupBox4, "ComboBox19"};
    ui::ComboBox ComboBox20{*this, &GroupBox4, "ComboBox20"};
    ui::ComboBox ComboBox21{*this, &GroupBox4, "ComboBox21"};
    ui::ComboBox ComboBox22{*this, &GroupBox4, "ComboBox22"};
    ui::ComboBox ComboBox24{*this, &GroupBox4, "ComboBox24"};
    ui::ComboBox ComboBox23{*this, &GroupBox4, "ComboBox23"};
    ui::ComboBox ComboBox25{*this, &GroupBox4, "ComboBox25"};
    ui::ComboBox ComboBox26{*this, &GroupBox4, "ComboBox26"};
    ui::GroupBox GroupBox6{*this, &TabSheet4, "GroupBox6", "Heizkurven-Information"};
    ui::ComboBox ComboBox27{*this, &GroupBox6, "ComboBox27"};
    ui::GroupBox GroupBox5{*this, &TabSheet4, "GroupBox5", "Name der Temperatur-Textdatei"};
    ui::Edit Edit62{*this, &GroupBox5, "Edit62"};
    ui::Button Button26{*this, &TabSheet4, "Button26", "Digitemp.bat starten"};
    ui::Button Button27{*this, &TabSheet4, "Button27", "Digitemp_variabel.bat starten"};
    ui::Button Button28{*this, &TabSheet4, "Button28", "Externe_Sensorsoftware.bat starten"};
    ui::CheckBox CheckBox38{*this, &TabSheet4, "CheckBox38", "Autostart bei Programmstart"};
    ui::CheckBox CheckBox39{*this, &TabSheet4, "CheckBox39", "Autostart bei Programmstart"};
    ui::CheckBox CheckBox40{*this, &TabSheet4, "CheckBox40", "Autostart bei Programmstart"};

    // Help tab
    ui::WebBrowser WebBrowser1{*this, &TabSheet3, "WebBrowser1"};

    // Timers of the main window
    ui::Timer Timer1{*this, "Timer1", 1000, false};
    // The last two arguments are the interval and whether the timer runs from the start. A timer
    // that starts as false needs code to switch it on, and it then keeps firing until it is
    // switched off again.
    ui::Timer Timer2{*this, "Timer2", 1000, false};
    ui::Timer TimerHSet{*this, "TimerHSet", 1000, false};
    // The intervals of this timer and TimerHAus are changed while the program runs and carry the
    // heater's state, so 100 and 1000 are its starting state and not fixed settings.
    ui::Timer TimerHEin{*this, "TimerHEin", 100, false};
    ui::Timer TimerHAus{*this, "TimerHAus", 1000, false};
    ui::Timer TimerREin{*this, "TimerREin", 1000, false};
    ui::Timer TimerRAus{*this, "TimerRAus", 1000, false};
    ui::Timer TimerAEin{*this, "TimerAEin", 4000, false};
    ui::Timer TimerAAus{*this, "TimerAAus", 1000, false};
    // MessageTimer and Ueberwachungstimer are the two that run from the start. Their handlers are
    // therefore called before any brew has begun and must cope with that, for example with
    // BrewerCallPending still at 0.
    ui::Timer MessageTimer{*this, "MessageTimer", 1000, true};
    ui::Timer LogTimer{*this, "LogTimer", 5000, false};
    ui::Timer LogUpdateTimer{*this, "LogUpdateTimer", 30000, false};
    ui::Timer SimulationTimer{*this, "SimulationTimer", 1000, false};
    ui::Timer Ueberwachungstimer{*this, "Ueberwachungstimer", 60000, true};
    // The two refresh timers have the same interval and share refreshTick. They belong to
    // different kinds of back end, so which of them should run depends on the hardware mode, and
    // switchRefreshTimerOn makes that choice.
    ui::Timer USB_Update_Tmr{*this, "USB_Update_Tmr", 5000, false};
    ui::Timer Batch_Update_Tmr{*this, "Batch_Update_Tmr", 5000, false};
    ui::Timer TimerDlgMove{*this, "TimerDlgMove", 50, false};
    ui::Timer StartTimer{*this, "StartTimer", 500, false};
    ui::Timer GesUpdateTimer{*this, "GesUpdateTimer", 1000, false};
    ui::Timer TimerDialogTimer{*this, "TimerDialogTimer", 200, false};
    ui::Timer TimerTimer{*this, "TimerTimer", 1000, false};
    ui::Timer Timer3{*this, "Timer3", 10000, false};

    ui::FileDialog OpenDialog1{ui::FileDialog::Kind::Open};
    ui::FileDialog SaveDialog1{ui::FileDialog::Kind::Save};
    ui::PrintDialog PrintDialog1;
    // Where the file and print dialogs stand once shown.
    ui::Point fileDialogPosition() const { return {left() + 200, top() + 100}; }

private:
    void layOut();
    // One zoom button: zooms in, or back out when it shows "Zoom out"; the other zoom
    // button goes back to its own caption.
    void toggleZoom(ui::Button& self, const char* zoomCaption, ui::Button& other,
                    const char* otherCaption, rules::Zoom zoom);
    // Nothing links a method to a control by its name: a handler runs once it has been assigned to
    // the control's event. A new handler therefore needs its line in one of the bind routines as
    // well as its declaration.
    void bindEvents();
    void temperatureTimerFired();
    void autostartBoxClicked(ui::CheckBox& box);
    void StartSensorProgram(int number);
    // Starts sensor program 1 to 3 without telling a failure; false when it did not start.
    bool launchSensorProgram(int number);
    // Kept apart from launchSensorProgram, so that each caller can decide whether a failed start
    // is worth a message box.
    void tellSensorProgramFailed();
    void ShowBatchError(const std::string& path);
    void showOverwritten(const std::string& text);
    void loadStartSettings();
    // A picture that did not load: where, which file, and the error to tell.
    struct PictureFailure {
        // Points to a control of the window and does not own it. The name and the error are held
        // by value, so the record can be kept and told later, after the failed load has long
        // returned.
        ui::Image* image;
        std::string name;
        EInvalidGraphic error;
    };
    // An empty result means that the picture loaded. The failure is returned and not shown, so the
    // caller can finish its switching before a box opens; reportPictureFailure accepts the result
    // as it is, empty or not.
    std::optional<PictureFailure> loadPicture(ui::Image& image, const std::string& name);
    void reportPictureFailure(const std::optional<PictureFailure>& failure);
    std::optional<PictureFailure> showOutputPicture(OutputId id, bool on);
    // Serves both halves of an on/off pair: own is the timer that has just fired and partner is
    // the one that takes over. Swapping the two arguments would break the alternation.
    void switchPair(OutputId id, bool on, ui::Timer& own, ui::Timer& partner);
    void toggleManually(OutputId id);
    // Holds the boxes for missing pictures back until the scope ends, so that a sequence of
    // switches (heater and stirrer off, timers off) completes before a modal box lets the
    // timers fire.
    class PictureReportsHeld {
    public:
        // Has to be a named local variable. An unnamed temporary would be destroyed at the end of
        // its own statement and hold nothing back.
        explicit PictureReportsHeld(TForm1& form);
        // A destructor is noexcept by default, so an exception that leaves it ends the program.
        // Errors raised while the held boxes are told must be dealt with inside.
        ~PictureReportsHeld();
        PictureReportsHeld(const PictureReportsHeld&) = delete;
        PictureReportsHeld& operator=(const PictureReportsHeld&) = delete;

    private:
        TForm1& form_;
        // The list that was active before this scope, null for the outermost one. Keeping it
        // allows scopes to nest, with the inner one handing back to the outer when it ends.
        std::vector<PictureFailure>* outer_;
        std::vector<PictureFailure> failures_;
    };
    // Null means that failures are told at once. Otherwise it points to the list of the innermost
    // PictureReportsHeld, whose address is stable because that class can be neither copied nor
    // moved.
    std::vector<PictureFailure>* heldPictureFailures_ = nullptr;
    void bindBrewingEvents();
    void processStepFired();
    void overallTimesFired();
    int restValue(const ui::Edit& field) const;
    void switchHeaterAndStirrerOff();
    void lockRestTable(bool locked);
    void showIdleRestTable();
    void freshStart();
    void resume();
    // The arguments are the state from before the start. pausedFlags is a reference, so the caller
    // has to pass a copy taken beforehand: handing over PausedTimerFlags itself would supply the
    // values that the failed start has already changed.
    void undoFailedStart(std::uint8_t idle, std::uint8_t paused, bool heatingWasOn,
                         const std::array<std::uint8_t, 5>& pausedFlags,
                         std::uint32_t restStartTick);
    void closeLog();
    void setUpLogView();
    void bindLogEvents();
    void leaveZoom();
    void setZoomAvailability();
    void setFullView();
    void applySettings();
    // The back ends for the mode and card type as they now stand; the setup calls it each
    // time it takes either.
    void chooseBackEnd();
    // Maps a kind to one of the four back-end members below. The pointer is not owned by the
    // caller and stays valid while the window lives.
    SwitchingBackEnd* backEndOf(BackEndKind kind);
    void switchRefreshTimerOn();
    void refreshTick(ui::Timer& timer, RefreshTimer kind);
    // The order is port field first, then status field, matching their labels "Port:" and
    // "Status:".
    StatusFields statusFields() { return {Edit51, Edit52}; }
    ui::Label& addLabel(ui::Control* parent, const std::string& caption, int left, int top,
                        int width = 0);

    // The kinds of cause that end the temperature tick share this prefix.
    static inline const std::string kTickErrors = "Timer1/";
    // Has to stay above the back ends. Their initialisers read it, and members are built in the
    // order of declaration whatever the constructor writes.
    Hardware hardware_;
    // Built before FormCreate has run, so LptPortAddress is still 0 here and the setup has not
    // been read. The same goes for the device index and the port name below.
    ParallelPortBackEnd parallelPort_{hardware_.parallelPort, LptPortAddress};
    DenkoviBackEnd denkovi_{hardware_.ftdi, DenkoviDeviceIndex};
    KmtronicBackEnd kmtronic_{KmtronicPort};
    // The callback captures this, which is valid because batch_ is part of the window. It must not
    // be called while members are still being built, since errors_ and others are declared further
    // down.
    BatchBackEnd batch_{hardware_.shell, [this](const std::string& path) { ShowBatchError(path); }};
    SwitchingChoice switching_;
    // Each output's picture and manual button, in the order of OutputId.
    struct OutputControls {
        ui::Image* picture;
        ui::Button* manual;
    };
    // The position is the OutputId: heater, stirrer, pump, alarm. Image5 is left out on purpose of
    // the pairing, as the alarm uses Image6, and Button9 comes before Button8. Changing the order
    // of OutputId means changing this list too.
    const std::array<OutputControls, 4> outputControls_{
        {{&Image2, &Button9}, {&Image3, &Button8}, {&Image4, &Button10}, {&Image6, &Button11}}};
    // All pointers are null until start-up code fills the rows, so nothing may go through rows()
    // before that.
    std::array<RestRow, 10> rows_{};
    // Owns the labels made by addLabel. The vector may move its pointers when it grows, but the
    // labels stay where they are, so references from addLabel remain valid. Being declared late,
    // they are destroyed before the tabs and boxes they stand on.
    std::vector<std::unique_ptr<ui::Label>> fixedLabels_;
    // Failures that last while the timers keep firing are told once per kind of cause.
    ui::ErrorPolicy errors_{app()};
    // While the setup loads, the box reactions hold their saves and output writes back.
    bool loadingSetup_ = false;
    bool settingsHeld_ = false;
    // Needed because a box shown on the way out lets timers and further close requests in, and
    // these must be able to tell that the end is already under way.
    bool ending_ = false;  // switchOffAndEnd has begun
};

}  // namespace qv::controller
