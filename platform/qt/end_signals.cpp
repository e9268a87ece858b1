/*
 * Carries a signal from its handler to a callback in the event loop: the handler writes the
 * signal's number as one byte, and a notifier at the pipe's other end empties the pipe and calls
 * back. The pipe is global because a signal handler is given no object. Setting up goes pipe,
 * notifier, handlers, and taking down runs in reverse.
 */
#include "platform/qt/end_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <stdexcept>

namespace qv::qt {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGQUIT, SIGHUP};
int wakeUp[2] = {-1, -1};  // the pipe from the signal handler to the event loop

void onSignal(int number) {
    // write() may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t n = ::write(wakeUp[1], &byte, 1);  // full pipe: one is enough
    errno = saved;
}

}  // namespace

struct EndSignals::Impl {
    std::function<void(int)> onSignal;
    std::unique_ptr<QSocketNotifier> notifier;
};

EndSignals::EndSignals(std::function<void(int)> handler) : impl_(std::make_unique<Impl>()) {
    impl_->onSignal = std::move(handler);
    // Non-blocking, so that a full pipe cannot hang the handler and the read loop ends once the
    // pipe is empty.
    if (::pipe2(wakeUp, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("Signale können nicht überwacht werden");
    impl_->notifier = std::make_unique<QSocketNotifier>(wakeUp[0], QSocketNotifier::Read);
    QObject::connect(impl_->notifier.get(), &QSocketNotifier::activated, [impl = impl_.get()] {
        unsigned char byte = 0;
        int number = 0;
        // Signals that came together are one request.
        while (::read(wakeUp[0], &byte, 1) == 1) number = byte;
        // The last byte read wins: SIGINT followed by SIGTERM gives one call, with SIGTERM's
        // number.
        if (number != 0 && impl->onSignal) impl->onSignal(number);
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int s : kSignals) ::sigaction(s, &action, nullptr);
}

EndSignals::~EndSignals() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int s : kSignals) ::sigaction(s, &action, nullptr);
    impl_->notifier.reset();
    for (int& fd : wakeUp) {
        ::close(fd);
        fd = -1;
    }
}

}  // namespace qv::qt
