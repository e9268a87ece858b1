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

std::shared_ptr<const io::Picture> NoPictures::load(const std::string& path) {
    throw EInvalidGraphic("no pictures here: " + path);
}

void BridgeTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() / ("qv_bridge_" + std::to_string(::getpid()) + "_" +
                                       info->test_suite_name() + "_" + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "Temperatur");
    fs::create_directories(dir / "Display");
    app.setTitle(kApplicationTitle);
}

void BridgeTest::TearDown() {
    form.reset();
    fs::remove_all(dir);
}

TMainForm& BridgeTest::start() {
    form = std::make_unique<TMainForm>(app, dir.string(), [this] {
        return std::make_unique<CountingSerial>(io::makePosixSerial(), portReads);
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
    fs::last_write_time(dir / "Display/display.txt",
                        fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
}

void BridgeTest::arduinoSends(const std::string& bytes) {
    arduino.send(bytes);
    // The pseudo-terminal hands the bytes on at once, but not within the same instant.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    tick();
}

void BridgeTest::tick(int count) {
    for (int i = 0; i < count; ++i) clock.advance(200);
}

std::string BridgeTest::read(const std::string& relative) const {
    std::ifstream in(dir / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void BridgeTest::write(const std::string& relative, const std::string& bytes) const {
    std::ofstream(dir / relative, std::ios::binary) << bytes;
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
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
}

std::vector<std::string> BridgeTest::frames() {
    // A frame sent by the last tick is on its way through the pseudo-terminal.
    arduino.waitForFrame(
        arduino.frameCount(), [](const std::string&) { return true; },
        std::chrono::milliseconds(5));
    std::vector<std::string> out;
    for (const auto& f : arduino.frames()) out.push_back(f.text);
    return out;
}

std::string BridgeTest::lastFrame() {
    const auto all = frames();
    return all.empty() ? std::string() : all.back();
}

std::size_t BridgeTest::errorBoxes() const {
    std::size_t n = 0;
    for (const auto& box : dialogs.shown())
        if (box.kind == ui::MessageKind::Error) ++n;
    return n;
}

}  // namespace qv::bridge::test
