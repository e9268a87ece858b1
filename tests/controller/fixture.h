#pragma once
// A controller on the test bench (a fresh copy of the install folder, virtual time, scripted
// boxes), with recording stand-ins for the hardware that cannot exist here.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "controller/quelvarn.h"
#include "platform/qt/qt_picture_loader.h"
#include "platform/testing/bench.h"
#include "platform/testing/recording_hardware.h"

namespace qv::controller::test {

class ControllerTest : public qv::testing::Bench {
protected:
    ControllerTest() : Bench(Programs::Skip, std::make_unique<qt::QtPictureLoader>()) {}
    void SetUp() override;
    void TearDown() override;

    // Creates the window, which runs the start-up.
    TForm1& start();
    // Set before start(): the controller gets the POSIX shell, which really runs the files,
    // instead of the recording one.
    bool realShell = false;

    // Lines of the setup file in memory form (UTF-8, no line ends).
    std::vector<std::string> setupLines() const;
    void writeSetup(const std::vector<std::string>& lines) const;
    void setSetupLine(int line, const std::string& text) const;
    // Keeps the line's key and gives it `value`.
    void setSetupValue(int line, const std::string& value) const;
    // Batch mode, each output file named after its setup line: /b/15 to /b/22.
    void useBatchFiles() const;

    qv::testing::RecordingParallelPort lpt;
    qv::testing::RecordingFtdi ftdi;
    qv::testing::RecordingShell shell;
    std::unique_ptr<io::Shell> posixShell;
    std::unique_ptr<TForm1> form;
};

}  // namespace qv::controller::test
