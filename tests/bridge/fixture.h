#pragma once
// A bridge on the test bench (virtual time, scripted boxes, a fresh install-folder copy as its
// working folder) with a simulated Arduino on a pseudo-terminal as its port.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bridge/form.h"
#include "platform/testing/bench.h"
#include "tests/support/simulated_arduino.h"

namespace qv::bridge::test {

// The real port, counting the reads the bridge makes.
class CountingSerial : public io::BlockSerial {
public:
    CountingSerial(std::unique_ptr<io::BlockSerial> port, int& reads, int& sends)
        : port_(std::move(port)), reads_(reads), sends_(sends) {}
    void Connect(const std::string& port) override { port_->Connect(port); }
    void Config(int baud, int bits, char parity, int stopBits, bool softFlow,
                bool hardFlow) override {
        port_->Config(baud, bits, parity, stopBits, softFlow, hardFlow);
    }
    void SendString(const std::string& bytes) override {
        port_->SendString(bytes);
        if (port_->LastError() == 0) ++sends_;
    }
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
    int& sends_;
};

class BridgeTest : public qv::testing::Bench {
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

    std::vector<std::string> temperatureLines() const;
    std::vector<std::string> messages() const;
    // The message lines added since `from` (an earlier messages().size()).
    std::vector<std::string> messagesFrom(std::size_t from) const;
    // The frames the Arduino has received so far, all that the bridge sent.
    std::vector<std::string> frames();
    std::string lastFrame();

    qv::testing::SimulatedArduino arduino;
    int portReads = 0;
    int portSends = 0;  // frames the bridge sent
    std::unique_ptr<TMainForm> form;
};

}  // namespace qv::bridge::test
