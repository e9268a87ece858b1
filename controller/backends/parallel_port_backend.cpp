#include "controller/backends/parallel_port_backend.h"

#include <string>

namespace qv::controller {

void ParallelPortBackEnd::write(OutputTable& outputs, const StatusFields& fields) {
    const std::int32_t byte = outputs.outputByte();
    fields.status.setText(std::to_string(byte));
    fields.port.setText(std::to_string(address_));
    port_.Out32(address_, static_cast<std::uint8_t>(byte & 0xFF));
}

void ParallelPortBackEnd::writeQuietly(OutputTable& outputs) {
    port_.Out32(address_, static_cast<std::uint8_t>(outputs.outputByte() & 0xFF));
}

}  // namespace qv::controller
