/*
 * Shows a ui::TrackBar as a QSlider: a slider change goes into the model, and the model's state is
 * written back to the widget.
 */
#include <QSlider>
#include <algorithm>

#include "platform/qt/adapters/adapter.h"

namespace qv::qt {
namespace {

class TrackBarAdapter final : public AdapterFor<ui::TrackBar, QSlider> {
protected:
    QSlider* makeWidget(ui::TrackBar&, QWidget* parent, ViewHost& view) const override {
        auto* slider = new QSlider(parent);
        view.guardWheel(slider);
        return slider;
    }
    void connectInput(ui::TrackBar& bar, QSlider& slider, ViewHost& view) const override {
        view.on(&slider, &QSlider::valueChanged, [&view, &bar](int value) {
            bar.userMove(value);
            // Shows the position the model now holds; FormView's mirror blocks the slider's
            // signals meanwhile, so this does not recurse.
            view.mirror(bar);
        });
    }
    void mirrorControl(ui::TrackBar& track, QSlider& slider, ViewHost&) const override {
        slider.setOrientation(track.vertical() ? Qt::Vertical : Qt::Horizontal);
        // The home platform's vertical track bar has its minimum at the top.
        slider.setInvertedAppearance(track.vertical());
        // The range goes first because QSlider clamps values: with Qt's initial 0 to 99 still set,
        // a position of 150 would end at 99.
        slider.setRange(track.min(), track.max());
        slider.setValue(track.position());
        slider.setTickInterval(std::max(1, track.frequency()));
        slider.setTickPosition(QSlider::TicksBelow);
    }
};

}  // namespace

const Adapter& trackBarAdapter() {
    static const TrackBarAdapter adapter;
    return adapter;
}

}  // namespace qv::qt
