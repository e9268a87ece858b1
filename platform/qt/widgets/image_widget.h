#pragma once
// A picture (the thermometer, a state bitmap) drawn at its own size from the top-left
// corner, or stretched over the bounds.
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/io/picture.h"

namespace qv::qt {

class ImageWidget final : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void()> onDblClick;

    void set(const std::shared_ptr<const io::Picture>& picture, bool stretch);
    const QImage& image() const { return image_; }
    bool stretched() const { return stretch_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    std::shared_ptr<const io::Picture> picture_;
    QImage image_;
    bool stretch_ = false;
};

}  // namespace qv::qt
