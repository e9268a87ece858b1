#include <QLabel>

#include "platform/qt/adapters/adapter.h"

namespace qv::qt {
namespace {

class LabelAdapter final : public AdapterFor<ui::Label, QLabel> {
public:
    bool painted() const override { return true; }

protected:
    QLabel* makeWidget(ui::Label&, QWidget* parent, ViewHost&) const override {
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    void mirrorControl(ui::Label& label, QLabel& w, ViewHost&) const override {
        // In the button face it takes on what lies beneath (the read-outs' labels lie on a
        // black panel); any other colour fills its rectangle.
        QPalette pal = w.palette();
        pal.setColor(QPalette::Window, qc(label.color()));
        w.setPalette(pal);
        w.setAutoFillBackground(label.color() != ui::colors::kBtnFace);
        w.setText(withoutAccel(label.caption()));
    }
};

}  // namespace

const Adapter& labelAdapter() {
    static const LabelAdapter adapter;
    return adapter;
}

}  // namespace qv::qt
