#include "controller/rules/brewer_call.h"

#include <cstddef>

namespace qv::controller::rules {
namespace {

// Characters of a UTF-8 text: every byte that does not continue a sequence.
std::size_t characters(std::string_view text) {
    std::size_t n = 0;
    // Continuation bytes have 10 as their top two bits, so "für" is four bytes but counts as 3.
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

int brewerCallLeftOffset(std::string_view callText) {
    const std::size_t length = characters(callText);
    if (length < 50) return 350;
    if (length < 70) return 265;
    if (length < 90) return 180;
    return 100;
}

std::string brewerCallMessage(std::string_view callText) {
    // An empty line above and below the call text; without a text, one empty line.
    std::string text;
    if (!callText.empty()) {
        text = "\r";
        text += callText;
        text += "\r";
    }
    return "Rast wurde beendet !\r" + text + "\r- OK um Brauvorgang fortzusetzen.";
}

BrewerCallCaptions brewerCallCaptions(const std::string& alarmMode) {
    if (alarmMode == "Alarm pulsen") return {"OK", "Alarm still"};
    if (alarmMode == "Alarm still") return {"OK", "Alarm aktiv"};
    if (alarmMode == "Alarm aktiv") return {"OK", "Alarm pulsen"};
    // Any other caption is flagged by known = false, while the three modes above form a ring.
    return {"OK", "Alarm still", false};
}

}  // namespace qv::controller::rules
