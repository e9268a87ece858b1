#include <QCheckBox>

#include "platform/qt/adapters/adapter.h"

namespace qv::qt {
namespace {

class CheckBoxAdapter final : public AdapterFor<ui::CheckBox, QCheckBox> {
protected:
    QCheckBox* makeWidget(ui::CheckBox&, QWidget* parent, ViewHost&) const override {
        auto* box = new QCheckBox(parent);
        // A button fills its background from the Button role, which the style keeps for the
        // indicator's own face; the box's colour lies behind its caption, as for any control.
        box->setBackgroundRole(QPalette::Window);
        return box;
    }
    void connectInput(ui::CheckBox& box, QCheckBox& w, ViewHost& view) const override {
        // Every way the widget toggles (mouse, space bar, an accessibility client's toggle)
        // passes here; the program's own writes come with the signals blocked.
        view.on(&w, &QCheckBox::toggled, [&view, &box](bool checked) {
            if (checked != box.checked()) box.userClick();
            view.mirror(box);  // the widget toggled itself; the model has the last word
        });
    }
    void mirrorControl(ui::CheckBox& check, QCheckBox& box, ViewHost&) const override {
        // In the button face it takes on what lies beneath (a group box's inner shade); any
        // other colour fills its rectangle.
        QPalette pal = box.palette();
        pal.setColor(QPalette::Window, qc(check.color()));
        box.setPalette(pal);
        box.setAutoFillBackground(check.color() != ui::colors::kBtnFace);
        box.setText(qs(check.caption()));
        box.setChecked(check.checked());
    }
};

}  // namespace

const Adapter& checkBoxAdapter() {
    static const CheckBoxAdapter adapter;
    return adapter;
}

}  // namespace qv::qt
