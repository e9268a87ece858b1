#pragma once
// A chart on screen: the control's model, drawn by the chart module's surface (Qt Charts),
// which is loaded when the chart is first shown or given a model (the controls of a tab page
// get their widgets when the page is first shown). Without the module the
// widget tells why in place of the chart.
#include <QString>
#include <QWidget>
#include <cstdint>

#include "platform/qt/chart_print.h"

class QLabel;

namespace qv::qt {

class ChartWidget final : public QWidget {
public:
    using ModuleSource = ChartPrintModuleSource;
    // `module` gives the chart module (default: loadChartPrintModule()).
    explicit ChartWidget(QWidget* parent, ModuleSource module = {});
    void setTitle(QString title) { setAccessibleName(title); }
    // Draws the model unless it is the one of this revision already shown.
    void setModel(const ui::ChartModel& model, std::uint64_t revision);

    // The chart module's surface, nullptr until it is made or when the module is missing.
    QWidget* surface() const;
    // Why there is no chart: the module's loading error; empty otherwise.
    QString error() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Makes the surface (or the error text) once; false when there is no surface.
    bool ensureSurface();

    ModuleSource module_;
    ChartSurface* surface_ = nullptr;  // a child, owned by this widget
    QLabel* error_ = nullptr;          // a child, owned by this widget
    ui::ChartModel pending_;           // the model until there is a surface to take it
    std::uint64_t revision_ = ~std::uint64_t{0};
};

}  // namespace qv::qt
