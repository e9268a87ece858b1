#pragma once
// The last words of a program whose end skips main's own: exit() called from inside a
// library (Qt's X11 layer does so when the X server goes away), or std::terminate (an
// exception that nobody catches). main's locals are not destroyed then, so what their
// destructors would do is lost unless it is done here. The action runs at most once, on the
// thread that ends the process, while main's locals still stand; the screen may be gone.
#include <functional>

namespace qv {

class ExitGuard {
public:
    // Arms `lastAction` until the guard is destroyed; one guard per process at a time.
    explicit ExitGuard(std::function<void()> lastAction);
    ~ExitGuard();
    ExitGuard(const ExitGuard&) = delete;
    ExitGuard& operator=(const ExitGuard&) = delete;

    // Runs the armed action now unless it ran already: for a way out that runs no exit
    // handlers but tells before (a fatal message). Its errors are swallowed.
    static void runLastAction() noexcept;

private:
    std::function<void()> lastAction_;
};

}  // namespace qv
