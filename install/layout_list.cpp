// Prints the install folder's layout for the build, one "NAME=list" line each, the list in
// CMake's form ("a;b"), paths relative to the install folder with "/". CMake builds and runs it
// while it configures, so the folders and the picture names are spelled in the programs'
// headers alone.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/install/install_folder.h"
#include "platform/install/picture_names.h"

namespace {

void print(const char* name, const std::vector<std::string>& list) {
    std::string line = std::string(name) + "=";
    for (std::size_t i = 0; i < list.size(); ++i) line += (i ? ";" : "") + list[i];
    std::printf("%s\n", line.c_str());
}

}  // namespace

int main() {
    using namespace qv;
    const install::InstallFolder folder("", '/');
    print("QV_DATA_DIRS", {install::kFolders.begin(), install::kFolders.end()});
    std::vector<std::string> pictures;
    for (int n = pictures::kThermometerMin; n <= pictures::kThermometerMax; ++n)
        pictures.push_back(folder.graphic(pictures::thermometer(n)));
    for (const char* name : pictures::kStatePictures) pictures.push_back(folder.graphic(name));
    for (const char* name : pictures::glyphs::kAll) pictures.push_back(folder.buttonGlyph(name));
    print("QV_PICTURES", pictures);
    print("QV_SETUP_FILE", {folder.setupFile()});
    print("QV_SENSOR_FOLDER", {install::kSensorFolder});
    print("QV_HELP_PAGE", {folder.helpPage()});
    print("QV_SAMPLE_LOG", {folder.sampleLog()});
    return 0;
}
