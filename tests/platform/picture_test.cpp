/*
 * Saves a small green picture and loads it, then spoils and deletes the file to see that the
 * loader notices.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/errors.h"
#include "platform/qt/qt_picture_loader.h"

namespace fs = std::filesystem;

TEST(Pictures, LoadsUntilTheFileGoesOrBreaks) {
    const fs::path dir = fs::temp_directory_path() / ("qv_pic_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string file = (dir / "Feuer-ein.bmp").string();
    QImage green(8, 4, QImage::Format_RGB32);
    green.fill(QColor(0, 200, 0));
    ASSERT_TRUE(green.save(QString::fromStdString(file), "BMP"));

    qv::qt::QtPictureLoader loader;
    const auto first = loader.load(file);
    EXPECT_EQ(first->width, 8);
    EXPECT_EQ(first->height, 4);
    // Alpha FF, then red 00, green C8 (200) and blue 00.
    EXPECT_EQ(first->argb[0], 0xFF00C800u);
    EXPECT_EQ(loader.load(file), first);  // unchanged: not decoded again
    // The backslash form must lead to the same loaded picture, not a second decoding.
    EXPECT_EQ(loader.load(dir.string() + "\\Feuer-ein.bmp"), first);

    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the load.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "no picture";
    EXPECT_THROW(loader.load(file), qv::EInvalidGraphic);
    fs::remove(file);
    EXPECT_THROW(loader.load(file), qv::EInvalidGraphic);
    fs::remove_all(dir);
}
