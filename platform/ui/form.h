#pragma once
// A window: its controls register here in the order of their creation, it keeps the input
// focus and tells its view of every change.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/controls.h"

namespace qv::ui {

class FormObserver {
public:
    virtual ~FormObserver() = default;
    virtual void controlChanged(Control& control) = 0;
    virtual void formChanged() = 0;
};

class Form {
public:
    Form(Application& app, std::string name, std::string caption);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    Application& app() const { return app_; }
    const std::string& name() const { return name_; }
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);

    int left() const { return left_; }
    int top() const { return top_; }
    void setPosition(int left, int top);
    int clientWidth() const { return clientWidth_; }
    int clientHeight() const { return clientHeight_; }
    void setClientSize(int width, int height);
    bool resizable = false;
    bool visible() const { return visible_; }
    void setVisible(bool v);
    // A disabled window takes no input; its timers go on.
    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    bool stayOnTop = false;     // always above the other windows
    bool dialogBorder = false;  // a dialog's frame: a close box, no minimise box
    // The button that the Enter key presses; none when null.
    Button* defaultButton = nullptr;

    const std::vector<Control*>& controls() const { return controls_; }
    Control* find(const std::string& name) const;
    Control* focused() const { return focused_; }
    // Moves the input focus; the control that loses it raises its exit event.
    void moveFocus(Control* to);

    // The brewer closes the window (close box, Alt+F4): runs the close query and reports
    // whether the window closed. A disabled window stays open without asking.
    bool userClose();
    std::function<void(bool& canClose)> onCloseQuery;

    void setObserver(FormObserver* observer) { observer_ = observer; }
    void notifyChanged(Control& c) {
        if (observer_) observer_->controlChanged(c);
    }

private:
    friend class Control;
    void add(Control* c) { controls_.push_back(c); }
    void remove(Control* c);
    void notifyForm() {
        if (observer_) observer_->formChanged();
    }

    Application& app_;
    std::string name_;
    std::string caption_;
    int left_ = 0;
    int top_ = 0;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    bool visible_ = false;
    bool enabled_ = true;
    std::vector<Control*> controls_;
    Control* focused_ = nullptr;
    FormObserver* observer_ = nullptr;
};

}  // namespace qv::ui
