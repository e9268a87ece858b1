/*
 * Builds a private install folder for a test and deletes it with the object. The constructor
 * copies the built folder, removes what earlier runs left there, then lays the delivered files
 * over it. That order matters, since the delivered files must win over built ones of the same
 * name.
 */
#include "platform/testing/install_copy.h"

#include <sys/stat.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace qv::testing {

namespace {

// Files that running a program in the install folder creates.
constexpr std::array kLeftByRuns{"Temperatur/log.txt", "Display/display.txt", "Setup/settings.txt",
                                 "log/temp.log",       "Dorventa.txt",        "settings_usb.txt"};

// Folders usually carry the execute bit too, hence the test for a regular file.
bool isProgram(const fs::directory_entry& entry) {
    return entry.is_regular_file() &&
           (entry.status().permissions() & fs::perms::owner_exec) != fs::perms::none;
}

// Characters other than letters and digits become underscores, so a tag such as "A/b" cannot add a
// path level: the folder is named qv_A_b_ plus six characters that mkdtemp picks.
fs::path uniqueFolder(std::string_view tag) {
    std::string name;
    for (const char c : tag) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    std::string pattern = (fs::temp_directory_path() / ("qv_" + name + "_XXXXXX")).string();
    // mkdtemp writes the final name into its argument, so it needs a writable buffer ending in a
    // null.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) throw std::runtime_error("cannot make a folder for " + pattern);
    return fs::path(buffer.data());
}

}  // namespace

InstallCopy::InstallCopy(std::string_view tag, Programs programs) : dir_(uniqueFolder(tag)) {
    for (const auto& entry : fs::directory_iterator(built())) {
        // Only the top level is checked; executables inside subfolders are copied along with their
        // folder even under Skip.
        if (isProgram(entry) && programs == Programs::Skip) continue;
        fs::copy(entry.path(), dir_ / entry.path().filename(),
                 fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    }
    // fs::remove just returns false for a missing file, so a folder where nothing has run yet
    // passes too.
    for (const char* left : kLeftByRuns) fs::remove(dir_ / left);
    // The check is needed because directory_iterator throws when the folder does not exist.
    if (fs::exists(dir_ / "log"))
        for (const auto& entry : fs::directory_iterator(dir_ / "log"))
            if (entry.path().filename().string().starts_with("log_")) fs::remove(entry.path());

    const std::array<std::pair<const char*, const char*>, 2> deliveredFolders{
        {{"setup", "Setup"}, {"digitemp", "Digitemp"}}};
    for (const auto& [from, to] : deliveredFolders) {
        if (!fs::exists(delivered() / from)) continue;
        fs::create_directories(dir_ / to);
        for (const auto& entry : fs::directory_iterator(delivered() / from))
            if (entry.is_regular_file())
                fs::copy_file(entry.path(), dir_ / to / entry.path().filename(),
                              fs::copy_options::overwrite_existing);
    }
}

InstallCopy::~InstallCopy() {
    // The overload with an error code reports a failed removal without throwing, which in a
    // destructor would end the test program.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

std::string InstallCopy::path(std::string_view relative) const {
    return (dir_ / relative).string();
}

std::string InstallCopy::read(std::string_view relative) const {
    std::ifstream in(dir_ / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole file. The stream creates the file but no folders, so the parent folder must
// already exist.
void InstallCopy::write(std::string_view relative, std::string_view bytes) const {
    std::ofstream out(dir_ / relative, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

fs::path InstallCopy::built() {
    return QV_BUILT_INSTALL_DIR;
}
fs::path InstallCopy::delivered() {
    return QV_DELIVERED_INSTALL_DIR;
}

}  // namespace qv::testing
