#include <QLineEdit>
#include <QSignalBlocker>

#include "platform/qt/adapters/adapter.h"
#include "platform/qt/widgets/choice_box.h"

namespace qv::qt {
namespace {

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
