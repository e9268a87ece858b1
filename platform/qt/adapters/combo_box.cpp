#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>

#include "platform/qt/adapters/adapter.h"
#include "platform/qt/widgets/choice_box.h"

namespace qv::qt {
namespace {

void settle(ui::ComboBox& combo, ChoiceBox& box, ViewHost& view) {
    const QString shown = box.currentText();
    if (shown.toStdString() == combo.text()) return;
    const int index = box.currentIndex();
    const bool picked = index >= 0 && static_cast<std::size_t>(index) < combo.items().size() &&
                        qs(combo.items()[static_cast<std::size_t>(index)]) == shown;
    const bool taken = picked ? combo.userPick(static_cast<std::size_t>(index))
                              : combo.userType(shown.toStdString());
    if (!taken) view.mirror(combo);
}

class ComboBoxAdapter final : public AdapterFor<ui::ComboBox, ChoiceBox> {
protected:
    ChoiceBox* makeWidget(ui::ComboBox&, QWidget* parent, ViewHost& view) const override {
        auto* box = new ChoiceBox(parent);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setCompleter(nullptr);  // the text is what the brewer typed, nothing more
        box->setMaxVisibleItems(8);
        view.guardWheel(box);
        return box;
    }
    void connectInput(ui::ComboBox& combo, ChoiceBox& box, ViewHost& view) const override {
        view.on(box.lineEdit(), &QLineEdit::textEdited, [&view, &combo](const QString& t) {
            if (!combo.userType(t.toStdString())) view.mirror(combo);
        });
        view.on(&box, &QComboBox::activated, [&view, &combo](int index) {
            if (index < 0 || !combo.userPick(static_cast<std::size_t>(index))) view.mirror(combo);
        });
        // An accessibility client sets the text, or chooses an item, with neither a key nor a
        // click: the text changes without the signals above. Whatever still differs from the
        // control once the event is done reaches it as the brewer's edit or pick. (The box's
        // own step by key or wheel writes the text first and is picked right after.)
        view.on(box.lineEdit(), &QLineEdit::textChanged, [&view, &combo, &box](const QString&) {
            QTimer::singleShot(0, &box, [&view, &combo, &box] { settle(combo, box, view); });
        });
    }
    void mirrorControl(ui::ComboBox& combo, ChoiceBox& box, ViewHost&) const override {
        QPalette pal = box.palette();
        pal.setColor(QPalette::Base, qc(combo.color()));
        box.setPalette(pal);
        const QSignalBlocker blockLine(box.lineEdit());
        box.offer(combo.items());
        box.showText(qs(combo.text()));
    }
};

}  // namespace

const Adapter& comboBoxAdapter() {
    static const ComboBoxAdapter adapter;
    return adapter;
}

}  // namespace qv::qt
