/*
 * Drives a bridge window through its port, files and timers and collects what comes out. start()
 * builds the window on a counting port; bytes then go in through the simulated Arduino, tick()
 * moves virtual time, and results are read from the temperature file, the message list and the
 * received frames. The window's timers follow the bench's clock, but the pseudo-terminal needs
 * real time, so the waiting loops here use steady_clock. The message helpers read the window
 * directly and need start() first.
 */
#include "tests/bridge/fixture.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/errors.h"
#include "platform/io/block_serial.h"
#include "platform/io/codepage.h"
#include "platform/io/files.h"

namespace fs = std::filesystem;

namespace qv::bridge::test {

void BridgeTest::SetUp() {
    Bench::SetUp();
    app.setTitle(kApplicationTitle);
}

void BridgeTest::TearDown() {
    // The window was built on app, which belongs to the bench, so it has to go before the bench is
    // taken down.
    form.reset();
    Bench::TearDown();
}

TMainForm& BridgeTest::start() {
    // The new window is built before the assignment destroys an old one. Reset form before a
    // second start, or both exist at once for a moment.
    form = std::make_unique<TMainForm>(app, dir.string(), [this] {
        return std::make_unique<CountingSerial>(io::makePosixSerial(), portReads, portSends);
    });
    form->setVisible(true);
    return *form;
}

void BridgeTest::writeSettings(const std::string& mode) const {
    io::writeAllLines(
        path("settings_usb.txt"),
        {arduino.slavePath(), mode, path("Temperatur/log.txt"), path("Display/display.txt")});
}

void BridgeTest::writeDisplay(const std::vector<std::string>& lines) const {
    io::writeAllLines(path("Display/display.txt"), lines);
}

void BridgeTest::writeFreshDisplay(const std::string& actual) const {
    writeDisplay({actual, "78.0", "1", "0", "0", "0", "aktiv"});
}

void BridgeTest::ageDisplay(int secondsAgo) const {
    // The age counts from the real file clock, not from the bench's virtual time. The file must
    // exist already, or this throws.
    fs::last_write_time(dir / "Display/display.txt",
                        fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
}

void BridgeTest::arduinoSends(const std::string& bytes) {
    arduino.send(bytes);
    // The pseudo-terminal hands the bytes on soon, but not at once: the tick comes when they
    // are waiting at the bridge's port (or the port is gone).
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (form && form->SerialPort &&
           form->SerialPort->WaitingData() < static_cast<int>(bytes.size()) &&
           form->SerialPort->LastError() == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    tick();
}

void BridgeTest::tick(int count) {
    // Advancing in steps of 200 ms matches the receive timer's interval on a connected port, so
    // tick(5) is 1000 ms in five steps.
    for (int i = 0; i < count; ++i) clock.advance(200);
}

std::vector<std::string> BridgeTest::temperatureLines() const {
    if (!fs::exists(dir / "Temperatur/log.txt")) return {};
    return io::readAllLines(path("Temperatur/log.txt"));
}

std::vector<std::string> BridgeTest::messages() const {
    return {form->Mem_Rcv.lines().begin(), form->Mem_Rcv.lines().end()};
}

std::vector<std::string> BridgeTest::messagesFrom(std::size_t from) const {
    const auto all = messages();
    // A start beyond the end is cut to the size, so 20 with 12 messages gives an empty list.
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
}

std::vector<std::string> BridgeTest::frames() {
    // Frames sent by the last ticks may still be on their way through the pseudo-terminal.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // portSends counts the sends that ended without a port error, so once the Arduino has as many
    // frames none is still on its way. After 5 seconds the frames that did arrive are returned.
    while (arduino.frameCount() < static_cast<std::size_t>(portSends) &&
           std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    std::vector<std::string> out;
    for (const auto& f : arduino.frames()) out.push_back(f.text);
    return out;
}

std::string BridgeTest::lastFrame() {
    const auto all = frames();
    return all.empty() ? std::string() : all.back();
}

}  // namespace qv::bridge::test
