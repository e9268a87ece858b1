// `cmake --install` into a folder of the test's own: it lays out what the build's install folder
// holds for a brewer, the installed programs load nothing from the build tree, the installed
// controller starts and writes its idle display file, and an install over an earlier one
// keeps the setup and sensor scripts the brewer changed.
#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "platform/testing/install_copy.h"
#include "tests/e2e/process.h"
#include "tests/platform/temp_folder_test.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace qv::e2e {
namespace {

struct Command {
    int status;
    std::string output;
};

Command run(const std::string& command) {
    Command result{-1, {}};
    FILE* const pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
    result.status = ::pclose(pipe);
    return result;
}

std::string quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

bool executable(const fs::path& file) {
    return (fs::status(file).permissions() & fs::perms::owner_exec) != fs::perms::none;
}

// Every file and folder below `root`, by its relative path: the file's bytes, or "/" for a
// folder; a program or library counts by its name alone (its bytes are the linker's business).
std::map<std::string, std::string> tree(const fs::path& root) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string relative = entry.path().lexically_relative(root).string();
        const std::string bytes = entry.is_directory() ? "/" : slurp(entry.path());
        entries[relative] = bytes.starts_with(
                                "\x7f"
                                "ELF")
                                ? "ELF"
                                : bytes;
    }
    return entries;
}

class Install : public qv::test::TempFolderTest {
protected:
    // Installs the build into `prefix` (none: the one it was configured with), below DESTDIR
    // `destdir` when one is given.
    void install(const fs::path& prefix, const fs::path& destdir = {}) const {
        const std::string env = destdir.empty() ? "" : "DESTDIR=" + quoted(destdir) + " ";
        const std::string into = prefix.empty() ? "" : " --prefix " + quoted(prefix);
        const Command installed =
            run(env + quoted(QV_CMAKE) + " --install " + quoted(QV_BUILD_DIR) + into);
        ASSERT_EQ(installed.status, 0) << installed.output;
    }
};

TEST_F(Install, LaysOutTheInstallFolderWhoseControllerStartsIdle) {
    const fs::path prefix = dir_ / "Quelvarn";
    install(prefix);
    if (HasFatalFailure()) return;

    // What the build's install folder holds for a brewer, with the delivered setup and scripts;
    // recipes a brewer saved there are his own.
    const qv::testing::InstallCopy built("install_reference",
                                         qv::testing::InstallCopy::Programs::Copy);
    auto expected = tree(built.dir());
    std::erase_if(expected, [](const auto& entry) { return entry.first.starts_with("Rezepte/"); });
    const auto installed = tree(prefix);
    for (const auto& [name, bytes] : expected) {
        const auto found = installed.find(name);
        if (found == installed.end())
            ADD_FAILURE() << name << " is not installed";
        else
            EXPECT_TRUE(found->second == bytes) << name << " differs from the build's";
    }
    for (const auto& [name, bytes] : installed)
        EXPECT_TRUE(expected.contains(name)) << name << " is installed but not built";
    for (const char* program : {"Quelvarn", "Tavrolink", "Dorventa2", "Digitemp/Digitemp.bat",
                                "Digitemp/Digitemp_variabel.bat"})
        EXPECT_TRUE(executable(prefix / program)) << program;

    // The loader finds every library of the programs and the module, none in the build tree.
    for (const char* binary : {"Quelvarn", "Tavrolink", "Dorventa2", "libqv_chart_print.so"}) {
        const Command ldd = run("ldd " + quoted(prefix / binary));
        EXPECT_EQ(ldd.status, 0) << binary << "\n" << ldd.output;
        EXPECT_EQ(ldd.output.find("not found"), std::string::npos) << binary << "\n" << ldd.output;
        EXPECT_EQ(ldd.output.find(QV_BUILD_DIR), std::string::npos) << binary << "\n" << ldd.output;
    }

    // Started from elsewhere, the installed controller works in its own folder.
    Process quelvarn(prefix / "Quelvarn", {"QT_QPA_PLATFORM=offscreen"}, {}, dir_);
    ASSERT_TRUE(quelvarn.started());
    const fs::path display = prefix / "Display" / "display.txt";
    const std::string idle = "21.0\r\n78.0\r\n0\r\n0\r\n0\r\n0\r\ninaktiv\r\n";
    EXPECT_TRUE(waitFor(5s, [&] { return slurp(display) == idle; })) << slurp(display);
    EXPECT_EQ(slurp(prefix / "Temperatur" / "log.txt"), "01-01-2000 00:00:00;21.0\r\n");
    quelvarn.signal(SIGTERM);
    EXPECT_EQ(quelvarn.exitCode(5s), 0);
}

TEST_F(Install, AnInstallOverAnEarlierOneKeepsWhatTheBrewerChanged) {
    const fs::path destdir = dir_ / "stage";
    const fs::path root = destdir / fs::path(QV_INSTALL_PREFIX).relative_path();
    install({}, destdir);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(fs::exists(root / "Quelvarn"));

    const fs::path setup = root / "Setup" / "setup.txt";
    const fs::path script = root / "Digitemp" / "Digitemp_variabel.bat";
    const fs::path help = root / "Help" / "Help.html";
    const std::string ownSetup = slurp(setup) + "changed by the settings tab\r\n";
    const std::string ownScript = slurp(script) + "# the brewer's adapter\n";
    put(setup.string(), ownSetup);
    put(script.string(), ownScript);
    put(help.string(), "stale");
    fs::remove(root / "Quelvarn");
    fs::remove(root / "Graphics" / "Thermo21.jpg");

    install({}, destdir);
    if (HasFatalFailure()) return;
    EXPECT_EQ(slurp(setup), ownSetup);
    EXPECT_EQ(slurp(script), ownScript);
    EXPECT_TRUE(executable(script));
    // Everything that is the system's own is laid down anew.
    EXPECT_TRUE(slurp(help) == slurp(qv::testing::InstallCopy::delivered() / "help" / "Help.html"));
    EXPECT_TRUE(executable(root / "Quelvarn"));
    EXPECT_TRUE(fs::exists(root / "Graphics" / "Thermo21.jpg"));
    // A fresh install lays down the delivered setup.
    fs::remove(setup);
    install({}, destdir);
    if (HasFatalFailure()) return;
    EXPECT_EQ(slurp(setup), slurp(qv::testing::InstallCopy::delivered() / "setup" / "setup.txt"));
}

}  // namespace
}  // namespace qv::e2e
