#pragma once
// The mouse wheel turns a combo box, track bar or date field only while it holds the focus:
// a brewer scrolling past must not change a relay number or a rest time by accident.
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace qv::qt {

class WheelGuard final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::Wheel) return false;
        const auto* w = qobject_cast<QWidget*>(watched);
        return w && !w->hasFocus();
    }
};

}  // namespace qv::qt
