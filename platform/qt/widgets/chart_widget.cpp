#include "platform/qt/widgets/chart_widget.h"

#include <QPainter>

#include "platform/qt/widgets/bevel.h"
#include "platform/ui/controls.h"

namespace qv::qt {

void ChartWidget::setTitle(QString title) {
    title_ = std::move(title);
    update();
}

void ChartWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(QRgb(ui::colors::kBtnFace)));
    drawBevel(p, rect().adjusted(0, 0, -1, -1), true);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const int titleHeight = fontMetrics().height() + 8;
    p.drawText(QRect(0, 2, width(), titleHeight), Qt::AlignCenter, title_);
    const QRect plot(12, titleHeight + 4, width() - 24, height() - titleHeight - 16);
    if (plot.width() > 0 && plot.height() > 0) {
        p.fillRect(plot, Qt::white);
        p.setPen(QColor(kBevelShadow));
        p.drawRect(plot);
    }
}

}  // namespace qv::qt
