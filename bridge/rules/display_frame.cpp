/*
 * Builds the display text from the display file's lines, the stale flag and the mode, appending
 * one field after another in a fixed order.
 */
#include "bridge/rules/display_frame.h"

#include <cstddef>

namespace qv::bridge {
namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "°C", three bytes long,
// counts as 2.
std::size_t characters(std::string_view utf8) {
    std::size_t n = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

std::string padTo4(std::string_view text) {
    const std::size_t n = characters(text);
    return std::string(n < 4 ? 4 - n : 0, ' ') + std::string(text);
}

std::string DisplayFrame(const DisplayLines& lines, bool displayStale, std::string_view mode) {
    const std::string actual = padTo4(lines[0]);
    const std::string target = padTo4(lines[1]);
    // Takes the file's line number, counted from 1: on(3) reads lines[2], and anything but "1" is
    // off.
    const auto on = [&](std::size_t line) { return lines[line - 1] == "1"; };
    const std::string& state = lines[6];

    std::string frame = "C";
    frame += on(3) ? 'H' : 'h';
    frame += on(4) ? 'R' : 'r';
    frame += on(5) ? 'P' : 'p';
    frame += on(6) ? 'A' : 'a';
    frame += state == "aktiv" ? 'y' : state == "pausiert" ? 'z' : 'x';
    frame += displayStale ? 'T' : 't';
    frame += mode == "Display" ? 'd' : mode == "DS18B20" ? 'D' : 'N';
    frame += state == "inaktiv" ? "K--.-" : "K" + target;
    frame += mode == "Display" ? "k" + actual : "---.-";
    frame += 'c';
    return frame;
}

}  // namespace qv::bridge
