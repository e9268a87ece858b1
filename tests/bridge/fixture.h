#pragma once
// A bridge in a fresh temporary folder (its working folder, with Temperatur and Display
// below it) on virtual time, with scripted boxes and a simulated Arduino on a
// pseudo-terminal as its port.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bridge/form.h"
#include "platform/testing/scripted_dialogs.h"
#include "platform/testing/virtual_scheduler.h"
#include "tests/support/simulated_arduino.h"

namespace qv::bridge::test {

class NoPictures : public io::PictureLoader {
public:
    std::shared_ptr<const io::Picture> load(const std::string& path) override;
};

// The real port, counting the reads the bridge makes.
class CountingSerial : public io::BlockSerial {
public:
    CountingSerial(std::unique_ptr<io::BlockSerial> port, int& reads)
        : port_(std::move(port)), reads_(reads) {}
    void Connect(const std::string& port) override { port_->Connect(port); }
    void Config(int baud, int bits, char parity, int stopBits, bool softFlow,
                bool hardFlow) override {
        port_->Config(baud, bits, parity, stopBits, softFlow, hardFlow);
    }
    void SendString(const std::string& bytes) override { port_->SendString(bytes); }
    int RecvByte(int timeoutMs) override {
        ++reads_;
        return port_->RecvByte(timeoutMs);
    }
    int WaitingData() override { return port_->WaitingData(); }
    void CloseSocket() override { port_->CloseSocket(); }
    int LastError() const override { return port_->LastError(); }

private:
    std::unique_ptr<io::BlockSerial> port_;
    int& reads_;
};

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the window, which runs the start-up.
    TMainForm& start();
    // Writes settings_usb.txt naming the Arduino's port, the mode and the two files here.
    void writeSettings(const std::string& mode = "NTC10000") const;
    // A display file as the controller writes it.
    void writeDisplay(const std::vector<std::string>& lines) const;
    void writeFreshDisplay(const std::string& actual = "21.5") const;
    // Sets the display file's write time to `secondsAgo` in the past.
    void ageDisplay(int secondsAgo) const;

    // Sends bytes from the Arduino and lets the bridge's next receive tick take them.
    void arduinoSends(const std::string& bytes);
    // One receive tick (200 ms of virtual time). The tick reads the port for real, so the
    // bytes a test sent before are there.
    void tick(int count = 1);

    std::string path(const std::string& relative) const { return (dir / relative).string(); }
    std::string read(const std::string& relative) const;  // raw bytes
    void write(const std::string& relative, const std::string& bytes) const;
    std::vector<std::string> temperatureLines() const;
    std::vector<std::string> messages() const;
    // The message lines added since `from` (an earlier messages().size()).
    std::vector<std::string> messagesFrom(std::size_t from) const;
    // The frames the Arduino has received so far.
    std::vector<std::string> frames();
    std::string lastFrame();
    std::size_t errorBoxes() const;

    std::filesystem::path dir;
    testing::VirtualScheduler clock;
    testing::ScriptedDialogs dialogs;
    NoPictures pictures;
    ui::Application app{clock, dialogs, pictures};
    testing::SimulatedArduino arduino;
    int portReads = 0;
    std::unique_ptr<TMainForm> form;
};

}  // namespace qv::bridge::test
