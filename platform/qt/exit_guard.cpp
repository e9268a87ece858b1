/*
 * Hooks into Qt's message handling: a message goes first to the handler installed before, and a
 * fatal one then runs the guard's last action; the destructor puts the earlier handler back.
 */
#include "platform/qt/exit_guard.h"

#include <QtGlobal>
#include <atomic>

namespace qv::qt {
namespace {

std::atomic<QtMessageHandler> previous{nullptr};

void tellThenGuard(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (const QtMessageHandler tell = previous.load()) tell(type, context, message);
    // Qt aborts once this returns.
    if (type == QtFatalMsg) qv::ExitGuard::runLastAction();
}

}  // namespace

ExitGuard::ExitGuard(std::function<void()> lastAction) : guard_(std::move(lastAction)) {
    previous = qInstallMessageHandler(tellThenGuard);
}

ExitGuard::~ExitGuard() {
    qInstallMessageHandler(previous.exchange(nullptr));
}

}  // namespace qv::qt
