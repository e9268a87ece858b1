#pragma once
// Where a chart will be: a raised frame, its title centred on top and an empty plot area.
#include <QString>
#include <QWidget>

namespace qv::qt {

class ChartWidget final : public QWidget {
public:
    using QWidget::QWidget;
    void setTitle(QString title);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString title_;
};

}  // namespace qv::qt
