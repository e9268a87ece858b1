// The install folder's paths as the programs form them, and the folder the build lays out: it
// holds every folder, picture and file that the programs name, each picture decodable.
#include "platform/install/install_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/install/picture_names.h"
#include "platform/qt/qt_picture_loader.h"
#include "platform/testing/install_copy.h"

namespace qv::install {
namespace {

namespace fs = std::filesystem;

// Checks the joining as pure text: no folder or file needs to exist. Each row gives a root, a call
// that forms one path from it, and the exact string expected, so a change of separator or folder
// name shows up here.
TEST(InstallFolder, JoinsItsNamesToTheFolderAsItStands) {
    struct Case {
        std::string root;
        // Holds either a pointer to a member function, for paths that need no argument, or a
        // lambda that supplies the file, picture or program name.
        std::function<std::string(const InstallFolder&)> path;
        std::string expected;
    };
    const Case cases[] = {
        {"C:\\Quelvarn\\", &InstallFolder::setupFile, "C:\\Quelvarn\\Setup\\setup.txt"},
        {"C:\\Quelvarn\\", &InstallFolder::startSettingsFile, "C:\\Quelvarn\\Setup\\settings.txt"},
        {"C:\\Quelvarn\\", [](const InstallFolder& f) { return f.temperatureFile("t 1.txt"); },
         "C:\\Quelvarn\\Temperatur\\t 1.txt"},
        {"C:\\Quelvarn\\", &InstallFolder::temperatureFolder, "C:\\Quelvarn\\Temperatur\\"},
        {"C:\\Quelvarn\\", &InstallFolder::displayFile, "C:\\Quelvarn\\Display\\display.txt"},
        {"C:\\Quelvarn\\", &InstallFolder::recipeFolder, "C:\\Quelvarn\\Rezepte"},
        {"C:\\Quelvarn\\", &InstallFolder::logFolder, "C:\\Quelvarn\\log"},
        {"C:\\Quelvarn\\", [](const InstallFolder& f) { return f.logFile("log_1.log"); },
         "C:\\Quelvarn\\log\\log_1.log"},
        {"C:\\Quelvarn\\", &InstallFolder::logCopy, "C:\\Quelvarn\\log\\temp.log"},
        {"C:\\Quelvarn\\", &InstallFolder::sampleLog, "C:\\Quelvarn\\log\\Test-Log.log"},
        {"C:\\Quelvarn\\", &InstallFolder::helpPage, "C:\\Quelvarn\\Help\\Help.html"},
        {"C:\\Quelvarn\\", [](const InstallFolder& f) { return f.graphic(pictures::kHeaterOff); },
         "C:\\Quelvarn\\Graphics\\Feuer-aus.bmp"},
        {"C:\\Quelvarn\\",
         [](const InstallFolder& f) { return f.buttonGlyph(pictures::glyphs::kStart); },
         "C:\\Quelvarn\\Graphics\\Buttons\\Start.bmp"},
        {"C:\\Quelvarn\\", [](const InstallFolder& f) { return f.sensorProgram(kDigitemp); },
         "C:\\Quelvarn\\Digitemp\\Digitemp.bat"},
        {"C:\\Quelvarn\\", &InstallFolder::sensorFolder, "C:\\Quelvarn\\Digitemp\\"},
        // A folder named without its closing "\", or none at all, is joined all the same.
        {"D:\\Maische", &InstallFolder::setupFile, "D:\\MaischeSetup\\setup.txt"},
        {"", &InstallFolder::displayFile, "Display\\display.txt"},
        {"/opt/Quelvarn\\", &InstallFolder::recipeFolder, "/opt/Quelvarn\\Rezepte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The folder is built from the root alone, so names are joined with "\" even where the
        // root itself contains "/", as in the last row.
        EXPECT_EQ(c.path(InstallFolder(c.root)), c.expected);
    }
}

// The standard folder joins with "/" throughout, unlike a folder built from a root alone.
TEST(InstallFolder, TheDefaultFolderSpeaksThePlatformsPaths) {
    const InstallFolder standard = InstallFolder::standard();
    EXPECT_EQ(standard.root(), "/opt/Quelvarn/");
    EXPECT_EQ(standard.temperatureFile(kDefaultTemperatureFile),
              "/opt/Quelvarn/Temperatur/log.txt");
    EXPECT_EQ(standard.temperatureFolder(), "/opt/Quelvarn/Temperatur/");
    EXPECT_EQ(standard.displayFile(), "/opt/Quelvarn/Display/display.txt");
}

TEST(InstallFolder, TheBuildLaysOutEveryPathTheProgramsName) {
    // The closing "/" must be added here because the root is joined as it stands: without it,
    // "x/built" and "Setup" would give "x/builtSetup". The second argument makes the names below
    // the root join with "/" too, so the file system can find them.
    const InstallFolder built(qv::testing::InstallCopy::built().string() + "/", '/');
    for (const char* folder : kFolders)
        EXPECT_TRUE(fs::is_directory(built.root() + folder)) << folder;
    for (const std::string& file :
         {built.setupFile(), built.sampleLog(), built.helpPage(), built.sensorProgram(kDigitemp),
          built.sensorProgram(kDigitempVariable), built.sensorProgram(kExternalSensor)})
        EXPECT_TRUE(fs::is_regular_file(file)) << file;

    const std::vector<std::string> pictures = built.everyPicture();
    // The fixed part of the sum has to change whenever a picture outside the two lists is added or
    // removed.
    EXPECT_EQ(pictures.size(),
              101 + pictures::kStatePictures.size() + pictures::glyphs::kAll.size());
    qt::QtPictureLoader loader;
    for (const std::string& picture : pictures) {
        SCOPED_TRACE(picture);
        // Catching inside the loop reports an undecodable picture as a failure and goes on, so one
        // run names every such picture.
        try {
            EXPECT_FALSE(loader.load(picture)->empty());
        } catch (const EInvalidGraphic& e) {
            ADD_FAILURE() << e.what();
        }
    }
    // Nothing drawn that no program names.
    std::size_t drawn = 0;
    // The walk is recursive because the button glyphs lie in a subfolder of the graphics folder.
    for (const auto& entry : fs::recursive_directory_iterator(built.root() + kGraphicsFolder))
        drawn += entry.is_regular_file() ? 1 : 0;
    // Equal counts rule out extra files only together with the loop above, which loads each named
    // picture, and as long as no path is listed twice.
    EXPECT_EQ(drawn, pictures.size());
}

}  // namespace
}  // namespace qv::install
