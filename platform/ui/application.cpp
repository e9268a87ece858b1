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
        dialogs_.message(box);
    } catch (...) {
        // Nothing sensible is left to do when even the error box fails.
    }
}

void Application::terminate() {
    terminated_ = true;
    if (onTerminate) onTerminate();
}

}  // namespace qv::ui
