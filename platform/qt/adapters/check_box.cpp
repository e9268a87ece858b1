#include <QCheckBox>

#include "platform/qt/adapters/adapter.h"

namespace qv::qt {
namespace {

class CheckBoxAdapter final : public AdapterFor<ui::CheckBox, QCheckBox> {
protected:
    QCheckBox* makeWidget(ui::CheckBox&, QWidget* parent, ViewHost&) const override {
        return new QCheckBox(parent);
    }
    void connectInput(ui::CheckBox& box, QCheckBox& w, ViewHost& view) const override {
        view.on(&w, &QCheckBox::clicked, [&view, &box] {
            box.userClick();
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
