/*
 * Makes a test's install copy in SetUp, drops it in TearDown and counts error boxes.
 */
#include "platform/testing/bench.h"

#include "platform/errors.h"
#include "platform/text/bounds.h"

namespace qv::testing {

std::shared_ptr<const io::Picture> NoPictures::load(const std::string& path) {
    throw EInvalidGraphic("Bilddatei nicht gefunden: " + text::shownText(path));
}

// A null loader is replaced here because app, initialised after pictures_, is built from
// *pictures_.
Bench::Bench(Programs programs, std::unique_ptr<io::PictureLoader> pictureLoader)
    : pictures_(pictureLoader ? std::move(pictureLoader) : std::make_unique<NoPictures>()),
      programs_(programs) {}

void Bench::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test DorventaTest.RunsEveryFiveSeconds gets the tag DorventaTest_RunsEveryFiveSeconds.
    install_.emplace(std::string(info->test_suite_name()) + "_" + info->name(), programs_);
    dir = install_->dir();
}

void Bench::TearDown() {
    // path(), read() and write() go through install_, so none may be called afterwards.
    install_.reset();
}

std::size_t Bench::errorBoxes() const {
    std::size_t n = 0;
    for (const auto& box : dialogs.shown())
        if (box.kind == ui::MessageKind::Error) ++n;
    return n;
}

}  // namespace qv::testing
