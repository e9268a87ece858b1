#pragma once
// The test bench for the programs' forms and processes. A fixture derives from Bench and gets,
// fresh for every test:
//   - `clock`: virtual time (advance() fires the due timers),
//   - `dialogs`: scripted boxes that record what was shown and may let time pass while up,
//   - `app`: the program's application object on those two and a picture loader,
//   - `dir`: a copy of the install folder build/Quelvarn/ (see install_copy.h), with
//     path()/read()/write() relative to it.
// Forms are created by the derived fixture, on `app`; a derived TearDown drops them before
// calling Bench::TearDown, which removes the folder. Tests that start a program as a process
// construct Bench with Programs::Copy and run it from `dir` (platform/testing/process.h).
//
//   class DorventaTest : public qv::testing::Bench {};
//   TEST_F(DorventaTest, RunsEveryFiveSeconds) {
//       TForm1 form(app, ...);
//       clock.advance(5000);
//       ...
//   }
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/picture.h"
#include "platform/testing/install_copy.h"
#include "platform/testing/scripted_dialogs.h"
#include "platform/testing/virtual_scheduler.h"
#include "platform/ui/application.h"

namespace qv::testing {

// For programs that show no pictures: every load fails as a missing file does.
class NoPictures : public io::PictureLoader {
public:
    std::shared_ptr<const io::Picture> load(const std::string& path) override;
};

class Bench : public ::testing::Test {
protected:
    using Programs = InstallCopy::Programs;
    explicit Bench(Programs programs = Programs::Skip,
                   std::unique_ptr<io::PictureLoader> pictureLoader = nullptr);

    void SetUp() override;
    void TearDown() override;

    std::string path(std::string_view relative) const { return install_->path(relative); }
    std::string read(std::string_view relative) const { return install_->read(relative); }
    void write(std::string_view relative, std::string_view bytes) const {
        install_->write(relative, bytes);
    }
    std::vector<std::string> boxTexts() const { return dialogs.texts(); }
    std::size_t errorBoxes() const;

    VirtualScheduler clock;
    ScriptedDialogs dialogs;

private:
    std::unique_ptr<io::PictureLoader> pictures_;
    Programs programs_;
    std::optional<InstallCopy> install_;

protected:
    ui::Application app{clock, dialogs, *pictures_};
    std::filesystem::path dir;  // the install folder copy, set in SetUp
};

}  // namespace qv::testing
