#pragma once
// Ends a program cleanly when the system asks it to: SIGTERM (a shutdown), SIGINT (Ctrl-C in
// a terminal), SIGQUIT (Ctrl-\ in a terminal) and SIGHUP (a logout, a closed terminal). The
// signal handler only writes to a pipe; the Qt event loop watches the pipe and runs `onSignal`
// on the GUI thread, between two events like any other, so the program's own way out (outputs
// off, then quit) can run there. A modal box that is up does not stop it: its loop watches the
// pipe too. A signal that comes before any loop runs waits in the pipe for the first one.
#include <functional>
#include <memory>

namespace qv::qt {

class EndSignals {
public:
    // Watches the four signals from now on; `onSignal` runs for each of them, with its
    // number, however many came before: a way out that did not end the program is asked
    // again. One object per program at a time.
    explicit EndSignals(std::function<void(int)> onSignal);
    ~EndSignals();  // the signals end the program at once again
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qv::qt
