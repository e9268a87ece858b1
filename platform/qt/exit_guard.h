#pragma once
// The exit guard of a Qt program: besides exit() and std::terminate it covers a fatal Qt
// message, which aborts without running exit handlers; the action runs once the message has
// been told.
#include <functional>

#include "platform/process/exit_guard.h"

namespace qv::qt {

class ExitGuard {
public:
    explicit ExitGuard(std::function<void()> lastAction);
    ~ExitGuard();
    ExitGuard(const ExitGuard&) = delete;
    ExitGuard& operator=(const ExitGuard&) = delete;

private:
    qv::ExitGuard guard_;
};

}  // namespace qv::qt
