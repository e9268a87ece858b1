// A control's colour reaches the screen: the window is rendered offscreen and the pixel
// behind each control read back, in every state the programs put it in.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include "platform/qt/form_view.h"
#include "platform/qt/qt_picture_loader.h"
#include "platform/qt/qt_scheduler.h"
#include "platform/qt/render.h"
#include "platform/testing/scripted_dialogs.h"

namespace qv::qt {
namespace {

using namespace qv::ui;

constexpr Color kMark = colors::kInfoBk;
constexpr Color kShade = 0x4080C0;  // a colour no style paints by itself

// Every kind whose colour the programs set, empty so that nothing but the colour lies where
// the pixel is read, and a few in the button face over something coloured.
struct ColourForm : Form {
    explicit ColourForm(Application& a) : Form(a, "Colours", "Farben") {
        setClientSize(420, 300);
        int y = 4;
        for (Control* c : std::initializer_list<Control*>{&label, &check, &edit, &disabledEdit,
                                                          &readOnlyEdit, &combo, &disabledCombo}) {
            c->setBounds(4, y, 120, c->kind() == ControlKind::Label ? 16 : 21);
            c->setColor(kMark);
            y += 26;
        }
        disabledCheck.setBounds(4, y, 120, 18);
        disabledCheck.setColor(kMark);
        disabledCheck.setEnabled(false);
        disabledEdit.setEnabled(false);
        readOnlyEdit.setReadOnly(true);
        disabledCombo.setEnabled(false);
        memo.setBounds(140, 4, 120, 80);
        memo.setColor(kMark);
        panel.setBounds(140, 100, 120, 60);
        panel.setColor(kShade);
        faceLabel.setBounds(8, 8, 60, 16);
        group.setBounds(280, 4, 130, 120);
        group.setColor(kShade);
        faceCheck.setBounds(8, 40, 110, 18);
        markedCheck.setBounds(8, 70, 110, 18);
        markedCheck.setColor(kMark);
    }

    Label label{*this, nullptr, "Label1", ""};
    CheckBox check{*this, nullptr, "CheckBox1", ""};
    Edit edit{*this, nullptr, "Edit1", ""};
    Edit disabledEdit{*this, nullptr, "Edit2", ""};
    Edit readOnlyEdit{*this, nullptr, "Edit3", ""};
    ComboBox combo{*this, nullptr, "ComboBox1", {"USB"}, ""};
    ComboBox disabledCombo{*this, nullptr, "ComboBox2", {"USB"}, ""};
    CheckBox disabledCheck{*this, nullptr, "CheckBox2", ""};
    Memo memo{*this, nullptr, "Memo1"};
    Panel panel{*this, nullptr, "Panel1", ""};
    Label faceLabel{*this, &panel, "Label2", ""};
    GroupBox group{*this, nullptr, "GroupBox1", ""};
    CheckBox faceCheck{*this, &group, "CheckBox3", ""};
    CheckBox markedCheck{*this, &group, "CheckBox4", ""};
};

class ViewColours : public ::testing::Test {
protected:
    // The pixel at a point of a control's rectangle (x from its right edge when negative).
    std::string shownAt(const Control& c, int x, int y) const {
        const QWidget* const w = view.widgetOf(c);
        const QPoint p = w->mapTo(&view.window(), QPoint(x < 0 ? w->width() + x : x, y));
        return QColor(shot.pixel(p)).name().toStdString();
    }
    void render(const char* file) {
        const QString folder = qEnvironmentVariableIsSet("QV_RENDER_DIR")
                                   ? qEnvironmentVariable("QV_RENDER_DIR")
                                   : renders.path();
        const QString path = folder + u'/' + QLatin1String(file);
        ASSERT_TRUE(renderToPng(view, path.toStdString()));
        shot = QImage(path);
    }
    static std::string name(Color c) { return QColor(QRgb(c)).name().toStdString(); }

    QtScheduler scheduler;
    qv::testing::ScriptedDialogs dialogs;
    QtPictureLoader loader;
    Application app{scheduler, dialogs, loader};
    ColourForm form{app};
    FormView view{form};
    QTemporaryDir renders;
    QImage shot;
};

TEST_F(ViewColours, EachControlShowsItsColour) {
    view.show();
    render("colours.png");
    struct Case {
        const Control& control;
        int x, y;  // inside the control, clear of its frame, indicator and arrow
        Color shown;
    };
    const Case cases[] = {
        {form.label, 60, 8, kMark},
        {form.check, -4, 10, kMark},
        {form.disabledCheck, -4, 9, kMark},
        {form.edit, 60, 10, kMark},
        {form.disabledEdit, 60, 10, kMark},
        {form.readOnlyEdit, 60, 10, kMark},
        {form.combo, 40, 10, kMark},
        {form.disabledCombo, 40, 10, kMark},
        {form.memo, 50, 40, kMark},
        {form.panel, 60, 40, kShade},
        {form.group, -4, 3, kShade},  // beside its caption; the style shades its frame
        {form.markedCheck, -4, 9, kMark},
        // In the button face a control takes on what lies beneath it.
        {form.faceLabel, 30, 8, kShade},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shownAt(c.control, c.x, c.y), name(c.shown)) << c.control.name();
    EXPECT_EQ(shownAt(form.faceCheck, -4, 9), shownAt(form.group, 100, 64));
    EXPECT_NE(shownAt(form.faceCheck, -4, 9), name(colors::kBtnFace));
}

TEST_F(ViewColours, ANewColourShowsAndTheFaceGivesItBack) {
    view.show();
    form.check.setColor(colors::kBtnFace);
    form.faceCheck.setColor(kMark);
    form.label.setColor(colors::kBtnFace);
    form.edit.setColor(kShade);
    render("colours_changed.png");
    EXPECT_EQ(shownAt(form.check, -4, 10), name(colors::kBtnFace));
    EXPECT_EQ(shownAt(form.faceCheck, -4, 9), name(kMark));
    EXPECT_EQ(shownAt(form.label, 60, 8), name(colors::kBtnFace));
    EXPECT_EQ(shownAt(form.edit, 60, 10), name(kShade));
}

}  // namespace
}  // namespace qv::qt
