/*
 * Drives a started controller form the way a user would, by typing, moving the focus and clicking,
 * then reads back the controls and the recorded message boxes. The tests cover the range checks on
 * entry fields, the switch between manual and automatic view, the renaming of rests in text mode,
 * and the hint texts. Each test gets its form from the fixture and leaves the state it needs on
 * the controls before the click whose effect it checks.
 */
#include "tests/controller/fixture.h"

namespace qv::controller::test {
namespace {

class Window : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        start();
    }
};

// The accepted limits are inclusive: 100 stays in Edit1 while 101 falls back to 20, and 9999 stays
// in Edit2 while 10000 falls back to 60. A leading blank and "$10" pass and keep their typed form,
// but a trailing blank, a fraction or an empty field is refused.
TEST_F(Window, EntryChecksReplaceWrongEntriesWithTheDefault) {
    struct Case {
        ui::Edit* field;
        const char* typed;
        const char* result;
    };
    TForm1& f = *form;
    const Case cases[] = {
        {&f.Edit1, "101", "20"},  {&f.Edit1, "100", "100"},  {&f.Edit3, "0", "0"},
        {&f.Edit19, "-1", "20"},  {&f.Edit2, "10000", "60"}, {&f.Edit2, "9999", "9999"},
        {&f.Edit20, "", "60"},    {&f.Edit31, "12 ", "60"},  {&f.Edit41, " 12", " 12"},
        {&f.Edit50, "1.5", "60"}, {&f.Edit40, "$10", "$10"}, {&f.Edit4, "abc", "60"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that the count below covers this entry alone.
        dialogs.clear();
        ASSERT_TRUE(c.field->userType(c.typed));
        f.Button17.userFocus();  // leaving the field runs its check
        EXPECT_EQ(c.field->text(), c.result) << c.field->name() << " '" << c.typed << "'";
        // A case counts as refused when the text changed, so a refused entry must differ from its
        // default: "101" to "20" expects one box, " 12" none.
        const bool wrong = std::string(c.typed) != c.result;
        ASSERT_EQ(dialogs.shown().size(), wrong ? 1u : 0u) << c.field->name() << " " << c.typed;
        if (wrong) {
            EXPECT_EQ(dialogs.shown()[0].text, "Unerlaubte Eingabe!");
            EXPECT_EQ(dialogs.shown()[0].kind, ui::MessageKind::Plain);
            EXPECT_EQ(dialogs.shown()[0].title, "Quelvarn");
            EXPECT_EQ(dialogs.shown()[0].topLeft, (ui::Point{370, 270}));
        }
    }
}

TEST_F(Window, ManualAndAutomaticView) {
    TForm1& f = *form;
    ASSERT_TRUE(f.BitBtn10.userClick());
    for (ui::Control* c :
         {static_cast<ui::Control*>(&f.BitBtn1), static_cast<ui::Control*>(&f.BitBtn16),
          static_cast<ui::Control*>(&f.Gauge3), static_cast<ui::Control*>(&f.Edit23),
          static_cast<ui::Control*>(&f.Button29), static_cast<ui::Control*>(&f.BitBtn10)})
        EXPECT_FALSE(c->visible()) << c->name();
    for (ui::Control* c :
         {static_cast<ui::Control*>(&f.Button8), static_cast<ui::Control*>(&f.Button20),
          static_cast<ui::Control*>(&f.BitBtn11)})
        EXPECT_TRUE(c->visible()) << c->name();
    // Idle: back in the automatic view every row shows its progress, unticked ones too.
    ASSERT_TRUE(f.BitBtn11.userClick());
    for (const auto& r : f.rows()) EXPECT_TRUE(r.progress->visible());
    EXPECT_TRUE(f.BitBtn1.visible());
    EXPECT_FALSE(f.Button8.visible());
    // While a brew runs only ticked rows with a duration show them.
    f.BitBtn10Click();
    // Set by hand, so the view sees a running brew without one being started. Row 2 is ticked and
    // shows its gauge; row 3 is ticked too, but its duration of 0 hides it.
    f.ProcessRunning = 1;
    f.CheckBox2.setChecked(true);
    f.CheckBox3.setChecked(true);
    f.Edit6.setText("0");
    f.BitBtn11Click();
    EXPECT_TRUE(f.Gauge2.visible());
    EXPECT_FALSE(f.Gauge3.visible());
    EXPECT_FALSE(f.Gauge1.visible());
}

TEST_F(Window, TextModeNamesBecomeCaptionsInValueMode) {
    TForm1& f = *form;
    ASSERT_TRUE(f.Button29.userClick());
    EXPECT_TRUE(f.Edit73.visible());
    EXPECT_TRUE(f.Edit63.visible());
    EXPECT_TRUE(f.Label115.visible());
    EXPECT_FALSE(f.Label1.visible());
    EXPECT_TRUE(f.CheckBox1.visible());  // the enable box stays usable
    f.Edit73.userType("Eiweißrast");
    f.Edit74.userType("");
    // Typing alone changes no caption; the names are taken over by the click on Button30.
    EXPECT_EQ(f.CheckBox1.caption(), "Rast 1");
    ASSERT_TRUE(f.Button30.userClick());
    EXPECT_EQ(f.CheckBox1.caption(), "Eiweißrast");
    // An emptied name gives an empty caption, with no return to "Rast 2".
    EXPECT_EQ(f.CheckBox2.caption(), "");
    EXPECT_EQ(f.CheckBox3.caption(), "Rast 3");
    EXPECT_FALSE(f.Edit73.visible());
    EXPECT_TRUE(f.Button29.visible());
}

}  // namespace
// The process tab's heating options explain themselves in their hints, as worded there.
TEST_F(Window, HeatingOptionHintsEndAsWorded) {
    const struct {
        const ui::Control* box;
        const char* lastLine;
    } cases[] = {
        {&form->CheckBox36, "temperatur, ausgeschaltet."},
        {&form->CheckBox37, "Hysterese-Werts."},
    };
    for (const auto& c : cases) {
        // Must stop the test here, as back() on an empty hint is undefined.
        ASSERT_FALSE(c.box->hint().empty()) << c.box->name();
        EXPECT_EQ(c.box->hint().back(), c.lastLine) << c.box->name();
    }
}

}  // namespace qv::controller::test
