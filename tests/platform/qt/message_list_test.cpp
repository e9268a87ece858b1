// A memo on screen: whatever the program did to its lines, the list shows them after the turn
// of the event loop; it takes them once per turn, and a line that grows costs an append.
#include "platform/qt/widgets/message_list.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/form_view.h"
#include "platform/qt/qt_picture_loader.h"
#include "platform/qt/qt_scheduler.h"
#include "platform/testing/scripted_dialogs.h"

namespace qv::qt {
namespace {

using namespace qv::ui;

// Drives a memo through its own calls and checks what the text widget in the form's view holds
// once the event loop has turned. The fixture listens to the widget's document and records each
// change as an edit: position, characters removed, characters added. One test compares the shown
// text after a chain of changes, the other compares the recorded edits, so it also sees how much
// was rewritten. Memo calls alone leave the screen as it was; processEvents has to run before the
// text or the edits are read.
struct Edit {
    int position, removed, added;
    bool operator==(const Edit&) const = default;
};

class MessageListTest : public ::testing::Test {
protected:
    MessageListTest() {
        form.setClientSize(300, 200);
        memo.setBounds(8, 8, 280, 120);
        memo.setReadOnly(true);
        memo.setVerticalScrollBar(true);
        memo.setMaxLines(5);
        view.show();
        // Connected after the view is shown, since the document is reached through the memo's
        // widget; document changes made before this point are not recorded.
        QObject::connect(text()->document(), &QTextDocument::contentsChange,
                         [this](int position, int removed, int added) {
                             edits.push_back({position, removed, added});
                         });
    }
    // The cast gives null if the view's widget for the memo is of another type, so these tests
    // depend on it being a QPlainTextEdit.
    QPlainTextEdit* text() const { return qobject_cast<QPlainTextEdit*>(view.widgetOf(memo)); }
    std::string shown() const { return text()->toPlainText().toStdString(); }

    // Members are built in this order and later ones take earlier ones: the application needs the
    // three services, the form the application, the memo and the view the form.
    QtScheduler scheduler;
    qv::testing::ScriptedDialogs dialogs;
    QtPictureLoader loader;
    Application app{scheduler, dialogs, loader};
    Form form{app, "MainForm", "Meldungen"};
    Memo memo{form, nullptr, "Mem_Rcv"};
    FormView view{form};
    std::vector<Edit> edits;
};

TEST_F(MessageListTest, ShowsTheLinesAfterEveryKindOfChange) {
    const std::string kLong(1500, 'x');
    // The single "a" gives whole-character prefixes an odd length (1, 3, 5 bytes), so an even byte
    // limit splits an "ä" and the cut falls one byte earlier.
    std::string umlauts = "a";  // then two bytes each: the limit falls inside one
    for (int i = 0; i < 700; ++i) umlauts += "ä";
    const std::string kCut = "\u2026";
    const std::string kShort(MessageList::kShownBytes - 1, 'x');  // a byte short of the limit
    const std::string firstTwo = std::string(MessageList::kShownBytes, 'x') + kCut + "\n" +
                                 umlauts.substr(0, MessageList::kShownBytes - 1) + kCut;
    struct Case {
        const char* change;
        std::function<void()> write;
        std::string shown;
    };
    // The cases share one memo and build on each other, so their order matters. With the limit of
    // 5, four lines plus "a", "b" and "c" make seven, and the two oldest go.
    const Case cases[] = {
        {"a first line by appending", [&] { memo.appendToLast("Con"); }, "Con"},
        {"the line grows", [&] { memo.appendToLast("nected"); }, "Connected"},
        {"lines added", [&] { memo.addLine(""), memo.appendToLast("21.5"), memo.addLine(""); },
         "Connected\n21.5\n"},
        {"a reading's outcome replaces its line",
         [&] { memo.appendToLast("99"), memo.addLine(""), memo.setFromEnd(1, "unplausibel"); },
         "Connected\n21.5\nunplausibel\n"},
        {"the last line replaced", [&] { memo.setFromEnd(0, "No COM4"); },
         "Connected\n21.5\nunplausibel\nNo COM4"},
        {"the oldest lines go at the limit",
         [&] { memo.addLine("a"), memo.addLine("b"), memo.addLine("c"); },
         "unplausibel\nNo COM4\na\nb\nc"},
        {"all lines gone at once",
         [&] {
             for (int i = 0; i < 6; ++i) memo.addLine("d");
         },
         "d\nd\nd\nd\nd"},
        {"a line break inside a line stays in it", [&] { memo.setFromEnd(2, "e\nf\rg"); },
         "d\nd\ne f g\nd\nd"},
        {"cleared", [&] { memo.clear(); }, ""},
        {"a long line shows its start", [&] { memo.addLine(kLong); },
         std::string(MessageList::kShownBytes, 'x') + kCut},
        {"and does not grow on screen", [&] { memo.appendToLast("yy"); },
         std::string(MessageList::kShownBytes, 'x') + kCut},
        {"a long line is cut between characters", [&] { memo.addLine(umlauts); },
         std::string(MessageList::kShownBytes, 'x') + kCut + "\n" +
             umlauts.substr(0, MessageList::kShownBytes - 1) + kCut},
        {"a line that grows past the limit", [&] { memo.addLine("z"), memo.appendToLast(kLong); },
         firstTwo + "\nz" + std::string(MessageList::kShownBytes - 1, 'x') + kCut},
        {"a line cut before a character", [&] { memo.setFromEnd(0, kShort + "ää"); },
         firstTwo + "\n" + kShort + kCut},
        {"the same start cut one later", [&] { memo.setFromEnd(0, kShort + "yyy"); },
         firstTwo + "\n" + kShort + "y" + kCut},
    };
    for (const Case& c : cases) {
        c.write();
        QCoreApplication::processEvents();
        EXPECT_EQ(shown(), c.shown) << c.change;
        // An empty document still has one block, hence the minimum of 1 for a cleared memo.
        // Otherwise blocks match memo lines, which also shows that a break inside a line made no
        // extra block.
        EXPECT_EQ(text()->document()->blockCount(), std::max<int>(1, memo.count())) << c.change;
        // The view is expected to stay scrolled to its end after each change.
        EXPECT_EQ(text()->verticalScrollBar()->value(), text()->verticalScrollBar()->maximum())
            << c.change;
    }
}

TEST_F(MessageListTest, ChangesReachTheScreenOncePerTurnAsAppends) {
    // Four lines and an empty one fill the limit of 5, so the next added line pushes out the
    // oldest.
    for (int i = 0; i < 4; ++i) memo.addLine("21.12.2026 10:00:00;21.5");
    memo.addLine("");
    QCoreApplication::processEvents();
    const std::string before = shown();
    edits.clear();

    for (int i = 0; i < 300; ++i) memo.appendToLast("7");  // bytes under reception
    EXPECT_EQ(shown(), before) << "not before the turn";
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(), before + std::string(300, '7'));
    // Each full line is 24 characters plus a break, so four of them put the end at 100. The text
    // is ASCII, so the byte count equals the document position.
    const int end = static_cast<int>(before.size());
    EXPECT_EQ(edits, (std::vector<Edit>{{end, 0, 300}}));

    // A completed line: the oldest goes, the line takes its outcome, a new one starts.
    edits.clear();
    memo.addLine("");
    memo.setFromEnd(1, "Temperaturwert unplausibel");
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(),
              "21.12.2026 10:00:00;21.5\n21.12.2026 10:00:00;21.5\n21.12.2026 10:00:00;21.5\n"
              "Temperaturwert unplausibel\n");
    // The oldest line goes; only the completed line and the new one are written anew.
    const int kept = 3 * 25 - 1;
    // Dropping the oldest line removes 25 characters at 0. Three lines remain, and 74 is the break
    // after the third: 301 removed is that break and the 300 sevens, 28 added is a break, the 26
    // characters of the outcome and the break before the new empty line.
    EXPECT_EQ(edits, (std::vector<Edit>{{0, 25, 0}, {kept, 301, 28}}));

    // A turn with no memo change before it must leave the document untouched.
    edits.clear();
    QCoreApplication::processEvents();
    EXPECT_TRUE(edits.empty());
}

}  // namespace
}  // namespace qv::qt
