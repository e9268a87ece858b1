// Buttons, plain and with a picture (the glyph).
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPushButton>

#include "platform/io/files.h"
#include "platform/qt/adapters/adapter.h"

namespace qv::qt {
namespace {

// A glyph bitmap may hold up to four states side by side, the normal one first; without an
// alpha channel its bottom-left pixel's colour is transparent, as the home platform draws it.
QIcon glyphIcon(const std::string& glyph) {
    if (glyph.empty()) return {};
    const std::string path = io::nativePath(glyph);
    if (!io::fileExists(path)) return {};
    QImage image(qs(path));
    if (image.isNull()) return {};
    if (image.height() > 0 && image.width() % image.height() == 0) {
        const int states = image.width() / image.height();
        if (states >= 2 && states <= 4) image = image.copy(0, 0, image.height(), image.height());
    }
    if (!image.hasAlphaChannel()) {
        const QRgb key = image.pixel(0, image.height() - 1) & 0xFFFFFFu;
        image = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if ((row[x] & 0xFFFFFFu) == key) row[x] = 0;
        }
    }
    return QIcon(QPixmap::fromImage(image));
}

template <class C>
class ButtonAdapterFor : public AdapterFor<C, QPushButton> {
protected:
    QPushButton* makeWidget(C&, QWidget* parent, ViewHost&) const override {
        return new QPushButton(parent);
    }
    void connectInput(C& button, QPushButton& w, ViewHost& view) const override {
        view.on(&w, &QPushButton::clicked, [&button] { button.userClick(); });
    }
};

class ButtonAdapter final : public ButtonAdapterFor<ui::Button> {
protected:
    void mirrorControl(ui::Button& button, QPushButton& w, ViewHost&) const override {
        w.setText(qs(button.caption()));
    }
};

class BitBtnAdapter final : public ButtonAdapterFor<ui::BitBtn> {
protected:
    void mirrorControl(ui::BitBtn& bit, QPushButton& button, ViewHost&) const override {
        button.setText(qs(bit.caption()));
        // The file is read again only for a new glyph.
        const QString glyph = qs(bit.glyph());
        if (button.property("qvGlyph").toString() == glyph && !glyph.isEmpty()) return;
        button.setProperty("qvGlyph", glyph);
        const QIcon icon = glyphIcon(bit.glyph());
        button.setIcon(icon);
        if (!icon.isNull()) button.setIconSize(icon.availableSizes().value(0, QSize(16, 16)));
    }
};

}  // namespace

const Adapter& buttonAdapter() {
    static const ButtonAdapter adapter;
    return adapter;
}

const Adapter& bitBtnAdapter() {
    static const BitBtnAdapter adapter;
    return adapter;
}

}  // namespace qv::qt
