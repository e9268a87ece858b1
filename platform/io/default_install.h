#pragma once
// The folder that settings name by default as the install folder ("C:\Quelvarn\" on the
// programs' home platform), and the platform's separator that its paths are joined with, so a
// brewer sees a path of his own system (platform/install/install_folder.h builds them).
#include <string_view>

namespace qv::io {

#ifdef _WIN32
inline constexpr std::string_view kDefaultInstallFolder = "C:\\Quelvarn\\";
inline constexpr char kSeparator = '\\';
#else
inline constexpr std::string_view kDefaultInstallFolder = "/opt/Quelvarn/";
inline constexpr char kSeparator = '/';
#endif

}  // namespace qv::io
