#pragma once
// An editable combo box that fills its list only when the brewer opens it or steps through
// it: the settings tab offers some 3000 choices, and building them all slowed the start.
#include <QComboBox>
#include <string>
#include <vector>

namespace qv::qt {

class ChoiceBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    void offer(const std::vector<std::string>& items);
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    void fill();
    std::vector<std::string> offered_;
    bool filled_ = true;
};

}  // namespace qv::qt
