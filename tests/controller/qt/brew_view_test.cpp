// Brews in the real Qt event loop: Start clicked on the window, the brewer call and the stop
// message as real modal boxes, under which the window timers go on; the window as rendered.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/io/files.h"
#include "platform/qt/form_view.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/render.h"
#include "tests/controller/view_fixture.h"
#include "tests/platform/qt/message_box_support.h"
#include "tests/platform/qt/test_support.h"

using qv::qt::testing::runUntil;
using qv::qt::testing::whenModal;

namespace qv::controller::test {
namespace {

// The window runs on real time here, so the tests wait with runUntil until a condition holds
// instead of advancing a clock. Input arrives as sensor lines appended to a file and as mouse
// clicks on the widgets; results are read from the form's fields, the display file and pixels of
// the rendered window.
class BrewView : public ViewTest<qt::QtDialogs> {
protected:
    // The time stamp is the same for each line, so a new reading is recognised by its value alone.
    // The temporary stream closes at the end of the statement, which puts the whole line into the
    // file before the caller goes on waiting.
    void sensorAppends(const std::string& value) {
        std::ofstream(dir / "Temperatur" / "log.txt", std::ios::binary | std::ios::app)
            << "21-12-2026 10:00:00;" << value << "\r\n";
    }
    // The state is the seventh line of the display file. A file that is absent or shorter gives an
    // empty string, so a polling caller simply keeps waiting.
    std::string displayState() const {
        const auto lines = io::splitLines([&] {
            std::ifstream in(dir / "Display" / "display.txt", std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        }());
        return lines.size() > 6 ? lines[6] : "";
    }
    static void press(QMessageBox& box, const QString& caption) {
        if (QAbstractButton* const b = qt::testing::buttonByText(box, caption))
            b->click();
        else
            ADD_FAILURE() << "no button " << caption.toStdString();
    }
    // A failed assertion leaves just this helper and the calling test goes on, so callers check
    // the effect of their clicks themselves.
    void click(ui::Control& c) const {
        auto* const button = qobject_cast<QAbstractButton*>(view->widgetOf(c));
        ASSERT_NE(button, nullptr) << c.name();
        ASSERT_TRUE(button->isVisible()) << c.name();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The window rendered to a PNG file (in QV_RENDER_DIR when set, to look at) and read back.
    QImage shot(const char* name) {
        // Without the variable the image goes to the temporary folder, which is deleted together
        // with the fixture.
        const QString folder = qEnvironmentVariableIsSet("QV_RENDER_DIR")
                                   ? qEnvironmentVariable("QV_RENDER_DIR")
                                   : renders.path();
        const QString path = folder + u'/' + QLatin1String(name);
        EXPECT_TRUE(qt::renderToPng(*view, path.toStdString()));
        return QImage(path);
    }
    // Points of an enable box behind its caption (above and below its letters, and right of
    // them), in the window.
    std::vector<QPoint> behindCaption(const ui::CheckBox& box) const {
        const QWidget* const w = view->widgetOf(box);
        std::vector<QPoint> points;
        // The points keep one or two pixels inside the edges, to miss the letters but still hit
        // the box's own background. They are mapped to the window because the image shows the
        // whole window.
        for (const QPoint p : {QPoint(30, 1), QPoint(60, 1), QPoint(30, w->height() - 2),
                               QPoint(w->width() - 3, w->height() / 2)})
            points.push_back(w->mapTo(&view->window(), p));
        return points;
    }
    // The points that do not show the colour, with what they show; empty when all do.
    static std::string otherThan(ui::Color c, const QImage& image,
                                 const std::vector<QPoint>& points) {
        // Text instead of a bool lets a failing comparison with "" print each wrong point, for
        // example "#ffffff at 40,12 ". Both colours are built from a QRgb, which makes QColor
        // ignore alpha.
        std::string other;
        for (const QPoint p : points)
            if (const QColor shown(image.pixel(p)); shown != QColor(QRgb(c)))
                other += shown.name().toStdString() + " at " + std::to_string(p.x()) + "," +
                         std::to_string(p.y()) + " ";
        return other;
    }
    QTemporaryDir renders;
};

TEST_F(BrewView, ZeroDurationRestRunsToItsStopWhileTheTimersGoOnUnderTheBoxes) {
    using Clock = std::chrono::steady_clock;
    // The first reading must be in before Start: 21.0 already lies above the rest's 20 °C, so no
    // heating delays the end of the rest.
    ASSERT_TRUE(runUntil([&] { return form->Panel1.caption() == "21.0 °C"; }));
    // Rest 1: 20 °C, no duration, stirring 1 s on and 1 s off, a brewer call at its end.
    form->CheckBox1.setChecked(true);
    form->Edit1.setText("20");
    form->Edit2.setText("0");
    form->CheckBox21.setChecked(true);
    form->Edit31.setText("1");
    form->Edit41.setText("1");
    form->CheckBox11.setChecked(true);
    form->Edit63.setText("Jodprobe");

    std::string callText;
    int stirrerChanges = 0;
    bool readUnderCall = false;
    Clock::time_point callClosed, stopShown;
    std::string stopText;
    bool readUnderStop = false, activeUnderStop = false;
    // Armed before Start is clicked, because the box runs its own event loop and this handler is
    // what closes it. The results go into locals of the test and are checked after the brew has
    // ended.
    whenModal<QMessageBox>([&](QMessageBox& call) {
        callText = call.text().toStdString();
        sensorAppends("21.5");
        std::int32_t last = form->outputs[OutputId::Stirrer].value;
        // Three changes at one second each take about three seconds, well inside the limit of 8000
        // ms. Together with the new reading they show that both the stirrer and the temperature
        // timers run while the box is open.
        readUnderCall = runUntil(
            [&] {
                if (form->outputs[OutputId::Stirrer].value != last) {
                    ++stirrerChanges;
                    last = form->outputs[OutputId::Stirrer].value;
                }
                return stirrerChanges >= 3 && form->Panel1.caption() == "21.5 °C";
            },
            8000);
        // Armed while the call is still open, so that it is waiting when OK lets the brew go on to
        // its stop message.
        whenModal<QMessageBox>([&](QMessageBox& stop) {
            stopShown = Clock::now();
            stopText = stop.text().toStdString();
            sensorAppends("22.0");
            readUnderStop = runUntil([&] { return form->Panel1.caption() == "22.0 °C"; });
            // Read before OK is pressed, since the state is expected to change only once the
            // message is closed.
            activeUnderStop = displayState() == "aktiv";
            press(stop, "OK");
        });
        // Taken before the press, so the time measured up to the stop message includes the closing
        // of the call.
        callClosed = Clock::now();
        press(call, "OK");
    });

    const auto clicked = Clock::now();
    QTest::mouseClick(view->widgetOf(form->BitBtn1), Qt::LeftButton);
    EXPECT_EQ(form->ProcessRunning, 1);
    // Waiting for the stop text as well as the idle flag makes sure that the stop handler has run
    // before its results are checked.
    ASSERT_TRUE(runUntil([&] { return form->ProcessIdle == 1 && !stopText.empty(); }, 20000));

    EXPECT_NE(callText.find("Rast wurde beendet"), std::string::npos) << callText;
    EXPECT_NE(callText.find("Jodprobe"), std::string::npos) << callText;
    EXPECT_TRUE(readUnderCall) << "stirrer changes under the call: " << stirrerChanges;
    EXPECT_NE(stopText.find("Brauvorgang wurde beendet"), std::string::npos) << stopText;
    EXPECT_TRUE(readUnderStop);
    EXPECT_TRUE(activeUnderStop) << "the state changes when the message is closed";
    // The wait under the call may use up to 8 of these 12 seconds, which leaves 4 for the rest to
    // end and the call to appear.
    EXPECT_LT(callClosed - clicked, std::chrono::seconds(12));
    EXPECT_LT(stopShown - callClosed, std::chrono::seconds(4)) << "the stop follows the call";
    EXPECT_EQ(form->outputs[OutputId::Stirrer].value, 0);
    EXPECT_EQ(form->outputs[OutputId::Heater].value, 0);
    // Polled, as the display file may be written a moment after the process has become idle.
    EXPECT_TRUE(runUntil([&] { return displayState() == "inaktiv"; }));
}

TEST_F(BrewView, TheCurrentRestIsMarkedOnScreen) {
    form->CheckBox32.setChecked(false);  // no log file: nothing here reads it
    click(form->CheckBox1);
    click(form->CheckBox2);
    ASSERT_TRUE(form->CheckBox1.checked() && form->CheckBox2.checked());
    EXPECT_EQ(
        otherThan(ui::colors::kBtnFace, shot("rest_idle.png"), behindCaption(form->CheckBox1)), "");

    click(form->BitBtn1);  // Start: rest 1 heats up
    // Checked right after the click, without waiting: the start handler has to set the current
    // rest before it returns.
    ASSERT_EQ(form->CurrentRest, 1);
    // Both boxes are judged on one image, so the marked and the unmarked rest are seen at the same
    // moment.
    const QImage brewing = shot("rest_current.png");
    EXPECT_EQ(otherThan(ui::colors::kInfoBk, brewing, behindCaption(form->CheckBox1)), "");
    EXPECT_EQ(otherThan(ui::colors::kBtnFace, brewing, behindCaption(form->CheckBox2)), "");
}

}  // namespace
}  // namespace qv::controller::test
