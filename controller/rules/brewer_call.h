#pragma once
// What the brewer call shows: its message, where it stands and what its buttons say.
#include <string>
#include <string_view>

namespace qv::controller::rules {

// Left edge of the call's box from the main window's left edge, by the length of the
// call text in characters: a longer text starts further left.
int brewerCallLeftOffset(std::string_view callText);

// The two fixed lines, with the call text on a line of its own between empty lines.
std::string brewerCallMessage(std::string_view callText);

// The box's two captions by the alarm mode in force: "OK" and the mode the second button
// switches to. A caption that is no alarm mode gets those of "Alarm pulsen".
struct BrewerCallCaptions {
    std::string ok;
    std::string mode;
    bool known = true;  // the caption named an alarm mode
};
BrewerCallCaptions brewerCallCaptions(const std::string& alarmMode);

}  // namespace qv::controller::rules
