#pragma once
// A fresh copy of the install folder that the build lays out (build/Quelvarn/), in a folder of
// its own under the temp folder, removed again when the copy goes.
//
// What a program run in build/Quelvarn may have left or changed is not taken over: the
// temperature and display files, start settings, process logs and the companions' settings
// files are left out, and the delivered files (setup, sensor scripts) come from the source tree.
// The programs themselves are copied only on request, for tests that start them as processes.
#include <filesystem>
#include <string>
#include <string_view>

namespace qv::testing {

class InstallCopy {
public:
    enum class Programs { Skip, Copy };

    // `tag` names the folder (made unique), so a failed run's folder can be told apart.
    explicit InstallCopy(std::string_view tag, Programs programs = Programs::Skip);
    ~InstallCopy();
    InstallCopy(const InstallCopy&) = delete;
    InstallCopy& operator=(const InstallCopy&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    std::string path(std::string_view relative) const;
    std::string read(std::string_view relative) const;  // raw bytes; empty when missing
    void write(std::string_view relative, std::string_view bytes) const;  // raw bytes

    // The install folder of the build, and the source of its delivered files.
    static std::filesystem::path built();
    static std::filesystem::path delivered();

private:
    std::filesystem::path dir_;
};

}  // namespace qv::testing
