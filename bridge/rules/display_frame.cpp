/*
 * Builds the one-line frame by appending one letter per state in a fixed order, then the target,
 * the actual temperature and the closing letter. Texts are padded by characters rather than bytes,
 * so multi-byte UTF-8 does not shorten the padding.
 */
#include "bridge/rules/display_frame.h"

#include <cstddef>

namespace qv::bridge {
namespace {

// Skips UTF-8 continuation bytes (10xxxxxx): "°" is two bytes but counts once.
std::size_t characters(std::string_view utf8) {
    std::size_t n = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

// "9.5" becomes " 9.5"; the n < 4 test keeps the unsigned subtraction from wrapping for "100.0".
std::string padTo4(std::string_view text) {
    const std::size_t n = characters(text);
    return std::string(n < 4 ? 4 - n : 0, ' ') + std::string(text);
}

std::string DisplayFrame(const exchange::DisplayState& display, bool displayStale,
                         std::string_view mode) {
    const std::string actual = padTo4(display.actual);
    const std::string target = padTo4(display.target);

    std::string frame = "C";
    frame += display.heater ? 'H' : 'h';
    frame += display.stirrer ? 'R' : 'r';
    frame += display.pump ? 'P' : 'p';
    frame += display.alarm ? 'A' : 'a';
    // Running wins when both flags are set.
    frame += display.running ? 'y' : display.paused ? 'z' : 'x';
    frame += displayStale ? 'T' : 't';
    frame += mode == "Display" ? 'd' : mode == "DS18B20" ? 'D' : 'N';
    frame += display.idle ? "K--.-" : "K" + target;
    // Both forms are five characters for a padded actual, as in "k65.5" and "---.-".
    frame += mode == "Display" ? "k" + actual : "---.-";
    frame += 'c';
    return frame;
}

}  // namespace qv::bridge
