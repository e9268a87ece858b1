// The settings tab in the real view: what the brewer does to a widget, by keys or through an
// accessibility client, lands in the controls and the setup file.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "platform/io/files.h"
#include "platform/qt/form_view.h"
#include "platform/testing/scripted_dialogs.h"
#include "tests/controller/view_fixture.h"
#include "tests/platform/qt/test_support.h"

using qv::qt::testing::runUntil;

namespace qv::controller::test {
namespace {

class SettingsView : public ViewTest<qv::testing::ScriptedDialogs, WindowFocus::Active> {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        if (HasFatalFailure()) return;
        form->PageControl1.setActivePage(&form->TabSheet4);  // Einstellungen
    }
    // A line of the setup file, counted from 1.
    std::string setupLine(std::size_t n) const {
        std::ifstream in(dir / "Setup" / "setup.txt", std::ios::binary);
        const auto lines = io::splitLines(std::string(std::istreambuf_iterator<char>(in), {}));
        return n - 1 < lines.size() ? lines[n - 1] : "";
    }
};

TEST_F(SettingsView, ArrowKeysStepTheAlarmBitFromTheValueShown) {
    auto* const combo = qobject_cast<QComboBox*>(view->widgetOf(form->ComboBox12));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(form->ComboBox12.text(), "128");
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);  // the last bit: nothing below it
    EXPECT_EQ(form->ComboBox12.text(), "128");
    EXPECT_EQ(form->outputs[OutputId::Alarm].lptBit, 128);
    EXPECT_EQ(setupLine(7), "LPT-Alarm;128");
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(form->ComboBox12.text(), "64");
    EXPECT_EQ(form->outputs[OutputId::Alarm].lptBit, 64);
    EXPECT_EQ(setupLine(7), "LPT-Alarm;64");
}

TEST_F(SettingsView, AnAccessibilityToggleChecksTheBoxAndTheSetupFile) {
    auto* const box = qobject_cast<QCheckBox*>(view->widgetOf(form->CheckBox38));
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(setupLine(38), "Autostart Digitemp.bat;0");
    QAccessibleInterface* const iface = QAccessible::queryAccessibleInterface(box);
    // Qt can return a null interface for an object, so both pointers are tested before the action.
    ASSERT_TRUE(iface && iface->actionInterface());
    iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    // The wait is for the form's control; the widget and the file are read after it.
    EXPECT_TRUE(runUntil([&] { return form->CheckBox38.checked(); }));
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(setupLine(38), "Autostart Digitemp.bat;1");
}

}  // namespace
}  // namespace qv::controller::test
