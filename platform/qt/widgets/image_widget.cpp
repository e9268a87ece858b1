/*
 * Converts a picture to a QImage once, when it is set, and draws that cached image on each
 * repaint. Setting also asks for the repaint, and with no usable image nothing is painted.
 */
#include "platform/qt/widgets/image_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <cstring>

namespace qv::qt {
namespace {

QImage toQImage(const io::Picture& picture) {
    // Too few pixels for the stated size give a null image, so the row copies below never read
    // past the end of argb.
    if (picture.empty() ||
        picture.argb.size() < static_cast<std::size_t>(picture.width) * picture.height)
        return {};
    QImage image(picture.width, picture.height, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(image.scanLine(y),
                    picture.argb.data() + static_cast<std::ptrdiff_t>(y) * picture.width,
                    static_cast<std::size_t>(picture.width) * sizeof(std::uint32_t));
    return image;
}

}  // namespace

void ImageWidget::set(const std::shared_ptr<const io::Picture>& picture, bool stretch) {
    // Pointers are compared, not pixels: setting the same object again skips the conversion and
    // only takes over the stretch flag.
    if (picture != picture_) {
        picture_ = picture;
        image_ = picture_ ? toQImage(*picture_) : QImage();
    }
    stretch_ = stretch;
    update();
}

void ImageWidget::paintEvent(QPaintEvent*) {
    if (image_.isNull()) return;
    QPainter p(this);
    if (stretch_)
        p.drawImage(rect(), image_);
    else
        p.drawImage(0, 0, image_);
}

void ImageWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(e);
    e->accept();
    if (onDblClick) onDblClick();
}

}  // namespace qv::qt
