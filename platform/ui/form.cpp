/*
 * Holds a window's caption, geometry, visibility, enabled state and focus, and tells the observer,
 * when one is set, of changes to the first four. Each value is stored before the notification, so
 * the observer reads the new state. Exit and close handlers run through the application's
 * dispatch.
 */
#include "platform/ui/form.h"

#include <algorithm>

namespace qv::ui {

Form::Form(Application& app, std::string name, std::string caption)
    : app_(app), name_(std::move(name)), caption_(std::move(caption)) {}

Form::~Form() {
    observer_ = nullptr;
}

void Form::remove(Control* c) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
    // A control that leaves while focused drops the focus without its exit event.
    if (focused_ == c) focused_ = nullptr;
}

void Form::setCaption(std::string caption) {
    caption_ = std::move(caption);
    notifyForm();
}

void Form::setPosition(int left, int top) {
    left_ = left;
    top_ = top;
    notifyForm();
}

void Form::setClientSize(int width, int height) {
    clientWidth_ = width;
    clientHeight_ = height;
    notifyForm();
}

void Form::setVisible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    notifyForm();
}

void Form::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    notifyForm();
}

Control* Form::find(const std::string& name) const {
    const auto it = std::find_if(controls_.begin(), controls_.end(),
                                 [&](const Control* c) { return c->name() == name; });
    return it == controls_.end() ? nullptr : *it;
}

void Form::moveFocus(Control* to) {
    if (focused_ == to) return;
    Control* const from = focused_;
    // Stored before the exit handler runs: the handler already sees the new focus, and moving to
    // the same control from inside it returns at once.
    focused_ = to;
    if (from && from->onExit) app_.dispatch(from->onExit);
}

bool Form::userClose() {
    // A disabled window (the main window under a modal dialog) takes no close either.
    if (!enabled_) return false;
    bool canClose = true;
    if (onCloseQuery) app_.dispatch([&] { onCloseQuery(canClose); });
    if (canClose) setVisible(false);
    return canClose;
}

}  // namespace qv::ui
