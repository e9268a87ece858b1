/*
 * Shows a panel control in a PanelWidget, without connecting input. Caption, alignment, inner
 * border and colour go over in one call.
 */
#include "platform/qt/adapters/adapter.h"
#include "platform/qt/widgets/panel_widget.h"

namespace qv::qt {
namespace {

class PanelAdapter final : public AdapterFor<ui::Panel, PanelWidget> {
protected:
    PanelWidget* makeWidget(ui::Panel&, QWidget* parent, ViewHost&) const override {
        return new PanelWidget(parent);
    }
    void mirrorControl(ui::Panel& panel, PanelWidget& w, ViewHost&) const override {
        // The caption is passed as finished text, so its access-key marks are dropped first:
        // "&Pump" arrives as "Pump".
        w.set(withoutAccel(panel.caption()), panel.alignment(), panel.innerBorder(),
              qc(panel.color()));
    }
};

}  // namespace

const Adapter& panelAdapter() {
    static const PanelAdapter adapter;
    return adapter;
}

}  // namespace qv::qt
