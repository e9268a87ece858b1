#include "platform/text/bounds.h"

namespace qv::text {
namespace {

bool continues(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The byte length of the first `limit` characters, or npos when the text has no more than that.
std::size_t prefixOf(std::string_view utf8, std::size_t limit) {
    // Each character takes one to four bytes: short texts need no count.
    if (utf8.size() <= limit) return std::string_view::npos;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (continues(utf8[i])) continue;
        if (characters == limit) return i;
        ++characters;
    }
    return std::string_view::npos;
}

}  // namespace

std::string shownText(std::string_view utf8) {
    const std::size_t cut = prefixOf(utf8, kShownCharacters);
    if (cut == std::string_view::npos) return std::string(utf8);
    std::string shown(utf8.substr(0, cut));
    shown += kCutMark;
    return shown;
}

bool lineTooLong(std::string_view utf8Line) {
    return prefixOf(utf8Line, kReadableLineCharacters) != std::string_view::npos;
}

}  // namespace qv::text
