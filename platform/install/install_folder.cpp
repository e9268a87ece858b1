/*
 * Builds the paths of the install folder's files and folders as plain text, without touching the
 * disk. Every path comes from join, which puts the folder and file names behind the root with the
 * separator given to the constructor. The same layout thus serves the running programs and, with
 * an empty root and "/", the list printed for the build.
 */
#include "platform/install/install_folder.h"

#include <utility>

#include "platform/install/picture_names.h"
#include "platform/io/default_install.h"

namespace qv::install {
namespace {

// Bare file names; the methods below add the folder.
constexpr const char* kSetupFile = "setup.txt";
constexpr const char* kStartSettingsFile = "settings.txt";
constexpr const char* kDisplayFile = "display.txt";
constexpr const char* kLogCopy = "temp.log";
constexpr const char* kSampleLog = "Test-Log.log";
constexpr const char* kHelpPage = "Help.html";

}  // namespace

InstallFolder::InstallFolder(std::string root, char separator)
    : root_(std::move(root)), separator_(separator) {}

// The default folder has to end in a separator, because join adds none behind the root.
InstallFolder InstallFolder::standard() {
    return InstallFolder(std::string(io::kDefaultInstallFolder), io::kSeparator);
}

// Separators go between the parts, not after the root. With "/" the parts "a" and "b" give "a/b"
// for an empty root and "x/a/b" for the root "x/", but "xa/b" for "x".
std::string InstallFolder::join(std::initializer_list<std::string_view> parts) const {
    std::string path = root_;
    bool first = true;
    for (const std::string_view part : parts) {
        if (!first) path += separator_;
        path += part;
        first = false;
    }
    return path;
}

std::string InstallFolder::setupFile() const {
    return join({kSetupFolder, kSetupFile});
}
std::string InstallFolder::startSettingsFile() const {
    return join({kSetupFolder, kStartSettingsFile});
}
std::string InstallFolder::temperatureFile(std::string_view name) const {
    return join({kTemperatureFolder, name});
}
std::string InstallFolder::temperatureFolder() const {
    // The empty last part leaves a separator at the end, so a file name can be appended directly.
    // recipeFolder and logFolder return their path without one.
    return join({kTemperatureFolder, ""});
}
std::string InstallFolder::displayFile() const {
    return join({kDisplayFolder, kDisplayFile});
}
std::string InstallFolder::recipeFolder() const {
    return join({kRecipeFolder});
}
std::string InstallFolder::logFolder() const {
    return join({kLogFolder});
}
std::string InstallFolder::logFile(std::string_view name) const {
    return join({kLogFolder, name});
}
std::string InstallFolder::logCopy() const {
    return logFile(kLogCopy);
}
std::string InstallFolder::sampleLog() const {
    return logFile(kSampleLog);
}
std::string InstallFolder::helpPage() const {
    return join({kHelpFolder, kHelpPage});
}
std::string InstallFolder::graphic(std::string_view name) const {
    return join({kGraphicsFolder, name});
}
std::string InstallFolder::buttonGlyph(std::string_view name) const {
    return join({kGraphicsFolder, kButtonFolder, name});
}
// Lists the thermometers first, with both limits included, then the state pictures, then the
// button glyphs from their subfolder. The build's QV_PICTURES line is this list, so a new picture
// has to be in one of these name tables to appear there.
std::vector<std::string> InstallFolder::everyPicture() const {
    std::vector<std::string> all;
    for (int n = pictures::kThermometerMin; n <= pictures::kThermometerMax; ++n)
        all.push_back(graphic(pictures::thermometer(n)));
    for (const char* name : pictures::kStatePictures) all.push_back(graphic(name));
    for (const char* name : pictures::glyphs::kAll) all.push_back(buttonGlyph(name));
    return all;
}
std::string InstallFolder::sensorProgram(std::string_view name) const {
    return join({kSensorFolder, name});
}
std::string InstallFolder::sensorFolder() const {
    // The empty name gives the folder with a separator at its end, as in temperatureFolder.
    return sensorProgram("");
}

}  // namespace qv::install
