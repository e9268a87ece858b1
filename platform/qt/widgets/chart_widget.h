#pragma once
// A chart on screen: the control's model drawn by Qt Charts.
#include <QChartView>
#include <QString>

#include "platform/ui/chart_model.h"

namespace qv::qt {

class ChartWidget final : public QChartView {
public:
    explicit ChartWidget(QWidget* parent);
    void setTitle(QString title) { setAccessibleName(title); }
    // Draws the model unless it is the one of this revision already shown.
    void setModel(const ui::ChartModel& model, std::uint64_t revision);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ui::ChartModel model_;
    std::uint64_t revision_ = ~std::uint64_t{0};
};

}  // namespace qv::qt
