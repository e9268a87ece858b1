#include "platform/qt/widgets/chart_widget.h"

#include <QLabel>
#include <QResizeEvent>
#include <exception>
#include <utility>

namespace qv::qt {

ChartWidget::ChartWidget(QWidget* parent, ModuleSource module)
    : QWidget(parent), module_(std::move(module)) {
    if (!module_) module_ = []() -> ChartPrintModule& { return loadChartPrintModule(); };
    // The step charts are 25 pixels high: the widget may not insist on more.
    setMinimumSize(1, 1);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

QWidget* ChartWidget::surface() const {
    return surface_ ? &surface_->widget() : nullptr;
}

QString ChartWidget::error() const {
    return error_ ? error_->text() : QString();
}

bool ChartWidget::ensureSurface() {
    if (surface_) return true;
    if (error_) return false;
    try {
        surface_ = &module_().makeChartSurface(*this);
    } catch (const std::exception& e) {
        // The brewer sees why there is no chart; the program goes on without it.
        error_ = new QLabel(QString::fromStdString(e.what()), this);
        error_->setWordWrap(true);
        error_->setAlignment(Qt::AlignCenter);
        error_->setFrameShape(QFrame::StyledPanel);
        error_->setToolTip(error_->text());  // whole, where a step chart is too low for it
        error_->setGeometry(rect());
        error_->show();
        return false;
    }
    QWidget& w = surface_->widget();
    w.setGeometry(rect());
    w.show();
    surface_->setModel(std::move(pending_));
    pending_ = {};
    return true;
}

void ChartWidget::setModel(const ui::ChartModel& model, std::uint64_t revision) {
    if (revision == revision_) return;
    revision_ = revision;
    if (surface_) {
        surface_->setModel(model);
        return;
    }
    pending_ = model;
    ensureSurface();
}

void ChartWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ensureSurface();
}

void ChartWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (surface_) surface_->widget().setGeometry(rect());
    if (error_) error_->setGeometry(rect());
}

}  // namespace qv::qt
