/*
 * Checks a view that turns a form made of controls into a Qt window and keeps the two in step in
 * both directions. A test changes one side, by a program write on the control or by input on the
 * widget, and then reads the other. The fixture builds pictures, application, form and view in
 * that order, and the forms count the events they raise, so a silent program write can be told
 * from a user's action. Smaller forms of their own cover pages built on demand and the remaining
 * kinds of control. The rest checks the substitution of fonts, pictures rendered to PNG and the
 * scrolling of a memo.
 */
#include "platform/qt/form_view.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimeEdit>
#include <QUrl>
#include <QWheelEvent>

#include "platform/qt/qt_picture_loader.h"
#include "platform/qt/qt_scheduler.h"
#include "platform/qt/render.h"
#include "platform/qt/widgets/image_widget.h"
#include "platform/qt/widgets/panel_widget.h"
#include "platform/testing/scripted_dialogs.h"
#include "test_support.h"

namespace qv::qt {
namespace {

using namespace qv::ui;

// The alpha byte is FF because an RGB32 image reports its pixels as opaque, and the rendering test
// compares whole pixel values with this one.
constexpr QRgb kSky = 0xFF3070C0;

// Writes the pictures the demo form loads: a blue picture with a white bar, and a
// two-state button glyph whose bottom-left magenta is the transparent colour.
struct Pictures {
    // Runs with dir already created, since members are initialised before the constructor body, so
    // both files have a directory to go to.
    Pictures() {
        QImage thermo(40, 120, QImage::Format_RGB32);
        thermo.fill(kSky);
        QPainter p(&thermo);
        // The bar covers x 16 to 23 and y 10 to 109. The red lower half starts at y 60, which
        // leaves white from y 10 to 59, and the rendering test takes its sample there.
        p.fillRect(16, 10, 8, 100, Qt::white);
        p.fillRect(16, 60, 8, 50, Qt::red);
        // The painter is ended before the save, so that the file gets the finished picture and no
        // painter is still active on the image.
        p.end();
        thermo.save(dir.filePath("Thermo.bmp"), "BMP");

        // Two 16 by 16 halves, one for each state. The squares start at x 4 and x 20, which is the
        // same place within either half.
        QImage glyph(32, 16, QImage::Format_RGB32);
        glyph.fill(0xFFFF00FF);
        QPainter g(&glyph);
        g.fillRect(4, 4, 8, 8, Qt::darkGreen);
        g.fillRect(20, 4, 8, 8, Qt::gray);
        g.end();
        glyph.save(dir.filePath("Start.bmp"), "BMP");
    }
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
    // Removes the directory and its files when it is destroyed, so a Pictures object has to
    // outlive whatever still reads from its paths.
    QTemporaryDir dir;
};

// The form behind most of the tests. Its controls are members, so they are created in the order of
// their declaration: a parent must stand above its children, and the same order decides where Tab
// goes. Moving a member changes what the focus tests see.
struct DemoForm : Form {
    // The button start is initialised here because its glyph path comes from the pictures
    // argument. Its place in the creation order is still that of its declaration, after button and
    // before hidden.
    DemoForm(Application& a, const Pictures& pictures)
        : Form(a, "Demo", "Quelvarn – Demo"),
          start(*this, &tab1, "BitBtn1", "&Start", pictures.path("Start.bmp")) {
        setClientSize(430, 300);
        setPosition(40, 30);
        pages.setBounds(4, 4, 250, 292);
        edit.setBounds(8, 10, 110, 21);
        edit.onExit = [this] { ++exits; };
        combo.setBounds(8, 40, 110, 21);
        combo.onChange = [this] { ++changes; };
        box.setBounds(8, 72, 120, 17);
        box.onClick = [this] { ++clicks; };
        button.setBounds(8, 100, 90, 25);
        button.onClick = [this] { ++buttonClicks; };
        start.setBounds(104, 100, 110, 25);
        hidden.setBounds(8, 134, 120, 16);
        // Hidden from the beginning, so that one test can find the widget hidden and another can
        // show it while the window is up.
        hidden.setVisible(false);
        readOnlyLabel.setBounds(8, 12, 60, 16);
        readOnly.setBounds(70, 10, 80, 21);
        readOnly.setReadOnly(true);
        readOnly.setHint({"Ist-Temperatur", "nur zur Anzeige"});
        panel.setBounds(262, 4, 164, 64);
        // Alignment and inner border differ from the Left and 2 that EveryChangeOfStateShows
        // writes later; with equal values that test would prove nothing.
        panel.setAlignment(Panel::Alignment::Right);
        panel.setInnerBorder(5);
        panel.setColor(colors::kBlack);
        panel.setFont({"DS-Digital", 44, true, colors::kLime});
        panelLabel.setBounds(10, 8, 30, 14);
        panelLabel.setFont({"MS Sans Serif", 11, true, colors::kLime});
        // Exactly the 40 by 120 of Thermo.bmp, so one picture pixel lands on one form pixel and
        // the rendering test can compute its sample points from these bounds.
        image.setBounds(302, 80, 40, 120);
        image.loadFromFile(pictures.path("Thermo.bmp"));
        image.onDblClick = [this] { ++dblClicks; };
        pages.onChange = [this] { ++pageChanges; };
    }

    // The page control comes first, then its sheets, then the controls on them, because each
    // constructor takes the parent declared above it.
    PageControl pages{*this, nullptr, "PageControl1"};
    TabSheet tab1{*this, pages, "TabSheet1", "&Prozess"};
    TabSheet tab2{*this, pages, "TabSheet2", "Einstellungen"};
    Edit edit{*this, &tab1, "Edit1", "20"};
    ComboBox combo{*this, &tab1, "ComboBox1", {"USB", "LPT"}, "USB"};
    CheckBox box{*this, &tab1, "CheckBox1", "Rührwerk an"};
    Button button{*this, &tab1, "Button1", "&Weiter"};
    BitBtn start;
    Label hidden{*this, &tab1, "Label1", "Verborgen"};
    Label readOnlyLabel{*this, &tab2, "Label2", "Ist:"};
    Edit readOnly{*this, &tab2, "Edit2", "78,5"};
    Panel panel{*this, nullptr, "Panel1", "78.5°"};
    Label panelLabel{*this, &panel, "Label3", "Ist"};
    Image image{*this, nullptr, "Image1"};

    int exits = 0, changes = 0, clicks = 0, buttonClicks = 0, dblClicks = 0, pageChanges = 0;

    // The sum over the counters. Tests use zero to show that none of the counting handlers ran,
    // and a difference of one to show a single event, without naming which handler it was.
    int events() const { return exits + changes + clicks + buttonClicks + dblClicks + pageChanges; }
};

// Holds one demo form with its view. The window is not shown by the fixture, so a test picks
// between view.show(), which is enough for reading state, and showActive(), which focus and
// keyboard tests need.
class FormViewTest : public ::testing::Test {
protected:
    // Yields null when the widget is of another class than W as well as when there is none. Tests
    // that use the result directly therefore also depend on the control having the expected kind
    // of widget.
    template <class W>
    W* widget(const Control& c) const {
        return qobject_cast<W*>(view.widgetOf(c));
    }
    QTabWidget* tabs() const { return widget<QTabWidget>(form.pages); }

    // The window shown and active, so that focus moves as it does for the brewer.
    void showActive() {
        // Activation is up to the window system and arrives later, so the helper waits for it.
        // Without an active window setFocus() does not deliver the focus events that the exit and
        // focus checks depend on.
        view.show();
        view.window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view.window()));
    }

    // The order of these members matters. The files exist before the form loads them, the
    // scheduler, dialogs and loader before the application that is given them, and the view comes
    // last, so it is destroyed first, while its form is still alive.
    Pictures pictures;
    QtScheduler scheduler;
    qv::testing::ScriptedDialogs dialogs;
    QtPictureLoader loader;
    Application app{scheduler, dialogs, loader};
    DemoForm form{app, pictures};
    FormView view{form};
};

TEST_F(FormViewTest, WindowAndWidgetsFollowTheFormsLayout) {
    QWidget& window = view.window();
    EXPECT_EQ(window.windowTitle(), "Quelvarn – Demo");
    EXPECT_EQ(window.size(), QSize(430, 300));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());  // not resizable
    // With the equal size limits above, this describes a fixed window that can be minimised but
    // not maximised.
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window.pos(), QPoint(40, 30));

    // Each widget sits at its bounds inside its parent control's widget.
    const std::pair<const Control*, const Control*> placed[] = {
        {&form.edit, &form.tab1}, {&form.readOnly, &form.tab2}, {&form.panelLabel, &form.panel},
        {&form.panel, nullptr},   {&form.pages, nullptr},
    };
    // A null parent in the table stands for the window itself, which is where controls without a
    // parent control must end up. The last check asks for the way back, from the widget to its
    // control.
    for (const auto& [child, parent] : placed) {
        QWidget* const w = view.widgetOf(*child);
        ASSERT_NE(w, nullptr) << child->name();
        EXPECT_EQ(w->parentWidget(), parent ? view.widgetOf(*parent) : &window) << child->name();
        const Bounds& b = child->bounds();
        EXPECT_EQ(w->geometry(), QRect(b.left, b.top, b.width, b.height)) << child->name();
        EXPECT_EQ(view.controlOf(w), child);
    }
    // An editable combo box has an inner line edit that takes the keyboard focus. It must lead
    // back to the same control, or focus inside the field would belong to nobody.
    EXPECT_EQ(view.controlOf(widget<QComboBox>(form.combo)->lineEdit()), &form.combo);
    EXPECT_EQ(tabs()->tabText(0), "&Prozess");
    EXPECT_TRUE(widget<QLineEdit>(form.readOnly)->isReadOnly());
    // A hint of two lines becomes one tool tip text joined by a line break. The duration checked
    // next is in milliseconds, so the tip stays for three seconds.
    EXPECT_EQ(widget<QLineEdit>(form.readOnly)->toolTip(), "Ist-Temperatur\nnur zur Anzeige");
    EXPECT_EQ(widget<QLineEdit>(form.readOnly)->toolTipDuration(), 3000);
    // The window is not shown in this test, and isVisible() would be false for each widget in it.
    // isHidden() tells a widget that was hidden on its own from one that merely waits for its
    // window.
    EXPECT_TRUE(view.widgetOf(form.hidden)->isHidden());
    EXPECT_FALSE(widget<QPushButton>(form.start)->icon().isNull());
    EXPECT_TRUE(widget<QPushButton>(form.button)->icon().isNull());
}

TEST_F(FormViewTest, ProgramChangesReachTheWidgetsWithoutEvents) {
    // Shown first, so that the writes meet live widgets. It also lets isVisible() below come out
    // true, which needs the window and the page of the label to be visible as well.
    view.show();
    form.edit.setText("65");
    form.combo.setItems({"USB", "LPT", "Simulation"});
    form.combo.setText("LPT");
    form.hidden.setVisible(true);
    form.button.setEnabled(false);
    form.button.setCaption("&Stopp");
    // Only the tab goes; the sheet keeps its index, so the checks below still ask for tab 1 and
    // find it invisible.
    form.tab2.setTabVisible(false);
    form.edit.setHint({"Rast-Temperatur"});

    EXPECT_EQ(widget<QLineEdit>(form.edit)->text(), "65");
    widget<QComboBox>(form.combo)->showPopup();  // the list is filled when it opens
    EXPECT_EQ(widget<QComboBox>(form.combo)->count(), 3);
    EXPECT_EQ(widget<QComboBox>(form.combo)->currentText(), "LPT");
    widget<QComboBox>(form.combo)->hidePopup();
    EXPECT_TRUE(view.widgetOf(form.hidden)->isVisible());
    EXPECT_FALSE(view.widgetOf(form.button)->isEnabled());
    EXPECT_EQ(widget<QPushButton>(form.button)->text(), "&Stopp");
    EXPECT_FALSE(tabs()->isTabVisible(1));
    EXPECT_TRUE(tabs()->isTabVisible(0));
    EXPECT_EQ(view.widgetOf(form.edit)->toolTip(), "Rast-Temperatur");
    // Even the new text of the combo box raises no change here. A check box behaves differently:
    // EveryInputReachesTheControl counts a click for a program write to it.
    EXPECT_EQ(form.events(), 0);
}

TEST_F(FormViewTest, ShowPageSwitchesTabsAsTheProgramDoes) {
    view.show();
    ASSERT_TRUE(view.showPage(1));
    EXPECT_EQ(tabs()->currentIndex(), 1);
    EXPECT_EQ(form.pages.activePage(), &form.tab2);
    ASSERT_TRUE(view.showPage(0));
    EXPECT_EQ(tabs()->currentIndex(), 0);
    // The form has two pages, with the indexes 0 and 1, so 2 is the first index out of range and
    // is refused with false.
    EXPECT_FALSE(view.showPage(2));
    // The page moved twice, in the widget and in the model, yet the handler stayed quiet: this
    // path counts as the program's, unlike a click on a tab.
    EXPECT_EQ(form.pageChanges, 0);
}

TEST_F(FormViewTest, TypingGoesThroughUserType) {
    showActive();
    QLineEdit* const line = widget<QLineEdit>(form.edit);
    line->setFocus();
    // The cursor stands behind the existing text and nothing is selected, so the key is appended:
    // 20 becomes 205.
    QTest::keyClicks(line, "5");
    EXPECT_EQ(form.edit.text(), "205");
    EXPECT_EQ(form.focused(), &form.edit);
    EXPECT_EQ(form.exits, 0);
    // A read-only field takes no typing, the model keeps its text.
    form.pages.setActivePage(&form.tab2);
    // The keys are sent straight to the widget, so it is the read-only state that keeps the 9 out
    // and not a missing focus.
    QTest::keyClicks(widget<QLineEdit>(form.readOnly), "9");
    EXPECT_EQ(form.readOnly.text(), "78,5");
}

TEST_F(FormViewTest, LeavingAFieldRaisesOneExit) {
    showActive();
    widget<QLineEdit>(form.edit)->setFocus();
    ASSERT_EQ(form.focused(), &form.edit);
    QTest::keyClick(widget<QLineEdit>(form.edit), Qt::Key_Tab);
    // The combo box was created right after the edit, which makes it the next stop for Tab.
    EXPECT_EQ(form.focused(), &form.combo);
    EXPECT_EQ(form.exits, 1);
    // Into the field and out again by mouse: one more.
    QTest::mouseClick(widget<QLineEdit>(form.edit), Qt::LeftButton);
    // Clicking into the edit leaves the combo box, which has no exit handler here. The second exit
    // comes from this click, which moves the focus on to the check box.
    QTest::mouseClick(widget<QCheckBox>(form.box), Qt::LeftButton);
    EXPECT_EQ(form.focused(), &form.box);
    EXPECT_EQ(form.exits, 2);
}

TEST_F(FormViewTest, ComboEditRaisesAChangePerKeystroke) {
    showActive();
    QComboBox* const combo = widget<QComboBox>(form.combo);
    combo->setFocus();
    // With USB selected the first key replaces it, so the model passes through L, LP and LPT. That
    // makes three changes, with no extra one for removing the old text.
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), "LPT");
    EXPECT_EQ(form.changes, 3);
    EXPECT_EQ(form.combo.text(), "LPT");
    QTest::keyClick(combo->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(form.changes, 4);
    EXPECT_EQ(form.combo.text(), "LP");
    // A pick from the list is one more change.
    emit combo->activated(0);
    EXPECT_EQ(form.changes, 5);
    EXPECT_EQ(form.combo.text(), "USB");
    EXPECT_EQ(combo->currentText(), "USB");
}

TEST_F(FormViewTest, ClickingTheCheckBoxTogglesOnceWithOneClick) {
    showActive();
    QCheckBox* const check = widget<QCheckBox>(form.box);
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_TRUE(form.box.checked());
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(form.clicks, 1);
    // A handler that refuses the new state: the widget shows the model's.
    form.box.onClick = [this] {
        ++form.clicks;
        // Setting the state raises a click of its own, so the handler is entered a second time
        // from within. The condition is false on that pass and ends the nesting; without it the
        // handler would call itself on and on.
        if (!form.box.checked()) form.box.setChecked(true);
    };
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_TRUE(form.box.checked());
    // Qt had already cleared the tick when the handler ran, so the widget agrees only if the
    // model's answer is written back to it.
    EXPECT_TRUE(check->isChecked());
}

TEST_F(FormViewTest, ButtonsImagesAndTabsReachTheirUserMethods) {
    showActive();
    QTest::mouseClick(widget<QPushButton>(form.button), Qt::LeftButton);
    EXPECT_EQ(form.buttonClicks, 1);
    QTest::mouseDClick(view.widgetOf(form.image), Qt::LeftButton);
    EXPECT_EQ(form.dblClicks, 1);
    QTabBar* const bar = tabs()->tabBar();
    // The click has to land on the second tab. The centre of its rectangle is used because the
    // centre of the whole bar could fall on another tab or on none.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(form.pages.activePage(), &form.tab2);
    EXPECT_EQ(form.pageChanges, 1);
    // Clicking the tab gives the focus to the tab bar inside the tab widget, and that counts as
    // focus on the page control.
    EXPECT_EQ(form.focused(), &form.pages);
}

TEST_F(FormViewTest, WheelTurnsOnlyTheFocusedComboBox) {
    showActive();
    QComboBox* const combo = widget<QComboBox>(form.combo);
    // One notch towards the user: an angle delta of -120 stands for one step of a common wheel.
    // The event goes straight to the combo box whether or not it has the focus, so ignoring it is
    // the widget's own decision.
    const auto turn = [&] {
        const QPointF at = QPointF(combo->rect().center());
        QWheelEvent down(at, combo->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &down);
    };
    widget<QLineEdit>(form.edit)->setFocus();
    turn();
    // The focus is in the edit, so the turn must leave the value alone. Otherwise scrolling past
    // the box would change a setting unnoticed.
    EXPECT_EQ(form.combo.text(), "USB");
    EXPECT_EQ(form.changes, 0);
    combo->setFocus();
    turn();
    EXPECT_EQ(form.combo.text(), "LPT");
    EXPECT_EQ(form.changes, 1);
}

// The list steps on from the value shown, however that value came there: set by the program,
// typed, or picked before.
TEST_F(FormViewTest, ComboListStepsFromTheShownValue) {
    const std::vector<std::string> bits = {"1", "2", "4", "8", "16", "32", "64", "128"};
    showActive();
    QComboBox* const combo = widget<QComboBox>(form.combo);
    // A negative delta steps down the list and a positive one up, as the two wheel cases show:
    // from 16 to 32 with -120 and from 16 to 8 with 120.
    const auto wheel = [&](int delta) {
        const QPointF at = QPointF(combo->rect().center());
        QWheelEvent e(at, combo->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &e);
    };
    // shown is written by the program, step is the single input, after is the text expected in
    // model and widget, and changes is how many change events the step may raise. A step against
    // either end of the list keeps the value and raises none.
    struct Case {
        const char* shown;
        std::function<void()> step;
        const char* after;
        int changes;
    };
    const Case cases[] = {
        {"128", [&] { QTest::keyClick(combo, Qt::Key_Down); }, "128", 0},  // the last one
        {"128", [&] { QTest::keyClick(combo, Qt::Key_Up); }, "64", 1},
        {"8", [&] { QTest::keyClick(combo, Qt::Key_Down); }, "16", 1},
        {"1", [&] { QTest::keyClick(combo, Qt::Key_Up); }, "1", 0},  // the first one
        {"16", [&] { wheel(-120); }, "32", 1},
        {"16", [&] { wheel(120); }, "8", 1},
        {"3", [&] { QTest::keyClick(combo, Qt::Key_Down); }, "1", 1},  // none shown: the first
    };
    for (const Case& c : cases) {
        // A fresh list each time, filled only when the brewer steps.
        form.combo.setItems({});
        // Emptying the list before filling it makes the items count as new in each round, so no
        // case can lean on the list position left by the one before.
        form.combo.setItems(bits);
        form.combo.setText(c.shown);
        combo->setFocus();
        // Cleared after the setup, so that the count covers the step alone.
        form.changes = 0;
        c.step();
        EXPECT_EQ(form.combo.text(), c.after) << c.shown;
        EXPECT_EQ(combo->currentText().toStdString(), c.after) << c.shown;
        EXPECT_EQ(form.changes, c.changes) << c.shown;
    }

    // Typed by the brewer, then stepped on.
    form.combo.setText("1");
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), "64");
    ASSERT_EQ(form.combo.text(), "64");
    EXPECT_EQ(combo->lineEdit()->cursorPosition(), 2);  // the cursor stays where typing left it
    // The 64 was typed, not picked, so the step works only if the position is looked up from the
    // text: 64 has index 6, and Down leads to 128 at index 7.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(form.combo.text(), "128");

    // The opened list marks the value shown, or nothing when no item has its text.
    for (const auto& [shown, row] : {std::pair{"32", 5}, std::pair{"33", -1}}) {
        // 32 is the sixth value and so has row 5. 33 is not in the list, so no row is marked, and
        // yet the field must keep showing 33.
        form.combo.setText(shown);
        combo->showPopup();
        // Waits until the list is really on the screen, since its current row is read below.
        ASSERT_TRUE(testing::runUntil([&] { return combo->view()->isVisible(); }));
        QCoreApplication::processEvents();  // the list takes the focus
        EXPECT_EQ(combo->currentIndex(), row) << shown;
        EXPECT_EQ(combo->view()->currentIndex().row(), row) << shown;
        EXPECT_EQ(combo->currentText().toStdString(), shown);
        combo->hidePopup();
    }
}

// Whatever way the widget changes (keys, an accessibility client), the change reaches the
// control as the brewer's input; the program's own writes stay silent.
TEST_F(FormViewTest, EveryInputReachesTheControl) {
    showActive();
    // Uses EXPECT because the lambda returns a value, and ASSERT works only in functions that
    // return nothing. The interface belongs to Qt's accessibility cache, so callers must not
    // delete it.
    const auto access = [&](const Control& c) {
        QAccessibleInterface* const iface = QAccessible::queryAccessibleInterface(view.widgetOf(c));
        EXPECT_NE(iface, nullptr) << c.name();
        return iface;
    };
    QCheckBox* const check = widget<QCheckBox>(form.box);
    QComboBox* const combo = widget<QComboBox>(form.combo);
    // input labels the case in a failure message, act performs it, and reached tells whether the
    // model has followed. reached is a function because it is asked repeatedly until it holds.
    struct Case {
        const char* input;
        std::function<void()> act;
        std::function<bool()> reached;
    };
    // The cases run in this order on one form and build on each other. The check box goes on, off
    // and on with clicks 1, 2 and 3, and the combo box goes to LPT and back to USB with changes 1
    // and 2. Moving or removing a case shifts the numbers of those after it.
    const Case cases[] = {
        {"check box: accessibility toggle",
         [&] {
             access(form.box)->actionInterface()->doAction(
                 QAccessibleActionInterface::toggleAction());
         },
         [&] { return form.box.checked() && form.clicks == 1; }},
        {"check box: accessibility press",
         [&] {
             access(form.box)->actionInterface()->doAction(
                 QAccessibleActionInterface::pressAction());
         },
         [&] { return !form.box.checked() && form.clicks == 2; }},
        {"check box: space bar",
         [&] {
             check->setFocus();
             QTest::keyClick(check, Qt::Key_Space);
         },
         [&] { return form.box.checked() && form.clicks == 3; }},
        {"edit: accessibility value", [&] { access(form.edit)->setText(QAccessible::Value, "65"); },
         [&] { return form.edit.text() == "65" && form.focused() == &form.edit; }},
        {"combo box: accessibility value of its field",
         [&] {
             // Asks for the inner line edit and not the combo box, since a client can address the
             // field directly and its text must still arrive as the combo box's input.
             QAccessible::queryAccessibleInterface(combo->lineEdit())
                 ->setText(QAccessible::Value, "LPT");
         },
         [&] { return form.combo.text() == "LPT" && form.changes == 1; }},
        {"combo box: an item of the opened list chosen without a click",
         [&] {
             // The list is filled when it opens, so index 0 means USB only from here on. The value
             // was LPT from the case before, which makes the choice a real change.
             combo->showPopup();
             combo->setCurrentIndex(0);
             combo->hidePopup();
         },
         [&] { return form.combo.text() == "USB" && form.changes == 2; }},
        {"button: accessibility press",
         [&] {
             access(form.button)
                 ->actionInterface()
                 ->doAction(QAccessibleActionInterface::pressAction());
         },
         [&] { return form.buttonClicks == 1; }},
        {"page control: accessibility press on a tab",
         [&] {
             QAccessibleInterface* const bar =
                 QAccessible::queryAccessibleInterface(tabs()->tabBar());
             ASSERT_NE(bar, nullptr);
             // The tabs are the children of the tab bar's interface, so child 1 is the second tab.
             bar->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
         },
         [&] { return form.pages.activePage() == &form.tab2 && form.pageChanges == 1; }},
    };
    for (const Case& c : cases) {
        c.act();
        // Polled rather than checked at once, because an accessibility press may take effect only
        // after further events have run.
        EXPECT_TRUE(testing::runUntil(c.reached, 2000)) << c.input;
    }
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(widget<QLineEdit>(form.edit)->text(), "65");
    // A read-only field refuses an accessibility client as it refuses typing.
    access(form.readOnly)->setText(QAccessible::Value, "99");
    EXPECT_EQ(form.readOnly.text(), "78,5");
    EXPECT_EQ(widget<QLineEdit>(form.readOnly)->text(), "78,5");

    // The program's writes: the check box's click event once, as the platform raises it, and
    // nothing from the widgets.
    const int events = form.events();
    // The box was left checked by the space bar case, so this is a real change and gives the one
    // click expected below. The new texts of edit and combo box add nothing.
    form.box.setChecked(false);
    form.edit.setText("70");
    form.combo.setText("LPT");
    // Lets pending events run before counting, so that a late signal from a widget could not slip
    // past the check.
    QCoreApplication::processEvents();
    EXPECT_EQ(form.events(), events + 1);
    EXPECT_FALSE(check->isChecked());
}

TEST_F(FormViewTest, AViewGoesWithoutEvents) {
    // A form of its own, because the view must be destroyed before the form, and the fixture's
    // view lives until the test ends.
    DemoForm own(app, pictures);
    {
        FormView shown(own);
        shown.show();
        shown.window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown.window()));
        own.pages.setActivePage(&own.tab2);  // its tab widget loses pages when it goes
        // The focused field is destroyed together with the view, which makes Qt take the focus
        // away. That must not look like the user leaving the field.
        qobject_cast<QLineEdit*>(shown.widgetOf(own.readOnly))->setFocus();
        ASSERT_EQ(own.focused(), &own.readOnly);
        // Attached only once the field has the focus, so that an exit counted from here on could
        // come only from taking the view down.
        own.readOnly.onExit = [&] { ++own.exits; };
    }
    EXPECT_EQ(own.events(), 0);
    EXPECT_EQ(own.pages.activePage(), &own.tab2);
    // The control outlives its widget. The write must find no view to tell, as the widget behind
    // it no longer exists.
    own.edit.setText("1");  // no view is told any more
}

TEST_F(FormViewTest, CloseBoxAsksTheForm) {
    showActive();
    bool allow = false;
    // Captures allow by reference, so the same handler first refuses and later agrees.
    form.onCloseQuery = [&](bool& canClose) { canClose = allow; };
    EXPECT_FALSE(view.window().close());
    EXPECT_TRUE(view.window().isVisible());
    // A refused close has to leave model and window alike: both still visible. After the agreed
    // one both are gone, so neither can drift from the other.
    EXPECT_TRUE(form.visible());
    allow = true;
    EXPECT_TRUE(view.window().close());
    EXPECT_FALSE(view.window().isVisible());
    EXPECT_FALSE(form.visible());
}

TEST_F(FormViewTest, ADisabledWindowKeepsItsCloseBoxShut) {
    showActive();
    int queries = 0;
    // Leaves the answer as it was handed in. The last close succeeds without the handler setting
    // it, so the answer starts out as permission.
    form.onCloseQuery = [&](bool&) { ++queries; };
    form.setEnabled(false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(view.window().close());
    EXPECT_TRUE(view.window().isVisible());
    EXPECT_TRUE(form.visible());
    // The refusal comes from the disabled state alone; the form is not even asked. Enabled again,
    // the next close asks exactly once.
    EXPECT_EQ(queries, 0);
    form.setEnabled(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(view.window().close());
    EXPECT_FALSE(view.window().isVisible());
    EXPECT_EQ(queries, 1);
}

// Two pages with a field below them; the second page holds a page control of its own.
struct TwoPageForm : Form {
    // Positions the controls and attaches the two counters. The second page is filled in here too,
    // although a view does not build its widgets until they are needed.
    explicit TwoPageForm(Application& a) : Form(a, "TwoPages", "Quelvarn – Seiten") {
        setClientSize(320, 240);
        pages.setBounds(4, 4, 312, 200);
        first.setBounds(8, 8, 80, 21);
        rest.setBounds(8, 8, 80, 21);
        rest.onExit = [this] { ++exits; };
        stirrer.setBounds(8, 36, 120, 17);
        stirrer.onClick = [this] { ++clicks; };
        // Its 200 by 60 area covers the field and the check box, both declared before it, so
        // stacking in plain creation order would paint it over them.
        note.setBounds(0, 0, 200, 60);  // under the field: painted, so below it
        inner.setBounds(8, 64, 280, 100);
        innerEdit.setBounds(8, 8, 80, 21);
        laterEdit.setBounds(8, 8, 80, 21);
        below.setBounds(8, 210, 80, 21);
    }
    PageControl pages{*this, nullptr, "PageControl1"};
    TabSheet process{*this, pages, "TabSheet1", "Prozess"};
    TabSheet settings{*this, pages, "TabSheet2", "Einstellungen"};
    Edit first{*this, &process, "Edit1", "1"};
    Edit rest{*this, &settings, "Edit2", "20"};
    CheckBox stirrer{*this, &settings, "CheckBox1", "Rührwerk"};
    Label note{*this, &settings, "Label1", "Hinweis"};
    // A page control on a page: its first sheet is shown along with the settings page, while the
    // second one stays unbuilt even then.
    PageControl inner{*this, &settings, "PageControl2"};
    TabSheet innerFirst{*this, inner, "TabSheet3", "USB"};
    TabSheet innerLater{*this, inner, "TabSheet4", "LPT"};
    Edit innerEdit{*this, &innerFirst, "Edit4", "0"};
    Edit laterEdit{*this, &innerLater, "Edit5", "888"};
    // Declared last, so it closes the Tab order although it stands outside the pages. Widgets
    // built later for the second page must be placed in front of it.
    Edit below{*this, nullptr, "Edit3", "0"};
    int exits = 0, clicks = 0;
};

// The controls in the window's Tab order, each once.
std::vector<const Control*> tabOrder(const FormView& view) {
    // Follows Qt's focus chain, a ring that leads back to the window. Visibility is not asked, so
    // fields on a page that is not shown are listed as well once they have widgets.
    std::vector<const Control*> out;
    QWidget* const window = &view.window();
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        // Widgets that take the focus only by click, or not at all, are part of the chain but no
        // stops for Tab.
        if (!(w->focusPolicy() & Qt::TabFocus)) continue;
        const Control* const c = view.controlOf(w);
        // A control may consist of several widgets, such as a tab widget and its tab bar, which
        // lead back to the same control. Neighbours of that sort are merged into one entry.
        if (c && (out.empty() || out.back() != c)) out.push_back(c);
    }
    return out;
}

TEST_F(FormViewTest, APageGetsItsWidgetsWhenFirstShown) {
    TwoPageForm two(app);
    FormView shown(two);
    // Searches the window by object name, which is the control's name. Asking widgetOf() instead
    // would build the page and spoil what is being tested.
    const auto made = [&](const char* name) {
        return shown.window().findChild<QWidget*>(name) != nullptr;
    };
    EXPECT_TRUE(made("Edit1"));
    EXPECT_TRUE(made("TabSheet2"));  // every tab is there from the start
    for (const char* name : {"Edit2", "CheckBox1", "Label1", "PageControl2", "Edit4"})
        EXPECT_FALSE(made(name)) << name;

    // The program changes controls that have no widgets yet.
    two.rest.setText("65");
    two.rest.setBounds(10, 12, 90, 21);
    // This write raises a click although no widget exists yet, so the clicks further down are
    // counted from a stored starting value.
    two.stirrer.setChecked(true);
    two.note.setVisible(false);
    shown.show();
    shown.window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shown.window()));
    // Showing the window builds nothing more; the second page still waits for its first use.
    EXPECT_FALSE(made("Edit2"));
    auto* const tabs =
        qobject_cast<QTabWidget*>(shown.window().findChild<QWidget*>("PageControl1"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), "Einstellungen");

    // Building is finished when this call returns, as the widgets are looked up right after it.
    // They must come up with the texts, bounds and states written before they existed.
    two.pages.setActivePage(&two.settings);
    auto* const rest = shown.window().findChild<QLineEdit*>("Edit2");
    auto* const stirrer = shown.window().findChild<QCheckBox*>("CheckBox1");
    auto* const note = shown.window().findChild<QLabel*>("Label1");
    ASSERT_TRUE(rest && stirrer && note);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(rest->parentWidget(), shown.widgetOf(two.settings));
    EXPECT_EQ(rest->text(), "65");
    EXPECT_EQ(rest->geometry(), QRect(10, 12, 90, 21));
    EXPECT_TRUE(rest->isVisible());
    EXPECT_TRUE(stirrer->isChecked());
    EXPECT_TRUE(note->isHidden());
    const QObjectList& onPage = rest->parentWidget()->children();
    // Qt keeps sibling widgets in stacking order, so a smaller index means further below. The note
    // was created after the field and must still come before it here.
    EXPECT_LT(onPage.indexOf(note), onPage.indexOf(rest));  // a label stays below the field
    EXPECT_TRUE(made("Edit4"));                             // the inner page control's shown page
    EXPECT_FALSE(made("Edit5"));                            // and not its other one

    // The brewer's input reaches the model through the user methods.
    const int programClicks = two.clicks;
    // The middle of the 90 pixel wide field lies behind its short text, so the click puts the
    // cursor at the end and the 5 makes 655 of 65.
    QTest::mouseClick(rest, Qt::LeftButton);
    QTest::keyClicks(rest, "5");
    EXPECT_EQ(two.rest.text(), "655");
    EXPECT_EQ(two.focused(), &two.rest);
    QTest::mouseClick(stirrer, Qt::LeftButton);
    EXPECT_FALSE(two.stirrer.checked());
    EXPECT_FALSE(stirrer->isChecked());
    EXPECT_EQ(two.clicks, programClicks + 1);
    // The exit came from clicking the check box, which took the focus out of the field.
    EXPECT_EQ(two.exits, 1);
    // Tab moves on in the order the controls were made, past the page to the field below.
    QLineEdit* const innerEdit = shown.window().findChild<QLineEdit*>("Edit4");
    QTest::mouseClick(innerEdit, Qt::LeftButton);
    ASSERT_EQ(two.focused(), &two.innerEdit);
    QTest::keyClick(innerEdit, Qt::Key_Tab);
    // The second sheet of the inner page control has no widgets, so Edit3 is the next stop, beyond
    // the end of the outer page.
    EXPECT_EQ(two.focused(), &two.below);
}

TEST_F(FormViewTest, PagesBuiltLaterKeepTheTabOrderOfTheControls) {
    TwoPageForm two(app);
    FormView shown(two);
    shown.show();
    shown.window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shown.window()));
    // The page control stands for its tab bar. The controls of the second page are missing because
    // they have no widgets yet.
    EXPECT_EQ(tabOrder(shown), (std::vector<const Control*>{&two.pages, &two.first, &two.below}));

    // The brewer's click on the tab shows the page and builds it.
    QTabBar* const bar = qobject_cast<QTabWidget*>(shown.widgetOf(two.pages))->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(two.pages.activePage(), &two.settings);
    ASSERT_NE(shown.window().findChild<QLineEdit*>("Edit2"), nullptr);
    EXPECT_TRUE(shown.window().findChild<QLineEdit*>("Edit2")->isVisible());
    // The new widgets stand between first and below, where their controls were declared, and not
    // at the end of the chain, where Qt puts newly made widgets. The label is absent because Tab
    // does not stop at it.
    EXPECT_EQ(tabOrder(shown),
              (std::vector<const Control*>{&two.pages, &two.first, &two.rest, &two.stirrer,
                                           &two.inner, &two.innerEdit, &two.below}));

    // Asking for a widget builds its page, shown or not.
    QWidget* const later = shown.widgetOf(two.laterEdit);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->parentWidget(), shown.widgetOf(two.innerLater));
    EXPECT_EQ(qobject_cast<QLineEdit*>(later)->text(), "888");
    // The widget exists and holds its text, but its page is not the current one. Building a page
    // must not switch to it.
    EXPECT_FALSE(later->isVisible());
    EXPECT_EQ(tabOrder(shown), (std::vector<const Control*>{
                                   &two.pages, &two.first, &two.rest, &two.stirrer, &two.inner,
                                   &two.innerEdit, &two.laterEdit, &two.below}));
}

// The kinds the demo form leaves out, each in a typical use.
struct SettingsForm : Form {
    SettingsForm(Application& a, std::string helpUrl) : Form(a, "Settings", "Einstellungen") {
        setClientSize(520, 330);
        group.setBounds(8, 8, 200, 120);
        grouped.setBounds(12, 24, 90, 17);
        date.setBounds(12, 50, 100, 21);
        date.setValue({2026, 12, 21, 10, 30, 0, 0});
        time.setBounds(12, 80, 100, 21);
        time.setValue({2026, 12, 21, 10, 30, 15, 0});
        // Attached after the starting value is set, so dateChanges counts only what happens later.
        date.onChange = [this] { ++dateChanges; };
        gauge.setBounds(8, 140, 200, 20);
        gauge.setProgress(40);
        bar.setBounds(8, 166, 200, 16);
        bar.setProgress(75);
        track.setBounds(216, 8, 36, 200);
        track.setVertical(true);
        track.setFrequency(10);
        track.onChange = [this] { ++trackChanges; };
        // The handler is already attached at this point, so trackChanges starts at 1 and the
        // slider test expects 2 after a single input.
        track.setPosition(30);  // a program change raises it too
        chart.setBounds(8, 190, 244, 132);
        help.setBounds(260, 8, 252, 180);
        help.navigate(std::move(helpUrl));
        grid.setBounds(260, 196, 252, 126);
        grid.writeRows(2, 2, {{"Rast", "°C"}, {"1", "52"}});
        grid.setVisible(true);
    }
    GroupBox group{*this, nullptr, "GroupBox1", "&Zeit"};
    CheckBox grouped{*this, &group, "CheckBox1", "Timer"};
    // The last argument selects the variant: false gives a date field and true a time field, as
    // the casts in the test show. Both hold a full date and time.
    DateTimePicker date{*this, &group, "DateTimePicker1", false};
    DateTimePicker time{*this, &group, "DateTimePicker2", true};
    Gauge gauge{*this, nullptr, "Gauge1"};
    // The same class as the gauge above but of another kind, whose widget shows no percentage
    // text.
    Gauge bar{*this, nullptr, "ProgressBar1", ControlKind::ProgressBar};
    TrackBar track{*this, nullptr, "TrackBar1", 0, 100, 0};
    Chart chart{*this, nullptr, "Chart1", "Temperaturverlauf"};
    WebBrowser help{*this, nullptr, "WebBrowser1"};
    StringGrid grid{*this, nullptr, "StringGrid1"};
    int dateChanges = 0, trackChanges = 0;
};

TEST_F(FormViewTest, EveryOtherKindShowsItsModel) {
    const QString page = pictures.dir.filePath("Hilfe.html");
    {
        // The block ends before the form is built, which closes the file and writes out its
        // content, so the browser finds the complete page.
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html><body><h2>Hilfe</h2><p>Maischen mit Quelvarn.</p></body></html>");
    }
    SettingsForm settings(app, QUrl::fromLocalFile(page).toString().toStdString());
    FormView other(settings);
    other.show();
    const auto get = [&](const Control& c) { return other.widgetOf(c); };

    EXPECT_EQ(get(settings.grouped)->parentWidget(), get(settings.group));
    EXPECT_EQ(qobject_cast<QGroupBox*>(get(settings.group))->title(), "&Zeit");
    EXPECT_EQ(qobject_cast<QDateEdit*>(get(settings.date))->date(), QDate(2026, 12, 21));
    EXPECT_EQ(qobject_cast<QTimeEdit*>(get(settings.time))->time(), QTime(10, 30, 15));
    EXPECT_EQ(qobject_cast<QProgressBar*>(get(settings.gauge))->value(), 40);
    EXPECT_TRUE(qobject_cast<QProgressBar*>(get(settings.gauge))->isTextVisible());
    EXPECT_FALSE(qobject_cast<QProgressBar*>(get(settings.bar))->isTextVisible());
    auto* const slider = qobject_cast<QSlider*>(get(settings.track));
    EXPECT_EQ(slider->orientation(), Qt::Vertical);
    EXPECT_EQ(slider->value(), 30);
    EXPECT_EQ(slider->tickInterval(), 10);
    EXPECT_TRUE(
        qobject_cast<QTextBrowser*>(get(settings.help))->toPlainText().contains("Maischen"));
    EXPECT_EQ(qobject_cast<QTableWidget*>(get(settings.grid))->item(1, 1)->text(), "52");

    // The brewer's input goes through the user methods.
    EXPECT_EQ(settings.trackChanges, 1);
    slider->setValue(60);  // as a drag or a key does, with the signals open
    EXPECT_EQ(settings.track.position(), 60);
    EXPECT_EQ(settings.trackChanges, 2);
    qobject_cast<QDateEdit*>(get(settings.date))->setDate(QDate(2027, 1, 2));
    EXPECT_EQ(settings.date.value().year, 2027);
    // The widget knows only the date, so its change must be merged into the stored value. Taking
    // over the widget's value whole would lose the 10:30.
    EXPECT_EQ(settings.date.value().hour, 10);  // the time part stays
    EXPECT_EQ(settings.dateChanges, 1);

    // With the variable set, the pictures go to that directory and can be looked at after the run;
    // otherwise they disappear with the temporary directory.
    const QString dir = qEnvironmentVariableIsSet("QV_RENDER_DIR")
                            ? qEnvironmentVariable("QV_RENDER_DIR")
                            : pictures.dir.path();
    ASSERT_TRUE(renderToPng(other, (dir + "/settings.png").toStdString()));
}

// A change of any part of a control's state, made while the view is up, shows at once.
TEST_F(FormViewTest, EveryChangeOfStateShows) {
    SettingsForm settings(app, "");
    FormView other(settings);
    other.show();
    view.show();
    const auto w = [](FormView& v, const Control& c) { return v.widgetOf(c); };
    // A dynamic_cast works without the meta-object that qobject_cast relies on, so it fits widget
    // classes whatever they declare to Qt.
    auto* const panel = dynamic_cast<PanelWidget*>(w(view, form.panel));
    auto* const image = dynamic_cast<ImageWidget*>(w(view, form.image));
    auto* const edit = qobject_cast<QLineEdit*>(w(view, form.edit));
    auto* const gauge = qobject_cast<QProgressBar*>(w(other, settings.gauge));
    auto* const slider = qobject_cast<QSlider*>(w(other, settings.track));
    ASSERT_TRUE(panel && image && edit && gauge && slider);
    struct Case {
        const char* change;
        std::function<void()> write;
        std::function<bool()> shown;
    };
    // The gauge starts at 40, so lowering the maximum to 30 has to pull the value down to 30 as
    // well. Its minimum is changed afterwards, on the range that case leaves behind.
    const Case cases[] = {
        {"panel alignment", [&] { form.panel.setAlignment(Panel::Alignment::Left); },
         [&] { return panel->alignment() == Panel::Alignment::Left; }},
        {"panel inner border", [&] { form.panel.setInnerBorder(2); },
         [&] { return panel->innerBorder() == 2; }},
        {"image stretch", [&] { form.image.setStretch(true); }, [&] { return image->stretched(); }},
        {"tab stop", [&] { form.edit.setTabStop(false); },
         [&] { return edit->focusPolicy() == Qt::ClickFocus; }},
        {"read-only", [&] { form.edit.setReadOnly(true); }, [&] { return edit->isReadOnly(); }},
        {"gauge maximum", [&] { settings.gauge.setMaxValue(30); },
         [&] { return gauge->maximum() == 30 && gauge->value() == 30; }},
        {"gauge minimum", [&] { settings.gauge.setMinValue(10); },
         [&] { return gauge->minimum() == 10; }},
        {"track orientation", [&] { settings.track.setVertical(false); },
         [&] { return slider->orientation() == Qt::Horizontal; }},
        {"track ticks", [&] { settings.track.setFrequency(25); },
         [&] { return slider->tickInterval() == 25; }},
    };
    for (const Case& c : cases) {
        c.write();
        // Checked directly after the write, with no events processed in between, so a change that
        // reached the widget only later would fail.
        EXPECT_TRUE(c.shown()) << c.change;
    }
    EXPECT_EQ(form.events(), 0);
}

// Depends on the machine having the DejaVu families and lacking the others that are asked for,
// because a family that is present is kept as it is.
TEST(FontFallback, MissingFamiliesGetALikeFace) {
    struct Case {
        const char* name;
        bool bold;
        const char* family;
        bool expectBold;
        int stretch;
    };
    // The stretch is a percentage of the normal width. MS Sans Serif becomes DejaVu Sans narrowed
    // to 88, so that texts still fit bounds laid out for the narrower face, and DS-Digital comes
    // out bold although the case does not ask for it.
    const Case cases[] = {
        {"MS Sans Serif", false, "DejaVu Sans", false, 88},
        {"Arial", true, "DejaVu Sans", true, 88},
        {"DS-Digital", false, "DejaVu Sans Mono", true, 75},
        {"Courier New", false, "DejaVu Sans Mono", false, 100},
        {"Times New Roman", false, "DejaVu Serif", false, 100},
        {"DejaVu Serif", false, "DejaVu Serif", false, 100},  // present: kept as it is
    };
    for (const Case& c : cases) {
        const QFont font = toQFont({c.name, 17, c.bold, colors::kBlack});
        EXPECT_EQ(font.family(), c.family) << c.name;
        EXPECT_EQ(font.bold(), c.expectBold) << c.name;
        EXPECT_EQ(font.pixelSize(), 17) << c.name;
        EXPECT_EQ(font.stretch(), c.stretch) << c.name;
    }
}

TEST_F(FormViewTest, RenderedFormShowsThePictureAndTheReadOut) {
    view.show();
    const QString dir = qEnvironmentVariableIsSet("QV_RENDER_DIR")
                            ? qEnvironmentVariable("QV_RENDER_DIR")
                            : pictures.dir.path();
    const std::string first = (dir + "/demo_tab1.png").toStdString();
    // Rendered without a caption, so the picture is exactly the client area and a control's bounds
    // are also its pixel positions.
    ASSERT_TRUE(renderToPng(view, first));
    view.showPage(1);
    // The caption adds to the picture, so this one is not used for comparing pixels.
    ASSERT_TRUE(renderToPng(view, (dir + "/demo_tab2.png").toStdString(), {.caption = true}));
    EXPECT_EQ(form.events(), 0);

    const QImage shot(QString::fromStdString(first));
    ASSERT_EQ(shot.size(), QSize(430, 300));
    const Bounds& img = form.image.bounds();
    // The image stands at 302, 80, so this is pixel 304, 82 of the form and 2, 2 of the picture,
    // left of the bar.
    EXPECT_EQ(shot.pixel(img.left + 2, img.top + 2), kSky);                   // the picture's sky
    // Picture position 20, 30 lies inside the bar and above y 60, where the red begins.
    EXPECT_EQ(shot.pixel(img.left + 20, img.top + 30), qRgb(255, 255, 255));  // its bar
    const Bounds& p = form.panel.bounds();
    // Three pixels from the left edge at half height lies within the inner border of 5, clear of
    // the right-aligned digits, so the plain background shows.
    EXPECT_EQ(shot.pixel(p.left + 3, p.top + p.height / 2), qRgb(0, 0, 0));  // the read-out
}

// Builds its own application and form instead of using the fixture, as the lines must be in the
// memo before the view is made. The objects stand in the order in which they need each other, with
// the view last.
TEST(FormViewMemo, ShowsTheLinesReadOnlyWithTheNewestInView) {
    QtScheduler scheduler;
    qv::testing::ScriptedDialogs dialogs;
    QtPictureLoader loader;
    Application app{scheduler, dialogs, loader};
    Form form{app, "MainForm", "Meldungen"};
    form.setClientSize(300, 200);
    Memo memo{form, nullptr, "Mem_Rcv"};
    memo.setBounds(8, 8, 280, 120);
    memo.setReadOnly(true);
    memo.setVerticalScrollBar(true);
    memo.addLine("Connected");
    // An empty line counts as a line. The lines are joined by breaks, so the widget's text ends
    // with one.
    memo.addLine("");
    FormView view{form};
    view.show();
    auto* const text = qobject_cast<QPlainTextEdit*>(view.widgetOf(memo));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->toPlainText(), "Connected\n");

    for (int i = 0; i < 50; ++i) memo.addLine("21.12.2026 10:00:00;21.5");
    // Extends the newest line in place: 21.5 becomes 21.52. The check for the ending includes the
    // line before it, which must still end in 21.5.
    memo.appendToLast("2");
    QCoreApplication::processEvents();
    EXPECT_TRUE(text->toPlainText().endsWith("21.5\n21.12.2026 10:00:00;21.52"));
    EXPECT_EQ(text->verticalScrollBar()->value(), text->verticalScrollBar()->maximum());
    // Proves that the text is longer than the field. If nothing could scroll, value and maximum
    // would both be 0 and the comparison above would hold by itself.
    EXPECT_GT(text->verticalScrollBar()->maximum(), 0);
}

}  // namespace
}  // namespace qv::qt
