#pragma once
// The folder that settings name by default as the install folder ("C:\Quelvarn\" on the
// programs' home platform). Paths below it are written with "\" and given the platform's
// separator here, so a brewer sees a path of his own system.
#include <string>
#include <string_view>

namespace qv::io {

#ifdef _WIN32
inline constexpr std::string_view kDefaultInstallFolder = "C:\\Quelvarn\\";
inline constexpr char kSeparator = '\\';
#else
inline constexpr std::string_view kDefaultInstallFolder = "/opt/Quelvarn/";
inline constexpr char kSeparator = '/';
#endif

inline std::string defaultInstallPath(std::string_view relative) {
    std::string path(kDefaultInstallFolder);
    for (const char c : relative) path += c == '\\' ? kSeparator : c;
    return path;
}

}  // namespace qv::io
