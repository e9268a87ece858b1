/*
 * Shows a chart control in a ChartWidget. It connects no input, so data runs one way: each mirror
 * passes the title, then the model with its revision.
 */
#include "platform/qt/adapters/adapter.h"
#include "platform/qt/widgets/chart_widget.h"

namespace qv::qt {
namespace {

class ChartAdapter final : public AdapterFor<ui::Chart, ChartWidget> {
protected:
    ChartWidget* makeWidget(ui::Chart&, QWidget* parent, ViewHost&) const override {
        return new ChartWidget(parent);
    }
    void mirrorControl(ui::Chart& chart, ChartWidget& w, ViewHost&) const override {
        w.setTitle(qs(chart.title()));
        w.setModel(chart.model(), chart.revision());
    }
};

}  // namespace

const Adapter& chartAdapter() {
    // Built on the first call and shared by all charts, so it must hold no state of one control.
    static const ChartAdapter adapter;
    return adapter;
}

}  // namespace qv::qt
