/*
 * Draws a chart model in a Qt Charts view and lays it out again on a new revision or a resize. The
 * widget keeps its own copy of the model, so a resize needs nothing from the caller.
 */
#include "platform/qt/widgets/chart_widget.h"

#include <QResizeEvent>

#include "platform/qt/chart_scene.h"

namespace qv::qt {

ChartWidget::ChartWidget(QWidget* parent) : QChartView(new QChart, parent) {
    setRenderHint(QPainter::Antialiasing, false);
    setFrameShape(QFrame::StyledPanel);
    chart()->legend()->setVisible(false);
    // The step charts are 25 pixels high: neither the view nor the chart may insist on more.
    setMinimumSize(1, 1);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chart()->setMinimumSize(1, 1);
}

void ChartWidget::setModel(const ui::ChartModel& model, std::uint64_t revision) {
    // Only the number is compared: a changed model under the same revision stays undrawn.
    if (revision == revision_) return;
    revision_ = revision;
    model_ = model;
    showChartModel(*chart(), model_);
    layOutChart(*chart(), size(), model_);
}

void ChartWidget::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    layOutChart(*chart(), event->size(), model_);
}

}  // namespace qv::qt
