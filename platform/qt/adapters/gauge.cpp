// A gauge shows its percentage; a progress bar is the same bar without it.
#include <QProgressBar>
#include <algorithm>

#include "platform/qt/adapters/adapter.h"

namespace qv::qt {
namespace {

class GaugeAdapter final : public AdapterFor<ui::Gauge, QProgressBar> {
public:
    explicit GaugeAdapter(bool withText) : withText_(withText) {}
    // Painted on its parent on the home platform, as a gauge is; a progress bar is a window.
    bool painted() const override { return withText_; }

protected:
    QProgressBar* makeWidget(ui::Gauge&, QWidget* parent, ViewHost&) const override {
        auto* bar = new QProgressBar(parent);
        bar->setTextVisible(withText_);
        bar->setAlignment(Qt::AlignCenter);
        return bar;
    }
    void mirrorControl(ui::Gauge& gauge, QProgressBar& bar, ViewHost&) const override {
        bar.setRange(gauge.minValue(), std::max(gauge.minValue(), gauge.maxValue()));
        bar.setValue(gauge.progress());
    }

private:
    bool withText_;
};

}  // namespace

const Adapter& gaugeAdapter() {
    static const GaugeAdapter adapter(true);
    return adapter;
}

const Adapter& progressBarAdapter() {
    static const GaugeAdapter adapter(false);
    return adapter;
}

}  // namespace qv::qt
