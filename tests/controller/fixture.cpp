/*
 * Starts a TForm1 on the bench's folder with the fixture's hardware, and edits the setup file that
 * its start-up reads. The setup methods build on each other, from useBatchFiles down to
 * writeSetup, and each changed line reads and writes the whole file. Changes meant for the
 * start-up have to come before start().
 */
#include "tests/controller/fixture.h"

#include "controller/files/setup_file.h"
#include "platform/io/block_serial.h"
#include "platform/io/codepage.h"
#include "platform/io/files.h"
#include "platform/io/shell.h"

namespace qv::controller::test {

void ControllerTest::SetUp() {
    Bench::SetUp();
    app.setTitle("Quelvarn");
}

void ControllerTest::TearDown() {
    // The window goes first, while the bench it was built on is still up.
    form.reset();
    Bench::TearDown();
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
    // Lines count from 1. A line the file does not have makes at() throw before anything is
    // written.
    lines.at(static_cast<std::size_t>(line - 1)) = text;
    writeSetup(lines);
}

void ControllerTest::setSetupValue(int line, const std::string& value) const {
    setSetupLine(line, std::string(setup::key(line)) + value);
}

void ControllerTest::useBatchFiles() const {
    setSetupValue(2, "BATCH");
    for (int line = 15; line <= 22; ++line) setSetupValue(line, "/b/" + std::to_string(line));
}

}  // namespace qv::controller::test
