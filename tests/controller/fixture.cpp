#include "tests/controller/fixture.h"

#include <unistd.h>

#include <fstream>

#include "platform/io/block_serial.h"
#include "platform/io/codepage.h"
#include "platform/io/files.h"
#include "platform/io/shell.h"

namespace fs = std::filesystem;

namespace qv::controller::test {

void ControllerTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() / ("qv_ctl_" + std::to_string(::getpid()) + "_" +
                                       info->test_suite_name() + "_" + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* sub : {"Temperatur", "Display", "Setup", "Rezepte", "log", "Digitemp", "Help"})
        fs::create_directories(dir / sub);
    fs::copy(fs::path(QV_TEST_INSTALL_DIR) / "Graphics", dir / "Graphics",
             fs::copy_options::recursive);
    fs::copy_file(QV_TEST_DEFAULT_SETUP, dir / "Setup" / "setup.txt");
    app.setTitle("Quelvarn");
}

void ControllerTest::TearDown() {
    form.reset();
    fs::remove_all(dir);
}

TForm1& ControllerTest::start() {
    if (realShell && !posixShell) posixShell = io::makePosixShell();
    io::Shell& chosenShell = realShell ? *posixShell : static_cast<io::Shell&>(shell);
    form = std::make_unique<TForm1>(
        app, (dir / "Quelvarn").string(),
        Hardware{lpt, ftdi, chosenShell, [] { return io::makePosixSerial(); }});
    form->setVisible(true);
    return *form;
}

std::string ControllerTest::read(const std::string& relative) const {
    std::ifstream in(dir / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void ControllerTest::write(const std::string& relative, const std::string& bytes) const {
    std::ofstream(dir / relative, std::ios::binary) << bytes;
}

std::vector<std::string> ControllerTest::setupLines() const {
    return io::readAllLines(path("Setup/setup.txt"));
}

void ControllerTest::writeSetup(const std::vector<std::string>& lines) const {
    std::string bytes;
    for (const auto& l : lines) bytes += io::utf8ToCp1252(l) + "\r\n";
    write("Setup/setup.txt", bytes);
}

void ControllerTest::setSetupLine(int line, const std::string& text) const {
    auto lines = setupLines();
    lines.at(static_cast<std::size_t>(line - 1)) = text;
    writeSetup(lines);
}

std::size_t ControllerTest::errorBoxes() const {
    std::size_t n = 0;
    for (const auto& b : dialogs.shown())
        if (b.kind == ui::MessageKind::Error) ++n;
    return n;
}

}  // namespace qv::controller::test
