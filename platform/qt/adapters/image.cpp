/*
 * Shows an image control in an ImageWidget and passes double clicks back to the control. Mirroring
 * hands over the picture together with its stretch setting.
 */
#include "platform/qt/adapters/adapter.h"
#include "platform/qt/widgets/image_widget.h"

namespace qv::qt {
namespace {

class ImageAdapter final : public AdapterFor<ui::Image, ImageWidget> {
public:
    bool painted() const override { return true; }

protected:
    ImageWidget* makeWidget(ui::Image&, QWidget* parent, ViewHost&) const override {
        return new ImageWidget(parent);
    }
    void connectInput(ui::Image& image, ImageWidget& w, ViewHost&) const override {
        // A stored callback, not a signal connected through the view, so the view does not cut it;
        // the captured control must outlive its use.
        w.onDblClick = [&image] { image.userDblClick(); };
    }
    void mirrorControl(ui::Image& image, ImageWidget& w, ViewHost&) const override {
        w.set(image.picture(), image.stretch());
    }
};

}  // namespace

const Adapter& imageAdapter() {
    static const ImageAdapter adapter;
    return adapter;
}

}  // namespace qv::qt
