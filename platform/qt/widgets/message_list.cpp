#include "platform/qt/widgets/message_list.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <string_view>

namespace qv::qt {
namespace {

constexpr std::string_view kCut = "\u2026";

// How much of a line the list shows: all of it, or its first bytes up to a character's start.
std::size_t shownBytes(const std::string& line) {
    if (line.size() <= MessageList::kShownBytes) return line.size();
    std::size_t n = MessageList::kShownBytes;
    while (n > 0 && (static_cast<unsigned char>(line[n]) & 0xC0) == 0x80) --n;
    return n;
}

// A line as the list shows it: whole, or cut and followed by "…".
std::string shownOf(const std::string& line) {
    const std::size_t n = shownBytes(line);
    if (n == line.size()) return line;
    std::string shown = line.substr(0, n);
    shown += kCut;
    return shown;
}

// Whether `shown` is how the list shows `line`, without making that text.
bool shows(const std::string& shown, const std::string& line) {
    const std::size_t n = shownBytes(line);
    if (n == line.size()) return shown == line;
    return shown.size() == n + kCut.size() && shown.ends_with(kCut) &&
           line.compare(0, n, shown, 0, n) == 0;
}

// The text as one block of the document: the characters that would start a new one become
// blanks, so that block i stays line i.
QString blockText(std::string_view text) {
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    for (QChar& c : s)
        if (c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) ||
            c == QChar(0xFDD1))
            c = u' ';
    return s;
}

}  // namespace

MessageList::MessageList(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setUndoRedoEnabled(false);
}

void MessageList::showLines(const ui::Memo& memo) {
    if (shownOnce_ && memo.revision() == revision_) return;
    shownOnce_ = true;
    revision_ = memo.revision();
    const std::deque<std::string>& lines = memo.lines();
    QTextCursor cursor(document());

    // Lines gone from the top since.
    const std::uint64_t gone = memo.dropped() - dropped_;
    dropped_ = memo.dropped();
    if (gone > 0 && gone >= shown_.size()) {
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
        shown_.clear();
    } else if (gone > 0) {
        cursor.movePosition(QTextCursor::Start);
        cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor,
                            static_cast<int>(gone));
        cursor.removeSelectedText();
        shown_.erase(shown_.begin(), shown_.begin() + static_cast<std::ptrdiff_t>(gone));
    }

    // The lines up to the first that differs stay; the last shown one may only have grown.
    std::size_t same = 0;
    const std::size_t both = std::min(shown_.size(), lines.size());
    while (same < both && shows(shown_[same], lines[same])) ++same;
    if (same + 1 == shown_.size() && same < lines.size()) {
        std::string now = shownOf(lines[same]);
        if (now.starts_with(shown_[same])) {
            cursor.movePosition(QTextCursor::End);
            cursor.insertText(blockText(std::string_view(now).substr(shown_[same].size())));
            shown_[same] = std::move(now);
            ++same;
        }
    }

    // The rest is written anew, in one edit, so that only these lines are laid out again.
    if (same < shown_.size() || same < lines.size()) {
        if (same == 0) {
            cursor.select(QTextCursor::Document);
        } else {
            const QTextBlock kept = document()->findBlockByNumber(static_cast<int>(same) - 1);
            cursor.setPosition(kept.position() + kept.length() - 1);
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        }
        shown_.resize(same);
        QString added;
        for (std::size_t i = same; i < lines.size(); ++i) {
            if (i > 0) added += u'\n';
            shown_.push_back(shownOf(lines[i]));
            added += blockText(shown_.back());
        }
        if (added.isEmpty())
            cursor.removeSelectedText();
        else
            cursor.insertText(added);
    }
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

}  // namespace qv::qt
