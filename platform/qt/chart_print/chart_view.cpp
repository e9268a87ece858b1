/*
 * A chart widget that keeps the last model it was given and draws it through the chart scene: a
 * new model rebuilds the series and axes and is then laid out, while a resize only repeats the
 * layout from the stored model, as the series and axes do not depend on the size.
 */
#include "platform/qt/chart_print/chart_view.h"

#include <QChartView>
#include <QResizeEvent>
#include <utility>

#include "platform/qt/chart_print/chart_scene.h"

namespace qv::qt {
namespace {

class ChartView final : public QChartView, public ChartSurface {
public:
    explicit ChartView(QWidget* parent) : QChartView(new QChart, parent) {
        setRenderHint(QPainter::Antialiasing, false);
        setFrameShape(QFrame::StyledPanel);
        chart()->legend()->setVisible(false);
        // The step charts are 25 pixels high: neither the view nor the chart may insist on more.
        setMinimumSize(1, 1);
        // With Ignored the parent's layout may give the view whatever size it has left, without
        // regard to the size the chart would ask for.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        chart()->setMinimumSize(1, 1);
    }

    QWidget& widget() override { return *this; }

    void setModel(ui::ChartModel model) override {
        model_ = std::move(model);
        showChartModel(*chart(), model_);
        layOutChart(*chart(), size(), model_);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QChartView::resizeEvent(event);
        layOutChart(*chart(), event->size(), model_);
    }

private:
    ui::ChartModel model_;
};

}  // namespace

ChartSurface& makeChartView(QWidget& parent) {
    return *new ChartView(&parent);  // owned by its parent
}

}  // namespace qv::qt
