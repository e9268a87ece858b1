#include <QGroupBox>

#include "platform/qt/adapters/adapter.h"

namespace qv::qt {
namespace {

class GroupBoxAdapter final : public AdapterFor<ui::GroupBox, QGroupBox> {
protected:
    QGroupBox* makeWidget(ui::GroupBox&, QWidget* parent, ViewHost&) const override {
        return new QGroupBox(parent);
    }
    void mirrorControl(ui::GroupBox& group, QGroupBox& box, ViewHost&) const override {
        // In the button face it takes on what lies beneath; any other colour fills it.
        QPalette pal = box.palette();
        pal.setColor(QPalette::Window, qc(group.color()));
        box.setPalette(pal);
        box.setAutoFillBackground(group.color() != ui::colors::kBtnFace);
        box.setTitle(qs(group.caption()));
    }
};

}  // namespace

const Adapter& groupBoxAdapter() {
    static const GroupBoxAdapter adapter;
    return adapter;
}

}  // namespace qv::qt
