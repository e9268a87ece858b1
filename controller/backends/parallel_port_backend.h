#pragma once
// The parallel port: the outputs' byte to the data register at the setup's address.
#include <cstdint>

#include "controller/backends/switching_backend.h"
#include "platform/io/parallel_port.h"

namespace qv::controller {

class ParallelPortBackEnd final : public SwitchingBackEnd {
public:
    // `address` is the setup's LptPortAddress, read at each write.
    ParallelPortBackEnd(io::ParallelPort& port, const std::uint16_t& address)
        : port_(port), address_(address) {}
    // Status: the byte in decimal; port: the address in decimal.
    void write(OutputTable& outputs, const StatusFields& fields) override;
    // The port keeps what it was given: nothing to repeat.
    void refresh(OutputTable&, const StatusFields&) override {}
    void writeQuietly(OutputTable& outputs) override;

private:
    io::ParallelPort& port_;
    const std::uint16_t& address_;
};

}  // namespace qv::controller
