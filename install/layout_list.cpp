// Prints the install folder's layout for the build, one "NAME=list" line each, the list in
// CMake's form ("a;b"), paths relative to the install folder with "/". CMake builds and runs it
// while it configures, so the folders and the picture names are spelled in the programs'
// headers alone.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/install/install_folder.h"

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
    print("QV_PICTURES", folder.everyPicture());
    print("QV_SETUP_FILE", {folder.setupFile()});
    print("QV_SENSOR_FOLDER", {install::kSensorFolder});
    print("QV_HELP_PAGE", {folder.helpPage()});
    print("QV_SAMPLE_LOG", {folder.sampleLog()});
    return 0;
}
