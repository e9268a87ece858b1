#pragma once
// Module Form: the bridge's window TMainForm. It holds the serial link to the Arduino, turns
// each line the Arduino sends into a checked reading in the temperature file, and sends the
// Arduino a display frame built from the controller's display file.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/file_time.h"
#include "platform/install/install_folder.h"
#include "platform/io/block_serial.h"
#include "platform/ui/form.h"

namespace qv::bridge {

inline constexpr const char* kMainCaption = "Quelvarn Arduino USB Server";
inline constexpr const char* kApplicationTitle = "Quelvarn Arduino COM Server";
// The message list keeps this many lines, so a bridge running for days stays small.
inline constexpr std::size_t kMessageLines = 1000;

using SerialFactory = std::function<std::unique_ptr<io::BlockSerial>()>;

class TMainForm : public ui::Form {
public:
    // `workingFolder` is where "settings_usb.txt" lives (empty: the current folder).
    // Creating the window runs its start-up; an error there ends the start-up with the
    // standard error box and leaves the window open without a connection.
    TMainForm(ui::Application& app, std::string workingFolder, SerialFactory makeSerial);
    ~TMainForm() override;

    // ---- program variables ------------------------------------------------------------
    std::unique_ptr<io::BlockSerial> SerialPort;
    std::string TemperatureFilePath;
    std::string DisplayFilePath;
    long double CurrentReading = 0;
    long double PreviousReading = 0;
    long double ReadingStep = 0;
    int LogLinesWritten = 0;
    std::array<FileTime, 3> DisplayFileStamps{};

    // ---- controls ---------------------------------------------------------------------
    ui::Memo Mem_Rcv{*this, nullptr, "Mem_Rcv"};
    ui::ComboBox ComboBox1{*this, nullptr, "ComboBox1", comPorts(), "COM4"};
    ui::ComboBox ComboBox2{
        *this, nullptr, "ComboBox2", {"NTC10000", "DS18B20", "Display"}, "NTC10000"};
    ui::CheckBox CheckBox1{*this, nullptr, "CheckBox1", "Log-Überwachung", true};
    ui::Button Button1{*this, nullptr, "Button1", "Settings speichern"};
    ui::Label Label3{*this, nullptr, "Label3", "Speicherort der Temperaturlogdatei:"};
    ui::Edit Edit1{
        *this, nullptr, "Edit1",
        install::InstallFolder::standard().temperatureFile(install::kDefaultTemperatureFile)};
    ui::Label Label4{*this, nullptr, "Label4", "Speicherort der Displaxinformationsdatei:"};
    ui::Edit Edit2{*this, nullptr, "Edit2", install::InstallFolder::standard().displayFile()};
    ui::Label Label2{*this, nullptr, "Label2"};
    ui::Label Label1{*this, nullptr, "Label1"};
    ui::Timer Tmr_Rcv{*this, "Tmr_Rcv", 300, false};
    ui::Timer Timer1{*this, "Timer1", 60000, true};

    // ---- handlers and routines --------------------------------------------------------
    void FormCreate();
    void ConnectPort();
    void DisconnectPort();
    void ComboBox1Change();
    void Button1Click();
    void Mem_RcvChange();
    void Tmr_RcvTimer();
    void Timer1Timer();
    void CheckBox1Click();

    std::string settingsFile() const { return workingFolder_ + "settings_usb.txt"; }
    bool displayFileStale() const { return DisplayFileStamps[0] == DisplayFileStamps[2]; }

private:
    enum class LoopEnd { Done, FileFailed, PortLost };

    static std::vector<std::string> comPorts();
    void layOut();
    void bindEvents();
    std::string now() const;

    LoopEnd ReceiveLoop();
    LoopEnd HandleReading();
    void DisplayPart();
    // The completed line just above the line under reception.
    void setCompletedLine(std::string text) { Mem_Rcv.setFromEnd(1, std::move(text)); }

    std::string workingFolder_;
    SerialFactory makeSerial_;
};

}  // namespace qv::bridge
