#pragma once
// A message list on screen: a memo's lines, the newest at the bottom kept in view.
//
// Laying a long text out again costs far more than a change of it (the bridge adds each
// received byte to its last line), so the list edits only what changed since it last showed
// the lines: lines gone from the top are cut, a line that grew gets its new end appended, and
// only lines that differ are written anew. A line longer than any use of the list shows its
// first kShownBytes and "…": a run of bytes without a line end stops costing anything on
// screen once it is that long.
#include <QPlainTextEdit>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "platform/ui/controls.h"

namespace qv::qt {

class MessageList final : public QPlainTextEdit {
public:
    static constexpr std::size_t kShownBytes = 1000;

    explicit MessageList(QWidget* parent);
    void showLines(const ui::Memo& memo);

private:
    bool shownOnce_ = false;
    std::uint64_t revision_ = 0;     // the memo's, when last shown
    std::uint64_t dropped_ = 0;      // the memo's count of lines gone from the top, then
    std::deque<std::string> shown_;  // the lines as shown, each cut where too long
};

}  // namespace qv::qt
