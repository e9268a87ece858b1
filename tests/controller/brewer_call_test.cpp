// The brewer call: the box, the loop of showings with the mode button, the alarm pair while
// the box is up, and the dialog with the caller's captions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/controller/fixture.h"

namespace qv::controller::test {
namespace {

constexpr const char* kHead = "Rast wurde beendet !\r";
constexpr const char* kTail = "- OK um Brauvorgang fortzusetzen.";

class BrewerCallTest : public ControllerTest {
protected:
    // Makes a call due without brewing, by setting the pending flag by hand. No box appears until
    // the clock advances and the window checks the flag, so a test queues its answers between this
    // call and clock.advance. Rests count from 1, rows from 0.
    TForm1& raiseCall(int rest, const std::string& text) {
        TForm1& f = start();
        f.rows()[static_cast<std::size_t>(rest - 1)].callText->setText(text);
        f.CurrentRest = rest;
        f.BrewerCallPending = 1;
        return f;
    }
    // The call box with index n in order of showing, or null if there were fewer. The title is
    // tested first, so boxes with other titles do not move the count. The pointer leads into the
    // record of shown boxes and must not be used after dialogs.clear().
    const ui::MessageRequest* callBox(std::size_t n = 0) const {
        std::size_t seen = 0;
        for (const auto& box : dialogs.shown())
            if (box.title == "Informationen" && seen++ == n) return &box;
        return nullptr;
    }
    std::size_t callBoxes() const {
        std::size_t n = 0;
        for (const auto& box : dialogs.shown()) n += box.title == "Informationen";
        return n;
    }
    // The alarm output sampled every 100 ms for `ms`.
    std::string alarmTrace(const TForm1& f, int ms) {
        // Time moves before each sample, so the first character stands for 100 ms after the call,
        // and 10000 ms give 100 characters. Inside an answer callback this lets the timers run
        // while the box is open.
        std::string trace;
        for (int t = 0; t < ms; t += 100) {
            clock.advance(100);
            trace += f.outputs[OutputId::Alarm].value != 0 ? '#' : '.';
        }
        return trace;
    }
};

TEST_F(BrewerCallTest, TextAndPlaceByLength) {
    struct Case {
        std::size_t length;
        int left;
    };
    // The left offset from the window shrinks as the text grows, from 350 through 265 to 100;
    // lengths 0 and 15 share 350. The distance from the top stays 250.
    for (const Case c : {Case{0, 350}, Case{15, 350}, Case{60, 265}, Case{95, 100}}) {
        dialogs.clear();
        // The old window must be gone before the next is built. The assignment in start() alone
        // would destroy it only after the new one had been constructed.
        if (form) form.reset();
        const std::string text(c.length, 'x');
        TForm1& f = raiseCall(3, text);
        dialogs.answer(0);
        clock.advance(1000);
        const ui::MessageRequest* box = callBox();
        ASSERT_NE(box, nullptr) << c.length;
        EXPECT_EQ(box->kind, ui::MessageKind::Information);
        EXPECT_EQ(box->text, c.length == 0 ? std::string(kHead) + "\r" + kTail
                                           : std::string(kHead) + "\r" + text + "\r\r" + kTail);
        EXPECT_EQ(box->buttons, (std::vector<std::string>{"OK", "Alarm still"}));
        ASSERT_TRUE(box->topLeft.has_value());
        EXPECT_EQ(*box->topLeft, (ui::Point{f.left() + c.left, f.top() + 250})) << c.length;
        // Escape and Enter both press OK: the set holds neither Cancel nor No.
        EXPECT_EQ(box->defaultButton, 0);
        EXPECT_EQ(box->cancelButton, 0);
        EXPECT_EQ(f.BrewerCallPending, 0);
    }
}

TEST_F(BrewerCallTest, TheAlarmPulsesWhileTheBoxIsUpAndStopsAtOk) {
    TForm1& f = raiseCall(3, "Jod-Probe machen");
    std::string trace;
    bool checkOffWhileUp = false;
    std::size_t depthWhileUp = 0;
    // The callback runs while the box is up. Sampling starts at 100 ms, so the first second on
    // gives only 9 marks, up to 900 ms. Then 1000 to 4900 ms give 40 off, 5000 to 5900 ms 10 on,
    // 6000 to 9900 ms 40 off, and the sample at 10000 ms is on again.
    dialogs.answer(0, [&] {
        checkOffWhileUp = !f.MessageTimer.enabled();
        trace = alarmTrace(f, 10000);
        depthWhileUp = static_cast<std::size_t>(dialogs.maxDepth());
    });
    clock.advance(1000);
    // 1 s on, 4 s off, from the showing on.
    EXPECT_EQ(trace, std::string(9, '#') + std::string(40, '.') + std::string(10, '#') +
                         std::string(40, '.') + "#");
    EXPECT_TRUE(checkOffWhileUp);
    EXPECT_EQ(depthWhileUp, 1u);  // no second call beneath the first
    EXPECT_EQ(callBoxes(), 1u);
    EXPECT_EQ(f.BrewerCallPending, 0);
    EXPECT_TRUE(f.MessageTimer.enabled());
    // The trace ended with the alarm on, so this holds only if ending the call switches the output
    // off. Both pulse timers must be off too, or the alarm would come back.
    EXPECT_EQ(f.outputs[OutputId::Alarm].value, 0);
    EXPECT_FALSE(f.TimerAEin.enabled());
    EXPECT_FALSE(f.TimerAAus.enabled());
    clock.advance(10000);
    EXPECT_EQ(callBoxes(), 1u);
    EXPECT_EQ(f.outputs[OutputId::Alarm].value, 0);
}

TEST_F(BrewerCallTest, TheModeButtonPressedTwiceThenOk) {
    TForm1& f = raiseCall(2, "Malz zugeben");
    std::vector<int> alarmAtShowing;
    const auto sample = [&] { alarmAtShowing.push_back(f.outputs[OutputId::Alarm].value != 0); };
    // The second button names the mode it switches to, so the two presses lead from pulsing to
    // Alarm still and on to Alarm aktiv, and OK then ends the call in that mode.
    dialogs.answer(1, sample);
    dialogs.answer(1, sample);
    dialogs.answer(0, [&] {
        sample();
        // After 3 s a pulsing alarm would be in its 4 s pause, so an output that is still on tells
        // Alarm aktiv from pulsing.
        clock.advance(3000);
        alarmAtShowing.push_back(f.outputs[OutputId::Alarm].value !=
                                 0);  // "Alarm aktiv": on throughout
    });
    clock.advance(1000);
    ASSERT_EQ(callBoxes(), 3u);
    const char* seconds[] = {"Alarm still", "Alarm aktiv", "Alarm pulsen"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(callBox(i)->buttons[1], seconds[i]);
        EXPECT_EQ(callBox(i)->text, callBox(0)->text);
        EXPECT_EQ(callBox(i)->topLeft, callBox(0)->topLeft);
    }
    EXPECT_EQ(alarmAtShowing, (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(f.Button1.caption(), "Alarm aktiv");
    EXPECT_EQ(f.outputs[OutputId::Alarm].value, 0);
    EXPECT_FALSE(f.TimerAEin.enabled());
    EXPECT_FALSE(f.TimerAAus.enabled());
}

TEST_F(BrewerCallTest, TheCloseBoxShowsTheCallAgainWithTheAlarmOnAgain) {
    TForm1& f = raiseCall(1, "");
    // The -1 tells a second showing that never came from one with the alarm off.
    int alarmAtSecondShowing = -1;
    dialogs.answer(ui::Dialogs::kClosed, [&] { clock.advance(2000); });  // alarm off by now
    dialogs.answer(0, [&] { alarmAtSecondShowing = f.outputs[OutputId::Alarm].value != 0; });
    clock.advance(1000);
    EXPECT_EQ(callBoxes(), 2u);
    EXPECT_EQ(alarmAtSecondShowing, 1);
    EXPECT_EQ(callBox(0)->text, std::string(kHead) + "\r" + kTail);
    EXPECT_EQ(f.BrewerCallPending, 0);
}

TEST_F(BrewerCallTest, ACaptionThatIsNoModeShowsThePulseCaptionsAndEndsOnlyWithOk) {
    TForm1& f = raiseCall(4, "Läutern");
    f.Button1.setCaption("Alarm laut");
    // Closing changes no mode, so the second showing offers the same caption. Pressing that button
    // sets Alarm still, and the third showing offers Alarm aktiv.
    dialogs.answer(ui::Dialogs::kClosed);
    dialogs.answer(1);  // the button reads "Alarm still" and switches to it
    dialogs.answer(0);
    clock.advance(1000);
    ASSERT_EQ(callBoxes(), 3u);
    EXPECT_EQ(callBox(0)->buttons, (std::vector<std::string>{"OK", "Alarm still"}));
    EXPECT_EQ(callBox(1)->buttons, (std::vector<std::string>{"OK", "Alarm still"}));
    EXPECT_EQ(callBox(2)->buttons, (std::vector<std::string>{"OK", "Alarm aktiv"}));
    EXPECT_EQ(f.Button1.caption(), "Alarm still");
    EXPECT_EQ(f.BrewerCallPending, 0);
}

TEST_F(BrewerCallTest, NoCallNoBoxAndACallAfterAStopHasNoText) {
    TForm1& f = start();
    f.Edit63.setText("Text");
    f.CurrentRest = 1;
    clock.advance(5000);
    EXPECT_EQ(callBoxes(), 0u);

    // Rest 0 has no row, so there is no text to look up. The call is still shown, with head and
    // tail only.
    f.CurrentRest = 0;  // stopped while the call was due
    f.BrewerCallPending = 1;
    dialogs.answer(0);
    clock.advance(1000);
    ASSERT_EQ(callBoxes(), 1u);
    EXPECT_EQ(callBox()->text, std::string(kHead) + "\r" + kTail);
}

TEST_F(BrewerCallTest, TheOtherTimersGoOnUnderTheBox) {
    TForm1& f = raiseCall(1, "");
    f.TimerREin.setInterval(2000);
    f.TimerRAus.setInterval(3000);
    f.TimerREin.setEnabled(true);
    std::string stirrer;
    std::string temperatureBefore, temperatureAfter;
    dialogs.answer(0, [&] {
        // Written while the box is up, and the caption is read before it closes, so 55.5 can only
        // have come through a temperature tick under the box.
        write("Temperatur/log.txt", "21-12-2026 10:00:01;55.5\r\n");
        for (int i = 0; i < 10; ++i) {
            clock.advance(1000);
            stirrer += f.outputs[OutputId::Stirrer].value != 0 ? '#' : '.';
        }
        temperatureAfter = f.Panel1.caption();
    });
    clock.advance(1000);
    EXPECT_NE(stirrer.find("#."), std::string::npos) << stirrer;
    EXPECT_NE(stirrer.find(".#"), std::string::npos) << stirrer;
    EXPECT_EQ(temperatureAfter, "55.5 °C");
}

// ---------------------------------------------------------------------------------------
// The dialog with the caller's captions

class MessageDlgCaptionsTest : public ControllerTest {};

TEST_F(MessageDlgCaptionsTest, ButtonsInTheirOrderWithTheGivenCaptions) {
    TForm1& f = start();
    struct Case {
        MsgDlgButtons buttons;
        std::vector<std::string> captions;
        std::vector<std::string> shown;
        // Indexes into the shown buttons. The cancel button is the one Escape presses, -1 where no
        // button takes it, as with Retry and Ignore.
        int defaultButton, cancelButton;
        int pressed;
        std::int32_t result;
    };
    // Captions go to the buttons in the order shown, not as the set is written: Abort and OK come
    // out as OK, Abort, so pressing index 1 returns mrAbort. Too few captions leave the default
    // ones, as &Abbrechen in the second case, and a third caption for two buttons is dropped. The
    // close box returns mrCancel even without a Cancel button.
    const Case cases[] = {
        {{MsgDlgBtn::mbAbort, MsgDlgBtn::mbOK},
         {"OK", "Alarm still"},
         {"OK", "Alarm still"},
         0,
         0,
         1,
         mrAbort},
        {{MsgDlgBtn::mbOK, MsgDlgBtn::mbAbort}, {"Gut"}, {"Gut", "&Abbrechen"}, 0, 0, 0, mrOk},
        {{MsgDlgBtn::mbOK, MsgDlgBtn::mbAbort},
         {"A", "B", "C"},
         {"A", "B"},
         0,
         0,
         ui::Dialogs::kClosed,
         mrCancel},
        {{MsgDlgBtn::mbCancel, MsgDlgBtn::mbNo, MsgDlgBtn::mbYes},
         {},
         {"&Ja", "&Nein", "Abbrechen"},
         0,
         2,
         1,
         mrNo},
        {{MsgDlgBtn::mbRetry, MsgDlgBtn::mbIgnore},
         {},
         {"&Wiederholen", "&Ignorieren"},
         0,
         -1,
         1,
         mrIgnore},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        dialogs.answer(c.pressed);
        EXPECT_EQ(f.MessageDlgCaptions("Text", ui::MessageKind::Information, c.buttons, c.captions,
                                       11, 22),
                  c.result);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        const ui::MessageRequest& box = dialogs.shown().front();
        EXPECT_EQ(box.buttons, c.shown);
        EXPECT_EQ(box.defaultButton, c.defaultButton);
        EXPECT_EQ(box.cancelButton, c.cancelButton);
        EXPECT_EQ(box.title, "Informationen");
        EXPECT_EQ(box.topLeft, (ui::Point{11, 22}));
    }
}

}  // namespace
}  // namespace qv::controller::test
