/*
 * Cuts the bytes of a log into lines, then each line into cells. Both steps are plain scans that
 * copy what they find into strings, so the results do not depend on the buffer behind the views.
 */
#include "controller/rules/log_grid.h"

namespace qv::controller::rules {

std::vector<std::string> splitLogText(std::string_view bytes) {
    const std::size_t nul = bytes.find('\0');
    if (nul != std::string_view::npos) bytes = bytes.substr(0, nul);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') continue;
        lines.emplace_back(bytes.substr(start, i - start));
        // Takes CR LF as one break; without the skip, "a\r\nb" would yield an empty line between a
        // and b.
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) lines.emplace_back(bytes.substr(start));
    return lines;
}

std::vector<std::string> splitLogLine(std::string_view line, char delimiter) {
    constexpr std::size_t kWindow = 999;
    std::vector<std::string> cells;
    std::string_view rest = line;
    std::size_t p = rest.find(delimiter);  // npos stands for "none"
    while (true) {
        cells.emplace_back(p == std::string_view::npos ? std::string_view{} : rest.substr(0, p));
        // The window does not slide: later passes only shorten the text already cut. "a;b;c" gives
        // "a" and "b".
        rest = p == std::string_view::npos ? rest.substr(0, kWindow)
                                           : rest.substr(p + 1).substr(0, kWindow);
        p = rest.find(delimiter);
        if (p == std::string_view::npos) break;
    }
    return cells;
}

}  // namespace qv::controller::rules
