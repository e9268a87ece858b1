#pragma once
// Shows a form as a Qt window: one widget per control, mirrored from the model on every
// change with the widgets' signals blocked, so a program's write raises no event. The
// brewer's input reaches the model only through the controls' user methods, which keep the
// event rules of the programs' home platform. The view must go before its form does.
// The controls on a tab page get their widgets when the page is first shown (by the program
// or by a click on its tab); until then a change to them waits, as the page's building
// mirrors every control on it.
#include <memory>

#include "platform/qt/fonts.h"  // toQFont, for the view's users
#include "platform/ui/form.h"

class QWidget;

namespace qv::qt {

class FormView final : public ui::FormObserver {
public:
    explicit FormView(ui::Form& form);
    ~FormView() override;
    FormView(const FormView&) = delete;
    FormView& operator=(const FormView&) = delete;

    ui::Form& form() const;
    // The top-level window; its client area is the form's client area.
    QWidget& window() const;

    // Makes the form visible (a program action) and shows the window.
    void show();
    void hide();

    // The widget standing for a control (a TabSheet's is its page), nullptr when unknown.
    // The pages the control lies on are built first if they have not been shown yet.
    QWidget* widgetOf(const ui::Control& control) const;
    // The control a widget belongs to, looking through its parents (a combo box's line
    // edit belongs to the combo box).
    ui::Control* controlOf(const QWidget* widget) const;

    // Switches the form's first page control (or the one given) to a page, as the program
    // would: no change event. False when there is no such page.
    bool showPage(int index);
    bool showPage(ui::PageControl& pages, int index);

    void controlChanged(ui::Control& control) override;
    void formChanged() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qv::qt
