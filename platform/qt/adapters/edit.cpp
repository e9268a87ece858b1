#include <QLineEdit>

#include "platform/qt/adapters/adapter.h"

namespace qv::qt {
namespace {

class EditAdapter final : public AdapterFor<ui::Edit, QLineEdit> {
protected:
    QLineEdit* makeWidget(ui::Edit&, QWidget* parent, ViewHost&) const override {
        return new QLineEdit(parent);
    }
    void connectInput(ui::Edit& edit, QLineEdit& line, ViewHost& view) const override {
        // Every change of the text but the program's own (written with the signals blocked):
        // typing, pasting, undoing, and an accessibility client setting the value.
        view.on(&line, &QLineEdit::textChanged, [&view, &edit](const QString& t) {
            std::string text = t.toStdString();
            if (text != edit.text() && !edit.userType(std::move(text))) view.mirror(edit);
        });
    }
    void mirrorControl(ui::Edit& edit, QLineEdit& line, ViewHost&) const override {
        QPalette pal = line.palette();
        pal.setColor(QPalette::Base, qc(edit.color()));
        line.setPalette(pal);
        // Only a real change: setting the same text would move the brewer's cursor.
        if (const QString text = qs(edit.text()); line.text() != text) line.setText(text);
        line.setReadOnly(edit.readOnly());
        line.setFocusPolicy(edit.tabStop() ? Qt::StrongFocus : Qt::ClickFocus);
    }
};

}  // namespace

const Adapter& editAdapter() {
    static const EditAdapter adapter;
    return adapter;
}

}  // namespace qv::qt
