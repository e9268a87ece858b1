// The timer-start dialog in the real view, opened with the timer button: its OK and
// "Abbrechen" show their pictures from the install folder, a green tick and a red cross.
#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <QTest>

#include "platform/qt/form_view.h"
#include "platform/testing/scripted_dialogs.h"
#include "tests/controller/view_fixture.h"

namespace qv::controller::test {
namespace {

class TimerDialogView : public ViewTest<qv::testing::ScriptedDialogs> {};

// Pixels of a glyph that are plainly green and plainly red.
struct Inks {
    int green = 0;
    int red = 0;
};

Inks inksOf(const QPushButton& button) {
    const QImage image = button.icon().pixmap(button.iconSize()).toImage();
    Inks inks;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() < 128) continue;
            inks.green += c.green() > 120 && c.red() < 90;
            inks.red += c.red() > 160 && c.green() < 90;
        }
    return inks;
}

TEST_F(TimerDialogView, OkAndAbbrechenShowTheirPictures) {
    TForm2& dialog = *form->Form2;
    qt::FormView dialogView(dialog);
    QTest::mouseClick(view->widgetOf(form->BitBtn16), Qt::LeftButton);
    ASSERT_TRUE(dialog.visible());

    auto* const ok = qobject_cast<QPushButton*>(dialogView.widgetOf(dialog.BitBtn1));
    auto* const abort = qobject_cast<QPushButton*>(dialogView.widgetOf(dialog.BitBtn2));
    ASSERT_TRUE(ok && abort);
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(abort->text(), "Abbrechen");
    ASSERT_FALSE(ok->icon().isNull()) << dialog.BitBtn1.glyph();
    ASSERT_FALSE(abort->icon().isNull()) << dialog.BitBtn2.glyph();
    const Inks tick = inksOf(*ok), cross = inksOf(*abort);
    EXPECT_GT(tick.green, 40);
    EXPECT_EQ(tick.red, 0);
    EXPECT_GT(cross.red, 40);
    EXPECT_EQ(cross.green, 0);

    // The pictures change nothing of what the buttons do.
    QTest::mouseClick(abort, Qt::LeftButton);
    EXPECT_FALSE(dialog.visible());
    EXPECT_EQ(dialog.Label5.caption(), "false");
}

}  // namespace
}  // namespace qv::controller::test
