#pragma once
// The batch files: one script per output and state, run when an output's value differs from
// the value its last successful run applied.
#include <functional>
#include <string>

#include "controller/backends/switching_backend.h"
#include "platform/io/shell.h"

namespace qv::controller {

class BatchBackEnd final : public SwitchingBackEnd {
public:
    // `failed` tells the brewer of a file that did not start; it may show a modal box.
    BatchBackEnd(io::Shell& shell, std::function<void(const std::string& path)> failed)
        : shell_(shell), failed_(std::move(failed)) {}
    // Status "off" while the files run, then an empty port field.
    void write(OutputTable& outputs, const StatusFields& fields) override;
    // Runs again only what did not succeed, so it retries failures and repeats nothing.
    void refresh(OutputTable& outputs, const StatusFields& fields) override;
    // Failures go untold.
    void writeQuietly(OutputTable& outputs) override;
    // An OFF file that has not run yet.
    bool switchOffOwed(const OutputTable& outputs) const override;

    void RunBatchOutputs(OutputTable& outputs);

private:
    // Runs each batch file that its output's state asks for; `failed` hears of those that
    // could not be started.
    void runBatchFiles(OutputTable& outputs,
                       const std::function<void(const std::string& path)>& failed);

    io::Shell& shell_;
    std::function<void(const std::string& path)> failed_;
};

}  // namespace qv::controller
