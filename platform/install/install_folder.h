#pragma once
// The install folder: every folder and file that the programs, the picture generator and the
// build name in it, spelled here once. The build lays the folder out from the same names
// (install/layout_list.cpp).
//
// A path is the folder's text with the names appended as they stand, joined by the folder's
// separator: the controller's folder is `InstallDir` as the setup left it, "\" and all, so a
// folder named without its closing "\" gives "D:\MaischeSetup\setup.txt" as it always did.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace qv::install {

// The folders below the install folder, in the order the build makes them.
inline constexpr const char* kTemperatureFolder = "Temperatur";
inline constexpr const char* kDisplayFolder = "Display";
inline constexpr const char* kSetupFolder = "Setup";
inline constexpr const char* kRecipeFolder = "Rezepte";
inline constexpr const char* kLogFolder = "log";
inline constexpr const char* kGraphicsFolder = "Graphics";
inline constexpr const char* kSensorFolder = "Digitemp";
inline constexpr const char* kHelpFolder = "Help";
inline constexpr std::array kFolders{kTemperatureFolder, kDisplayFolder, kSetupFolder,
                                     kRecipeFolder,      kLogFolder,     kGraphicsFolder,
                                     kSensorFolder,      kHelpFolder};
// The button glyphs' folder inside Graphics.
inline constexpr const char* kButtonFolder = "Buttons";

// The temperature text file's name until the setup names another.
inline constexpr const char* kDefaultTemperatureFile = "log.txt";

// The sensor programs of the Digitemp folder.
inline constexpr const char* kDigitemp = "Digitemp.bat";
inline constexpr const char* kDigitempVariable = "Digitemp_variabel.bat";
inline constexpr const char* kExternalSensor = "Externe_Sensorsoftware.bat";

class InstallFolder {
public:
    explicit InstallFolder(std::string root, char separator = '\\');
    // The default install folder of this platform, with its own separator, as the companions'
    // settings name it until the brewer types another path.
    static InstallFolder standard();

    const std::string& root() const { return root_; }

    // Setup: the setup file and the start settings.
    std::string setupFile() const;
    std::string startSettingsFile() const;
    // The temperature text file of the given name, and its folder with the closing separator.
    std::string temperatureFile(std::string_view name) const;
    std::string temperatureFolder() const;
    std::string displayFile() const;
    // The folders the file dialogs open, without a closing separator.
    std::string recipeFolder() const;
    std::string logFolder() const;
    // A process log of the given name, the running log's copy for the log view, the sample log.
    std::string logFile(std::string_view name) const;
    std::string logCopy() const;
    std::string sampleLog() const;
    std::string helpPage() const;
    // A picture of Graphics (names in platform/install/picture_names.h), a glyph of its Buttons.
    std::string graphic(std::string_view name) const;
    std::string buttonGlyph(std::string_view name) const;
    // Every picture of picture_names.h: the thermometer, the other pictures, the glyphs.
    std::vector<std::string> everyPicture() const;
    // A sensor program, and its folder with the closing separator (the folder it runs in).
    std::string sensorProgram(std::string_view name) const;
    std::string sensorFolder() const;

private:
    // The root, then each part, a separator between two parts.
    std::string join(std::initializer_list<std::string_view> parts) const;

    std::string root_;
    char separator_;
};

}  // namespace qv::install
