/*
 * Runs events behind a catch-all and puts a wrapper in front of the dialogs that silences them
 * once the program ends. An error that escapes an event goes from dispatch to showException, whose
 * box passes through the same wrapper, so after terminate the error ends without a box.
 */
#include "platform/ui/application.h"

namespace qv::ui {

void Application::dispatch(const std::function<void()>& event) noexcept {
    try {
        event();
    } catch (const std::exception& e) {
        showException(e);
    } catch (...) {
        showException(std::runtime_error("Unbekannter Fehler"));
    }
}

void Application::showException(const std::exception& error) noexcept {
    try {
        MessageRequest box;
        box.kind = MessageKind::Error;
        box.title = title_;
        box.text = error.what();
        dialogs().message(box);
    } catch (...) {
        // Nothing sensible is left to do when even the error box fails.
    }
}

int Application::UntilTheEnd::message(const MessageRequest& request) {
    if (ended_) return kClosed;
    const int answer = dialogs_.message(request);
    // Read again because terminate may have run while the box was open; an answer given then no
    // longer counts.
    return ended_ ? kClosed : answer;
}

std::optional<std::string> Application::UntilTheEnd::openFile(const FileDialogRequest& request) {
    if (ended_) return std::nullopt;
    auto chosen = dialogs_.openFile(request);
    return ended_ ? std::nullopt : chosen;
}

std::optional<std::string> Application::UntilTheEnd::saveFile(const FileDialogRequest& request) {
    if (ended_) return std::nullopt;
    auto chosen = dialogs_.saveFile(request);
    return ended_ ? std::nullopt : chosen;
}

bool Application::UntilTheEnd::print(const PrintDialogRequest& request) {
    if (ended_) return false;
    const bool prints = dialogs_.print(request);
    return prints && !ended_;
}

void Application::terminate() {
    // Set before the callback, so code it runs already finds the dialogs closed off.
    terminated_ = true;
    if (onTerminate) onTerminate();
}

}  // namespace qv::ui
