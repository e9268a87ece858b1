/*
 * Switches outputs by starting a script for each one whose wanted value differs from the applied
 * one. The loud and quiet writes share one loop and differ only in who hears of a failure. The
 * applied value changes only after a successful start, which is what makes a later refresh retry.
 */
#include "controller/backends/batch_backend.h"

namespace qv::controller {

void BatchBackEnd::write(OutputTable& outputs, const StatusFields& fields) {
    fields.status.setText("off");
    RunBatchOutputs(outputs);
    fields.port.setText("");
}

void BatchBackEnd::refresh(OutputTable& outputs, const StatusFields&) {
    RunBatchOutputs(outputs);
}

void BatchBackEnd::writeQuietly(OutputTable& outputs) {
    runBatchFiles(outputs, [](const std::string&) {});
}

// Looks at the applied value alone, so an output still switched on counts as well.
bool BatchBackEnd::switchOffOwed(const OutputTable& outputs) const {
    for (const OutputId id : kOutputs)
        if (outputs[id].applied != 0) return true;
    return false;
}

void BatchBackEnd::RunBatchOutputs(OutputTable& outputs) {
    runBatchFiles(outputs, failed_);
}

void BatchBackEnd::runBatchFiles(OutputTable& outputs,
                                 const std::function<void(const std::string& path)>& failed) {
    for (const OutputId id : kSwitchingOrder) {
        Output& o = outputs[id];
        // Read afresh for each output: a nested run under a failure's box may have changed them.
        const std::int32_t v = o.value;
        // With value 1 and applied 0 the ON file runs; with 0 and 1 the OFF file; with equal
        // values neither.
        const std::int32_t a = o.applied;
        const std::string* file = nullptr;
        if (v != 0 && v != a) file = &o.batchOn;
        if (v == 0 && a != 0) file = &o.batchOff;
        if (!file) continue;
        const std::string path = *file;
        // ShellExecute reports success with a result above 32. That means the file was started,
        // not that its commands worked.
        if (shell_.ShellExecuteOpen(path) > 32)
            o.applied = v;
        else
            failed(path);
    }
}

}  // namespace qv::controller
