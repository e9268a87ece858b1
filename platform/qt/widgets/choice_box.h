#pragma once
// An editable combo box that fills its list only when the brewer opens it or steps through
// it: the settings tab offers some 3000 choices, and building them all slowed the start.
// Its list's current item is always the one whose text is the box's text (none when none is),
// so the arrow keys, the wheel and the opened list step on from the value shown.
#include <QComboBox>
#include <string>
#include <vector>

namespace qv::qt {

class ChoiceBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    void offer(const std::vector<std::string>& items);
    // Shows a text from the program. Call with the box's and its line edit's signals blocked.
    void showText(const QString& text);
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    void fill();
    void matchCurrent(const QString& text);
    std::vector<std::string> offered_;
    bool filled_ = true;
};

}  // namespace qv::qt
