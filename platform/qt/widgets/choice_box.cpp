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

void ChoiceBox::showText(const QString& text) {
    if (currentText() != text) setEditText(text);
    matchCurrent(text);
}

void ChoiceBox::matchCurrent(const QString& text) {
    const int index = filled_ ? findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) : -1;
    if (currentIndex() == index) return;
    // Choosing the item writes its text, the same, into the line edit, and choosing none
    // empties it: keep what the brewer sees and where the cursor is.
    QLineEdit* const line = lineEdit();
    const int cursor = line->cursorPosition();
    setCurrentIndex(index);
    if (line->text() != text) line->setText(text);
    line->setCursorPosition(cursor);
}

void ChoiceBox::showPopup() {
    fill();
    QComboBox::showPopup();
    // With no item of the box's text the list marks none, not its first row.
    if (currentIndex() < 0 && view()->selectionModel()) view()->selectionModel()->clear();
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
    matchCurrent(text);
}

}  // namespace qv::qt
