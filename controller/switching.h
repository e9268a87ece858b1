#pragma once
// The bytes and commands that reach the switching hardware. Outputs that share a bit or a
// relay are combined bit by bit: a relay is on while any of its outputs is on, so two outputs
// on one relay never switch a third one or cancel each other out.
#include <cstdint>
#include <string>
#include <vector>

namespace qv::controller {

// The parallel-port byte from the four output values (each 0 or its bit value).
std::int32_t combineOutputs(std::int32_t stirrer, std::int32_t heater, std::int32_t pump,
                            std::int32_t alarm);

// The Denkovi card's pin of a relay: relay 1 is bit 1, 2 bit 3, 3 bit 5, any other bit 7.
std::int32_t denkoviMask(std::uint8_t relay);

struct MaskedOutput {
    std::int32_t value;
    std::int32_t mask;
};
// The Denkovi bit-bang byte: the masks of the outputs that are on.
std::uint8_t denkoviByte(const std::vector<MaskedOutput>& outputs);

struct RelayOutput {
    std::int32_t value;
    std::uint8_t relay;
};
// One three-byte command per output, in the given order: FF, relay, 01 on / 00 off.
std::vector<std::string> kmtronicCommands(const std::vector<RelayOutput>& outputs);

}  // namespace qv::controller
