#include "platform/process/exit_guard.h"

#include <atomic>
#include <cstdlib>
#include <exception>
#include <stdexcept>

namespace qv {
namespace {

std::atomic<const std::function<void()>*> armed{nullptr};
std::atomic<bool> spent{false};
std::terminate_handler previousTerminate = nullptr;

void atExit() {
    ExitGuard::runLastAction();
}

[[noreturn]] void atTerminate() {
    ExitGuard::runLastAction();
    if (previousTerminate) previousTerminate();  // tells the exception, then aborts
    std::abort();
}

// Hooked once per process; the hooks do nothing while no guard is armed.
void hookOnce() {
    static const bool hooked = [] {
        previousTerminate = std::set_terminate(atTerminate);
        return std::atexit(atExit) == 0;
    }();
    if (!hooked) throw std::runtime_error("exit handler not registered");
}

}  // namespace

ExitGuard::ExitGuard(std::function<void()> lastAction) : lastAction_(std::move(lastAction)) {
    hookOnce();
    const std::function<void()>* none = nullptr;
    if (!armed.compare_exchange_strong(none, &lastAction_))
        throw std::logic_error("one exit guard at a time");
    spent = false;
}

ExitGuard::~ExitGuard() {
    const std::function<void()>* self = &lastAction_;
    armed.compare_exchange_strong(self, nullptr);
}

void ExitGuard::runLastAction() noexcept {
    const std::function<void()>* action = armed.load();
    if (!action || !*action || spent.exchange(true)) return;
    try {
        (*action)();
    } catch (...) {
        // The process ends anyway; nothing is left to tell.
    }
}

}  // namespace qv
