#pragma once
// A controller in a fresh copy of the install folder, on virtual time, with scripted boxes
// and recording stand-ins for the hardware that cannot exist here.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "controller/quelvarn.h"
#include "platform/qt/qt_picture_loader.h"
#include "platform/testing/recording_hardware.h"
#include "platform/testing/scripted_dialogs.h"
#include "platform/testing/virtual_scheduler.h"

namespace qv::controller::test {

class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the window, which runs the start-up.
    TForm1& start();
    // Set before start(): the controller gets the POSIX shell, which really runs the files,
    // instead of the recording one.
    bool realShell = false;

    std::filesystem::path dir;  // the install folder
    std::string path(const std::string& relative) const { return (dir / relative).string(); }
    std::string read(const std::string& relative) const;  // raw bytes
    void write(const std::string& relative, const std::string& bytes) const;
    // Lines of the setup file in memory form (UTF-8, no line ends).
    std::vector<std::string> setupLines() const;
    void writeSetup(const std::vector<std::string>& lines) const;
    void setSetupLine(int line, const std::string& text) const;
    std::vector<std::string> boxTexts() const { return dialogs.texts(); }
    std::size_t errorBoxes() const;

    qv::testing::VirtualScheduler clock;
    qv::testing::ScriptedDialogs dialogs;
    qt::QtPictureLoader pictures;
    ui::Application app{clock, dialogs, pictures};
    qv::testing::RecordingParallelPort lpt;
    qv::testing::RecordingFtdi ftdi;
    qv::testing::RecordingShell shell;
    std::unique_ptr<io::Shell> posixShell;
    std::unique_ptr<TForm1> form;
};

}  // namespace qv::controller::test
