/*
 * Turns a file's stat result into one nanosecond count, so two stamps can be compared as integers.
 */
#include "bridge/file_time.h"

#include <sys/stat.h>

#include "platform/io/files.h"

namespace qv::bridge {

FileTime FileModifiedTime(const std::string& path) {
    struct stat st {};
    if (::stat(io::nativePath(path).c_str(), &st) != 0) return 0;
    return static_cast<FileTime>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
}

}  // namespace qv::bridge
