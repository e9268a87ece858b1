/*
 * Turns output values and relay numbers into what the switching cards take; nothing is kept
 * between calls, so outputs that may share a relay have to come in one list.
 */
#include "controller/switching.h"

namespace qv::controller {

std::int32_t combineOutputs(std::int32_t stirrer, std::int32_t heater, std::int32_t pump,
                            std::int32_t alarm) {
    return stirrer | heater | pump | alarm;
}

std::int32_t denkoviMask(std::uint8_t relay) {
    switch (relay) {
        case 1:
            return 2;
        case 2:
            return 8;
        case 3:
            return 32;
        default:
            return 128;
    }
}

std::uint8_t denkoviByte(const std::vector<MaskedOutput>& outputs) {
    std::int32_t bits = 0;
    for (const auto& o : outputs)
        if (o.value != 0) bits |= o.mask;
    return static_cast<std::uint8_t>(bits & 0xFF);
}

std::vector<std::string> kmtronicCommands(const std::vector<RelayOutput>& outputs) {
    std::vector<std::string> commands;
    for (const auto& o : outputs) {
        bool on = false;
        // Looks through the whole list: values 0 and 4 on relay 2 give FF 02 01 twice.
        for (const auto& other : outputs)
            if (other.relay == o.relay && other.value != 0) on = true;
        // Built from single characters, so the 00 byte stays in the string.
        commands.push_back(std::string{'\xFF', static_cast<char>(o.relay), on ? '\x01' : '\x00'});
    }
    return commands;
}

}  // namespace qv::controller
