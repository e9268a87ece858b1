#pragma once
// A raised panel; with an inner border it becomes a sunken read-out whose caption sits
// against the chosen edge.
#include <QColor>
#include <QString>
#include <QWidget>

#include "platform/ui/controls.h"

namespace qv::qt {

class PanelWidget final : public QWidget {
public:
    using QWidget::QWidget;

    void set(QString caption, ui::Panel::Alignment alignment, int innerBorder, QColor back);
    const QString& caption() const { return caption_; }
    ui::Panel::Alignment alignment() const { return alignment_; }
    int innerBorder() const { return innerBorder_; }
    QRect textRect() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString caption_;
    ui::Panel::Alignment alignment_ = ui::Panel::Alignment::Center;
    int innerBorder_ = 0;
    QColor back_{QRgb(ui::colors::kBtnFace)};
};

}  // namespace qv::qt
