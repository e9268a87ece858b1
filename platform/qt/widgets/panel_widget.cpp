/*
 * Paints a filled panel with a raised outer bevel, an optional sunken inner one, and a single-line
 * caption on top. Setting the values only stores them and schedules a repaint. Painting takes the
 * caption's place from textRect(), which leaves room for the bevels.
 */
#include "platform/qt/widgets/panel_widget.h"

#include <QPainter>

#include "platform/qt/widgets/bevel.h"

namespace qv::qt {

void PanelWidget::set(QString caption, ui::Panel::Alignment alignment, int innerBorder,
                      QColor back) {
    caption_ = std::move(caption);
    alignment_ = alignment;
    innerBorder_ = innerBorder;
    back_ = back;
    update();
}

// Both corners move inwards: a 100 by 20 panel with innerBorder 2 loses 1, then 3, then 1 more at
// the sides only, leaving x 5 to 94 and y 4 to 15.
QRect PanelWidget::textRect() const {
    QRect r = rect().adjusted(1, 1, -1, -1);
    if (innerBorder_ > 0)
        r.adjust(innerBorder_ + 1, innerBorder_ + 1, -innerBorder_ - 1, -innerBorder_ - 1);
    return r.adjusted(1, 0, -1, 0);
}

void PanelWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), back_);
    const QRect outer = rect().adjusted(0, 0, -1, -1);
    drawBevel(p, outer, true);
    if (innerBorder_ > 0)
        drawBevel(p,
                  outer.adjusted(innerBorder_ + 1, innerBorder_ + 1, -innerBorder_ - 1,
                                 -innerBorder_ - 1),
                  false);
    int flags = Qt::AlignVCenter | Qt::TextSingleLine;
    switch (alignment_) {
        case ui::Panel::Alignment::Left:
            flags |= Qt::AlignLeft;
            break;
        case ui::Panel::Alignment::Center:
            flags |= Qt::AlignHCenter;
            break;
        case ui::Panel::Alignment::Right:
            flags |= Qt::AlignRight;
            break;
    }
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    // Keeps a caption that is too long from painting over the bevels.
    p.setClipRect(textRect());
    p.drawText(textRect(), flags, caption_);
}

}  // namespace qv::qt
