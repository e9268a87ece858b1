#include "platform/qt/widgets/choice_box.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QWheelEvent>

namespace qv::qt {

void ChoiceBox::offer(const std::vector<std::string>& items) {
    if (items == offered_) return;
    offered_ = items;
    filled_ = false;
    if (view() && view()->isVisible()) fill();
}

void ChoiceBox::showPopup() {
    fill();
    QComboBox::showPopup();
}

void ChoiceBox::keyPressEvent(QKeyEvent* e) {
    fill();
    QComboBox::keyPressEvent(e);
}

void ChoiceBox::wheelEvent(QWheelEvent* e) {
    fill();
    QComboBox::wheelEvent(e);
}

void ChoiceBox::fill() {
    if (filled_) return;
    filled_ = true;
    const QSignalBlocker block(this);
    const QSignalBlocker blockLine(lineEdit());
    const QString text = currentText();
    clear();
    for (const std::string& item : offered_) addItem(QString::fromStdString(item));
    setEditText(text);
}

}  // namespace qv::qt
