#pragma once
// The short text the Arduino's display shows: outputs, process state, whether the controller
// is alive, the mode, the target and (in the display-only mode) the actual temperature.
//   C H|h R|r P|p A|a y|z|x T|t d|D|N K<target>|K--.- k<actual>|---.- c
#include <string>
#include <string_view>

#include "platform/exchange/exchange_files.h"

namespace qv::bridge {

// The frame for the display file as the bridge read it.
std::string DisplayFrame(const exchange::DisplayState& display, bool displayStale,
                         std::string_view mode);

// Fills a text on the left with blanks to 4 characters; a longer one stays whole.
std::string padTo4(std::string_view text);

}  // namespace qv::bridge
