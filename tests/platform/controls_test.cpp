/*
 * Drives the form controls without a real window: calls such as userClick and userType act as the
 * person at the screen, while setText, setChecked and the like act as the program, and the tests
 * pin down which of the two raises which event. An Application ties the controls to a virtual
 * clock, scripted dialogs and a picture loader that fails on each load. Time moves when a test
 * advances the clock, so timer results are exact to the millisecond. Answers to a box are queued
 * before the step that opens it. Further tests cover the notices a form gives its observer and the
 * date type under the pickers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "platform/errors.h"
#include "platform/testing/scripted_dialogs.h"
#include "platform/testing/virtual_scheduler.h"
#include "platform/ui/form.h"

using namespace qv;
using namespace qv::ui;

namespace {

// Acts as a disk without pictures: each load throws, so image code runs its failure path and the
// tests need no files.
class NoPictures : public io::PictureLoader {
public:
    std::shared_ptr<const io::Picture> load(const std::string& path) override {
        throw EInvalidGraphic("missing " + path);
    }
};

// Members are built in the order they are declared, so pages must come before its sheets and the
// sheets before the controls placed on them. setVisible runs in the constructor body, when all of
// them exist. The tests count on Tab1 being the active page at the start, which puts the button on
// Tab2 out of the user's reach until that tab is selected.
struct DemoForm : Form {
    explicit DemoForm(Application& a) : Form(a, "Demo", "Demo") { setVisible(true); }
    PageControl pages{*this, nullptr, "Pages"};
    TabSheet tab1{*this, pages, "Tab1", "Eins"};
    TabSheet tab2{*this, pages, "Tab2", "Zwei"};
    Edit edit{*this, &tab1, "Edit1", "20"};
    Edit other{*this, &tab1, "Edit2"};
    ComboBox combo{*this, &tab1, "Combo", {"USB", "LPT"}, "USB"};
    CheckBox box{*this, &tab1, "Box", "Box"};
    Button button{*this, &tab2, "Button", "Los"};
    Image image{*this, nullptr, "Image"};
    Timer timer{*this, "Timer", 1000, false};
};

// The order matters: app is built from the clock, the dialogs and the pictures, and form from app.
// Destruction runs the other way round, so the form goes while everything it was built on still
// exists.
struct Fixture : ::testing::Test {
    qv::testing::VirtualScheduler clock;
    qv::testing::ScriptedDialogs dialogs;
    NoPictures pictures;
    Application app{clock, dialogs, pictures};
    DemoForm form{app};
};

using Controls = Fixture;

// The exit belongs to the move of the focus, not to an edit: the first one comes although nothing
// was typed. userType brings the focus back from the other field to edit, which is why focusing
// the combo box afterwards gives the second exit.
TEST_F(Controls, ExitComesWhenFocusMovesChangedOrNot) {
    int exits = 0;
    form.edit.onExit = [&] { ++exits; };
    form.edit.userFocus();
    form.other.userFocus();
    EXPECT_EQ(exits, 1);
    form.edit.userType("21");
    form.edit.setText("22");  // the program's write raises nothing
    EXPECT_EQ(exits, 1);
    form.combo.userFocus();
    EXPECT_EQ(exits, 2);
}

// Typing replaces the old text and reports that as a change of its own: "BAT" gives four events,
// the first with an empty text and then one for each key. The typed text need not be one of the
// items.
TEST_F(Controls, ComboChangesOnUserEditsOnly) {
    std::vector<std::string> seen;
    form.combo.onChange = [&] { seen.push_back(form.combo.text()); };
    form.combo.setText("LPT");
    EXPECT_TRUE(seen.empty());
    form.combo.userTypeKeys("BAT");
    EXPECT_EQ(seen, (std::vector<std::string>{"", "B", "BA", "BAT"}));
    form.combo.userPick(0);
    EXPECT_EQ(seen.back(), "USB");
}

// Unlike the combo box, a check box reports the program's change as well, provided the state
// really changes. False to false gives nothing, false to true the first click, and the user's
// click the second, which leaves the box unchecked again.
TEST_F(Controls, CheckBoxClicksOnUserAndProgramChanges) {
    int clicks = 0;
    form.box.onClick = [&] { ++clicks; };
    form.box.setChecked(false);  // no change, no click
    form.box.setChecked(true);
    form.box.userClick();
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(form.box.checked());
}

// The user calls return whether the input arrived, and a refused one does not run the handler: of
// the three clicks just the one on the visible button of the active tab counts. Hiding the tab
// that is active moves the selection to Tab1.
TEST_F(Controls, UnreachableControlsTakeNoInput) {
    int clicks = 0;
    form.button.onClick = [&] { ++clicks; };
    EXPECT_FALSE(form.button.userClick());  // its tab is not the active one
    EXPECT_TRUE(form.pages.userSelect(form.tab2));
    EXPECT_TRUE(form.button.userClick());
    form.button.setVisible(false);
    EXPECT_FALSE(form.button.userClick());
    form.tab2.setTabVisible(false);
    EXPECT_EQ(form.pages.activePage(), &form.tab1);
    EXPECT_EQ(clicks, 1);
}

// The exception ends inside userClick and does not reach the test. The box takes its title from
// the application, not from the form. The tab has to be selected first, or the click would not get
// as far as the handler.
TEST_F(Controls, UncaughtErrorShowsTheStandardErrorBoxAndGoesOn) {
    app.setTitle("Quelvarn");
    form.pages.userSelect(form.tab2);
    form.button.onClick = [] { throw EConvertError("'x' ist kein gültiger Integerwert"); };
    form.button.userClick();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, MessageKind::Error);
    EXPECT_EQ(dialogs.shown()[0].title, "Quelvarn");
    EXPECT_EQ(dialogs.shown()[0].text, "'x' ist kein gültiger Integerwert");
}

// The requests go through app.dialogs(), which decides whether a box may still appear, while the
// fixture's dialogs object records what really got through. That is why one shown box is expected
// at the end although several were asked for.
TEST_F(Controls, AProgramOnItsWayOutWaitsForNoBox) {
    int loopsLeft = 0;
    app.onTerminate = [&] { ++loopsLeft; };
    // The end comes while a box is up: whatever the brewer chose, it answers as closed.
    dialogs.answer(0, [&] { app.terminate(); });
    // The queued action runs while this box is up, so terminate() comes before the answer is
    // handed back; the scripted choice 0 is dropped in favour of kClosed.
    EXPECT_EQ(app.dialogs().message({}), Dialogs::kClosed);
    // From then on no box is shown and nothing is chosen.
    dialogs.answer(0);
    dialogs.answerFile("/tmp/Rezept.rzt");
    dialogs.answerPrint(true);
    EXPECT_EQ(app.dialogs().message({}), Dialogs::kClosed);
    EXPECT_EQ(app.dialogs().openFile({}), std::nullopt);
    EXPECT_EQ(app.dialogs().saveFile({}), std::nullopt);
    EXPECT_FALSE(app.dialogs().print({}));
    form.pages.userSelect(form.tab2);
    form.button.onClick = [] { throw EConvertError("'x' ist kein gültiger Integerwert"); };
    form.button.userClick();  // nor the standard error box
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.fileDialogs.empty());
    EXPECT_TRUE(dialogs.printDialogs.empty());
    // Every further request leaves the loops again.
    app.terminate();
    EXPECT_EQ(loopsLeft, 2);
}

// Here the test itself is the caller, not an event handler, so the exception comes straight out of
// loadFromFile and no error box is involved.
TEST_F(Controls, MissingPictureFailsAndKeepsTheOldOne) {
    EXPECT_THROW(form.image.loadFromFile("/nowhere/Thermo21.jpg"), EInvalidGraphic);
    EXPECT_EQ(form.image.picture(), nullptr);
}

// The times in fired are milliseconds since the clock was made. Switching the timer on again at
// 600 must not start the period anew, or the first tick would come at 1600 instead of 1000.
TEST_F(Controls, TimerRules) {
    std::vector<std::uint64_t> fired;
    form.timer.onTimer = [&] { fired.push_back(clock.elapsed()); };
    form.timer.setEnabled(true);
    clock.advance(600);
    form.timer.setEnabled(true);   // on while on: the period runs on
    form.timer.setInterval(1000);  // the same interval: nothing
    clock.advance(400);
    EXPECT_EQ(fired, (std::vector<std::uint64_t>{1000}));
    clock.advance(500);
    // The clock stands at 1500, so the new period ends at 1500 + 2000 = 3500: at 3499 there is
    // still one tick, one millisecond later the second.
    form.timer.setInterval(2000);  // a new interval restarts the period
    clock.advance(1999);
    EXPECT_EQ(fired.size(), 1u);
    clock.advance(1);
    EXPECT_EQ(fired.back(), 3500u);
    form.timer.setEnabled(false);
    clock.advance(10000);
    EXPECT_EQ(fired.size(), 2u);
}

// The handler is entered again while its first call still waits in message(): the tick at 1000
// opens the box, whose action moves the clock on by 3000 and brings the ticks at 2000, 3000 and
// 4000. The test for the first tick keeps those from opening boxes of their own. The inner advance
// counts towards the same clock, hence 4000 at the end.
TEST_F(Controls, TimersFireWhileAModalBoxIsUp) {
    int ticks = 0;
    form.timer.onTimer = [&] {
        ++ticks;
        if (ticks == 1) {
            dialogs.answer(0, [&] { clock.advance(3000); });
            dialogs.message({});
        }
    };
    form.timer.setEnabled(true);
    clock.advance(1000);
    EXPECT_EQ(ticks, 4);  // the same timer fired three times while its box was up
    EXPECT_EQ(clock.elapsed(), 4000u);
}

// 600 ms after 23:59:59.500 on the last day of the year is 00:00:00.100 on 1 January. The tick
// count is 32 bits wide and starts 256 below its wrap, so it ends at 600 - 256 = 344.
TEST(VirtualClock, DateAndTickCount) {
    qv::testing::VirtualScheduler clock({2026, 12, 31, 23, 59, 59, 500});
    clock.setTickBase(0xFFFFFF00u);
    clock.advance(600);
    const auto t = clock.now();
    EXPECT_EQ(t.year, 2027);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.millisecond, 100);
    EXPECT_EQ(clock.tickCount(), static_cast<std::uint32_t>(0xFFFFFF00u + 600u));
    EXPECT_LT(clock.tickCount(), 1000u);  // wrapped
}

}  // namespace

// Lines are counted from the end starting at 0, so index 1 is the last but one. "2" and "1" join
// to "21", the empty line follows, and setFromEnd(1) then rewrites "21". That makes four changes,
// as the write to index 5 finds no line and raises no event. Reading past the top gives an empty
// string.
TEST(MemoControl, EveryChangeIsAnEventAndTheOldestLinesGoFirst) {
    qv::testing::VirtualScheduler clock;
    qv::testing::ScriptedDialogs dialogs;
    NoPictures pictures;
    Application app{clock, dialogs, pictures};
    Form form{app, "Demo", "Demo"};
    Memo memo{form, nullptr, "Memo"};
    int changes = 0;
    memo.onChange = [&] { ++changes; };

    memo.appendToLast("2");  // a first line when there is none
    memo.appendToLast("1");
    memo.addLine("");
    memo.setFromEnd(1, "21.5");
    memo.setFromEnd(5, "none");  // no such line: nothing
    EXPECT_EQ(std::vector<std::string>(memo.lines().begin(), memo.lines().end()),
              (std::vector<std::string>{"21.5", ""}));
    EXPECT_EQ(memo.fromEnd(1), "21.5");
    EXPECT_EQ(memo.fromEnd(2), "");
    EXPECT_EQ(changes, 4);

    EXPECT_EQ(memo.dropped(), 0u);
    // Two lines are there, so the limit itself removes nothing. Adding three makes five, and the
    // oldest two go; clear() then counts its three lines as dropped too, 2 + 3 = 5.
    memo.setMaxLines(3);
    for (const char* line : {"a", "b", "c"}) memo.addLine(line);
    EXPECT_EQ(std::vector<std::string>(memo.lines().begin(), memo.lines().end()),
              (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(memo.dropped(), 2u);  // every line that left the top is counted
    memo.clear();
    EXPECT_EQ(memo.dropped(), 5u);
}

namespace {

// Counts the notices each control gives its view.
struct Notices : FormObserver {
    // A control's first notice creates its entry with a count of zero before it is raised, so the
    // map holds an entry for each control that reported.
    void controlChanged(Control& c) override { ++of[&c]; }
    void formChanged() override {}
    std::map<const Control*, int> of;
};

// The starting values matter to the table of cases below: each write must differ from what the
// control holds at that moment, or it would rightly give no notice.
struct ShownForm : Form {
    explicit ShownForm(Application& a) : Form(a, "Shown", "Shown") {}
    Label label{*this, nullptr, "Label1", "Ist"};
    Edit edit{*this, nullptr, "Edit1", "20"};
    ComboBox combo{*this, nullptr, "ComboBox1", {"1", "2"}, "1"};
    CheckBox box{*this, nullptr, "CheckBox1", "Rührwerk"};
    BitBtn start{*this, nullptr, "BitBtn1", "Start", "Graphics\\Start.bmp"};
    Panel panel{*this, nullptr, "Panel1", "78.5"};
    Image image{*this, nullptr, "Image1"};
    Gauge gauge{*this, nullptr, "Gauge1"};
    TrackBar track{*this, nullptr, "TrackBar1", 0, 1000, 0};
    DateTimePicker time{*this, nullptr, "DateTimePicker1", true};
    Memo memo{*this, nullptr, "Memo1"};
};

}  // namespace

// Each change of a control's state gives exactly one notice, so a view cannot show an old
// value; writing the same state again gives none.
TEST_F(Fixture, EveryChangeOfStateIsAnnounced) {
    ShownForm f(app);
    Notices notices;
    // Set after the controls are built, so that their construction adds nothing to the counts.
    f.setObserver(&notices);
    struct Case {
        const char* change;
        Control& control;
        std::function<void()> write;
        std::function<bool()> done;
    };
    // The cases share one form and run in this order, each starting from what the earlier ones
    // left. The gauge shows it: progress 80 is pulled down to 50 by the maximum, then lifted to 60
    // by the minimum. Moving or inserting a case can change what a later one finds.
    const Case cases[] = {
        {"bounds", f.edit, [&] { f.edit.setBounds(1, 2, 3, 4); },
         [&] {
             return f.edit.bounds() == Bounds{1, 2, 3, 4};
         }},
        {"hint", f.edit, [&] { f.edit.setHint({"Rast"}); },
         [&] { return f.edit.hint().size() == 1; }},
        {"font", f.label,
         [&] {
             f.label.setFont({"Arial", 14, false, colors::kRed});
         },
         [&] { return f.label.font().height == 14; }},
        {"colour", f.panel, [&] { f.panel.setColor(colors::kBlack); },
         [&] { return f.panel.color() == colors::kBlack; }},
        {"enabled", f.box, [&] { f.box.setEnabled(false); }, [&] { return !f.box.enabled(); }},
        {"visible", f.box, [&] { f.box.setVisible(false); }, [&] { return !f.box.visible(); }},
        {"caption", f.label, [&] { f.label.setCaption("Soll"); },
         [&] { return f.label.caption() == "Soll"; }},
        {"edit text", f.edit, [&] { f.edit.setText("65"); }, [&] { return f.edit.text() == "65"; }},
        {"read-only", f.edit, [&] { f.edit.setReadOnly(true); }, [&] { return f.edit.readOnly(); }},
        {"tab stop", f.edit, [&] { f.edit.setTabStop(false); }, [&] { return !f.edit.tabStop(); }},
        {"combo items", f.combo,
         [&] {
             f.combo.setItems({"1", "2", "4"});
         },
         [&] { return f.combo.items().size() == 3; }},
        {"combo text", f.combo, [&] { f.combo.setText("4"); },
         [&] { return f.combo.text() == "4"; }},
        {"check", f.box, [&] { f.box.setChecked(true); }, [&] { return f.box.checked(); }},
        {"glyph", f.start, [&] { f.start.setGlyph("Graphics\\Stop.bmp"); },
         [&] { return f.start.glyph() == "Graphics\\Stop.bmp"; }},
        {"panel alignment", f.panel, [&] { f.panel.setAlignment(Panel::Alignment::Right); },
         [&] { return f.panel.alignment() == Panel::Alignment::Right; }},
        {"panel inner border", f.panel, [&] { f.panel.setInnerBorder(5); },
         [&] { return f.panel.innerBorder() == 5; }},
        {"image stretch", f.image, [&] { f.image.setStretch(true); },
         [&] { return f.image.stretch(); }},
        {"gauge progress", f.gauge, [&] { f.gauge.setProgress(80); },
         [&] { return f.gauge.progress() == 80; }},
        // A limit takes the progress with it, in the same notice.
        {"gauge maximum", f.gauge, [&] { f.gauge.setMaxValue(50); },
         [&] { return f.gauge.maxValue() == 50 && f.gauge.progress() == 50; }},
        {"gauge minimum", f.gauge, [&] { f.gauge.setMinValue(60); },
         [&] { return f.gauge.minValue() == 60 && f.gauge.progress() == 60; }},
        {"track position", f.track, [&] { f.track.setPosition(300); },
         [&] { return f.track.position() == 300; }},
        {"track ticks", f.track, [&] { f.track.setFrequency(100); },
         [&] { return f.track.frequency() == 100; }},
        {"track orientation", f.track, [&] { f.track.setVertical(true); },
         [&] { return f.track.vertical(); }},
        {"memo read-only", f.memo, [&] { f.memo.setReadOnly(true); },
         [&] { return f.memo.readOnly(); }},
        {"memo scroll bar", f.memo, [&] { f.memo.setVerticalScrollBar(true); },
         [&] { return f.memo.verticalScrollBar(); }},
    };
    for (const Case& c : cases) {
        notices.of.clear();
        c.write();
        EXPECT_TRUE(c.done()) << c.change;
        EXPECT_EQ(notices.of[&c.control], 1) << c.change;
        // The lookup one line up creates the control's own entry even if no notice came, so a size
        // of 1 says that no other control reported.
        EXPECT_EQ(notices.of.size(), 1u) << c.change;  // no other control's
        notices.of.clear();
        c.write();
        EXPECT_EQ(notices.of[&c.control], 0) << c.change << ", again";
    }
    // notices is declared after f and is destroyed first; without this the form would be left with
    // a pointer to a dead observer while it is torn down.
    f.setObserver(nullptr);
}

namespace {

// Both kinds of picker hold a full date and time, and both accept setDate as well as setTime;
// setValue replaces the whole value.
TEST_F(Controls, DatePickerAndTimePickerEachReplaceOnlyTheirPart) {
    DateTimePicker date(form, nullptr, "DateTimePicker1", false);
    DateTimePicker time(form, nullptr, "DateTimePicker2", true);
    date.setValue({2026, 12, 20, 8, 15, 30, 250});
    time.setValue({2000, 1, 1, 0, 0, 0, 0});

    time.setTime({2026, 12, 21, 18, 45, 5, 999});  // only the time part is taken
    EXPECT_EQ(time.value(), (LocalDateTime{2000, 1, 1, 18, 45, 5, 999}));
    date.setDate({2027, 2, 3, 23, 59, 59, 0});  // only the date part
    EXPECT_EQ(date.value(), (LocalDateTime{2027, 2, 3, 8, 15, 30, 250}));
    // The dialog's OK: both end up holding the chosen date at the chosen time.
    date.setTime(time.value());
    // Neither write touches the part the other one reads: date has just taken 18:45:05.999 and
    // kept its day, and that day is what time takes over here.
    time.setDate(date.value());
    EXPECT_EQ(date.value(), (LocalDateTime{2027, 2, 3, 18, 45, 5, 999}));
    EXPECT_EQ(time.value(), date.value());
}

// The pairs after the first have smaller fields that point the other way, such as 30 November
// against 1 December, where the earlier date has the larger day. A comparison that did not start
// at the year and work downwards would fail on them.
TEST(LocalDateTime, OrdersByTimeToTheMillisecond) {
    const struct {
        LocalDateTime a, b;
    } earlier[] = {
        {{2026, 12, 21, 10, 0, 0, 0}, {2026, 12, 21, 10, 0, 0, 1}},
        {{2026, 12, 21, 23, 59, 59, 999}, {2026, 12, 22, 0, 0, 0, 0}},
        {{2026, 12, 31, 0, 0, 0, 0}, {2027, 1, 1, 0, 0, 0, 0}},
        {{2026, 11, 30, 12, 0, 0, 0}, {2026, 12, 1, 0, 0, 0, 0}},
    };
    for (const auto& c : earlier) {
        EXPECT_LT(c.a, c.b);
        EXPECT_FALSE(c.b <= c.a);
    }
    EXPECT_GE((LocalDateTime{2026, 12, 21, 10, 0, 0, 0}),
              (LocalDateTime{2026, 12, 21, 10, 0, 0, 0}));
}

// Disabling the form blocks the user's calls, not the program's: setChecked still changes the box
// and still raises its click. A close by the user is turned away before the close query is asked,
// so the form stays visible and the count stays 0.
TEST_F(Controls, ADisabledWindowTakesNoInput) {
    int clicks = 0;
    form.box.onClick = [&] { ++clicks; };
    form.setEnabled(false);
    EXPECT_FALSE(form.box.userClick());
    EXPECT_FALSE(form.edit.userType("30"));
    form.box.setChecked(true);  // the program still may
    EXPECT_EQ(clicks, 1);
    int queries = 0;
    // The handler leaves its bool as it came, and the later close goes through: without an
    // objection from the query, the form closes.
    form.onCloseQuery = [&](bool&) { ++queries; };
    EXPECT_FALSE(form.userClose());
    EXPECT_TRUE(form.visible());
    EXPECT_EQ(queries, 0);
    form.setEnabled(true);
    EXPECT_TRUE(form.box.userClick());
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(form.userClose());
    EXPECT_FALSE(form.visible());
    EXPECT_EQ(queries, 1);
}

}  // namespace
