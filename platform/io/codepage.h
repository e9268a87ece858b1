#pragma once
// Files on disk are Windows code page 1252; the programs hold UTF-8 in memory.
#include <string>
#include <string_view>

namespace qv::io {

std::string cp1252ToUtf8(std::string_view bytes);
// Characters that code page 1252 cannot hold become "?".
std::string utf8ToCp1252(std::string_view utf8);

}  // namespace qv::io
