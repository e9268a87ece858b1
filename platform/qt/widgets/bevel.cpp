/*
 * Draws a one-pixel edge along the inside of a rectangle, its two colours swapped between raised
 * and sunken.
 */
#include "platform/qt/widgets/bevel.h"

#include <QPainter>
#include <QRect>

namespace qv::qt {

void drawBevel(QPainter& p, const QRect& r, bool raised) {
    const QColor topLeft(raised ? kBevelHighlight : kBevelShadow);
    const QColor bottomRight(raised ? kBevelShadow : kBevelHighlight);
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    // Drawn second, this colour takes the corners both pairs share.
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

}  // namespace qv::qt
