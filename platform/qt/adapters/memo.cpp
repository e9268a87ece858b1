/*
 * Mirrors a memo one way into its list widget: colour, read-only state, scroll bar and lines go
 * out, and no widget input is connected back.
 */
#include "platform/qt/adapters/adapter.h"
#include "platform/qt/widgets/message_list.h"

namespace qv::qt {
namespace {

// A message list: the program adds lines, the newest at the bottom stays in view.
class MemoAdapter final : public AdapterFor<ui::Memo, MessageList> {
public:
    bool oncePerTurn() const override { return true; }

protected:
    MessageList* makeWidget(ui::Memo&, QWidget* parent, ViewHost&) const override {
        return new MessageList(parent);
    }
    void mirrorControl(ui::Memo& memo, MessageList& w, ViewHost&) const override {
        QPalette pal = w.palette();
        pal.setColor(QPalette::Base, qc(memo.color()));
        w.setPalette(pal);
        w.setReadOnly(memo.readOnly());
        w.setVerticalScrollBarPolicy(memo.verticalScrollBar() ? Qt::ScrollBarAlwaysOn
                                                              : Qt::ScrollBarAlwaysOff);
        // Mirrors are gathered per turn, so one call may bring several new lines, or none when
        // only the colour changed.
        w.showLines(memo);
    }
};

}  // namespace

const Adapter& memoAdapter() {
    // One instance serves every memo, so it must keep no state of a single one.
    static const MemoAdapter adapter;
    return adapter;
}

}  // namespace qv::qt
