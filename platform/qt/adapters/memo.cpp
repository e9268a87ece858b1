#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVariant>

#include "platform/qt/adapters/adapter.h"

namespace qv::qt {
namespace {

// A message list: the program adds lines, the newest at the bottom stays in view.
class MemoAdapter final : public AdapterFor<ui::Memo, QPlainTextEdit> {
protected:
    QPlainTextEdit* makeWidget(ui::Memo&, QWidget* parent, ViewHost&) const override {
        auto* text = new QPlainTextEdit(parent);
        text->setLineWrapMode(QPlainTextEdit::NoWrap);
        text->setUndoRedoEnabled(false);
        return text;
    }
    void mirrorControl(ui::Memo& memo, QPlainTextEdit& w, ViewHost&) const override {
        QPalette pal = w.palette();
        pal.setColor(QPalette::Base, qc(memo.color()));
        w.setPalette(pal);
        w.setReadOnly(memo.readOnly());
        w.setVerticalScrollBarPolicy(memo.verticalScrollBar() ? Qt::ScrollBarAlwaysOn
                                                              : Qt::ScrollBarAlwaysOff);
        // The lines change far more often than anything else: redraw them only when they did.
        const auto revision = static_cast<qulonglong>(memo.revision());
        if (w.property("qvRevision").toULongLong() == revision && revision != 0) return;
        w.setProperty("qvRevision", revision);
        QString text;
        for (std::size_t i = 0; i < memo.count(); ++i) {
            if (i > 0) text += QLatin1Char('\n');
            text += qs(memo.lines()[i]);
        }
        w.setPlainText(text);
        w.verticalScrollBar()->setValue(w.verticalScrollBar()->maximum());
    }
};

}  // namespace

const Adapter& memoAdapter() {
    static const MemoAdapter adapter;
    return adapter;
}

}  // namespace qv::qt
