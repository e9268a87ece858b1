// The output routine and its back ends, the timer pairs, the manual toggles and the alarm
// modes. The parallel port and the FTDI chip are the recording stand-ins; the KMTronic card
// sits on a pseudo-terminal and the batch files are real scripts run by the real shell.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/controller/fixture.h"
#include "tests/support/kmtronic_card.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace qv::controller::test {
namespace {

// Throws on an empty record, because back() on an empty vector is undefined; the test then fails
// with a clear message.
std::uint8_t lastLptByte(const qv::testing::RecordingParallelPort& lpt) {
    const auto writes = lpt.writes();
    if (writes.empty()) throw std::logic_error("nothing was written to the parallel port");
    return writes.back().value;
}

// An image without a picture gives false rather than a null access. Only the end of the path is
// compared, so the folder in front of Graphics does not matter; the separator must be a backslash,
// as the form stores it.
bool shows(const ui::Image& image, const std::string& picture) {
    return image.picture() && image.picture()->source.ends_with("Graphics\\" + picture);
}

// ---------------------------------------------------------------------------------------
// Timer pairs

using TimerPairs = ControllerTest;

TEST_F(TimerPairs, EachPairSwitchesItsOutputAndHandsOver) {
    struct Pair {
        const char* name;
        void (TForm1::*switchOn)();
        ui::Timer TForm1::*onTimer;
        ui::Timer TForm1::*offTimer;
        OutputId output;
        std::uint8_t bit;
        ui::Image TForm1::*image;
        const char* onPicture;
        const char* offPicture;
    };
    const Pair pairs[] = {
        {"heater", &TForm1::TimerHEinTimer, &TForm1::TimerHEin, &TForm1::TimerHAus,
         OutputId::Heater, 1, &TForm1::Image2, "Feuer-ein.bmp", "Feuer-aus.bmp"},
        {"stirrer", &TForm1::TimerREinTimer, &TForm1::TimerREin, &TForm1::TimerRAus,
         OutputId::Stirrer, 2, &TForm1::Image3, "Ruehrwerk-ein.bmp", "Ruehrwerk-aus.bmp"},
        {"alarm", &TForm1::TimerAEinTimer, &TForm1::TimerAEin, &TForm1::TimerAAus, OutputId::Alarm,
         128, &TForm1::Image6, "Alarm-ein.bmp", "Alarm-aus.bmp"},
    };
    TForm1& f = start();
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.name);
        ui::Timer& on = f.*p.onTimer;
        ui::Timer& off = f.*p.offTimer;
        on.setInterval(3000);
        off.setInterval(1000);
        lpt.clear();

        (f.*p.switchOn)();
        EXPECT_EQ(f.outputs[p.output].value, p.bit);
        EXPECT_EQ(lpt.writes(),
                  (std::vector<qv::testing::RecordingParallelPort::Write>{{888, p.bit}}));
        EXPECT_TRUE(shows(f.*p.image, p.onPicture));
        EXPECT_FALSE(on.enabled());
        EXPECT_TRUE(off.enabled());

        clock.advance(1000);
        EXPECT_EQ(f.outputs[p.output].value, 0);
        EXPECT_EQ(lastLptByte(lpt), 0);
        EXPECT_TRUE(shows(f.*p.image, p.offPicture));
        EXPECT_TRUE(on.enabled());
        EXPECT_FALSE(off.enabled());

        clock.advance(3000);
        EXPECT_EQ(f.outputs[p.output].value, p.bit);
        EXPECT_EQ(lpt.writes().size(), 3u);

        // Park the pair so the next one's writes stand alone.
        on.setEnabled(false);
        off.setEnabled(false);
        f.outputs[p.output].value = 0;
    }
    EXPECT_TRUE(dialogs.shown().empty()) << boxTexts().front();
}

TEST_F(TimerPairs, StirrerRunsOnItsOwnPeriods) {
    TForm1& f = start();
    f.TimerREin.setInterval(60100);  // the off time: it runs while the stirrer is off
    f.TimerRAus.setInterval(30100);  // the on time
    lpt.clear();

    f.TimerREinTimer();
    EXPECT_EQ(f.outputs[OutputId::Stirrer].value, 2);
    ASSERT_EQ(lpt.writes().size(), 1u);
    EXPECT_EQ(lastLptByte(lpt), 2);

    clock.advance(30099);
    EXPECT_EQ(f.outputs[OutputId::Stirrer].value, 2);
    EXPECT_EQ(lpt.writes().size(), 1u);
    clock.advance(1);
    EXPECT_EQ(f.outputs[OutputId::Stirrer].value, 0);
    ASSERT_EQ(lpt.writes().size(), 2u);
    EXPECT_EQ(lastLptByte(lpt), 0);

    clock.advance(60099);
    EXPECT_EQ(f.outputs[OutputId::Stirrer].value, 0);
    EXPECT_EQ(lpt.writes().size(), 2u);
    clock.advance(1);
    EXPECT_EQ(f.outputs[OutputId::Stirrer].value, 2);
    ASSERT_EQ(lpt.writes().size(), 3u);
    EXPECT_EQ(lastLptByte(lpt), 2);
}

TEST_F(TimerPairs, SwitchingOffByHandKeepsTheRunningOnTimersPeriod) {
    TForm1& f = start();
    f.TimerREin.setInterval(60100);
    f.TimerRAus.setInterval(30100);
    f.TimerREinTimer();
    clock.advance(30100);  // off; TimerREin now runs, due 60.1 s from here
    ASSERT_TRUE(f.TimerREin.enabled());

    clock.advance(20000);
    f.TimerRAusTimer();  // switching on a running timer does not restart it
    EXPECT_EQ(f.outputs[OutputId::Stirrer].value, 0);
    EXPECT_FALSE(f.TimerRAus.enabled());
    clock.advance(40099);
    EXPECT_EQ(f.outputs[OutputId::Stirrer].value, 0);
    clock.advance(1);
    EXPECT_EQ(f.outputs[OutputId::Stirrer].value, 2);
}

TEST_F(TimerPairs, ANewIntervalRestartsARunningTimer) {
    TForm1& f = start();
    f.TimerREin.setInterval(60100);
    f.TimerRAus.setInterval(30100);
    f.TimerREinTimer();
    clock.advance(10000);
    f.TimerRAus.setInterval(20000);  // counts anew from here: off at 30 s, not 20 s or 30.1 s
    clock.advance(19999);
    EXPECT_EQ(f.outputs[OutputId::Stirrer].value, 2);
    clock.advance(1);
    EXPECT_EQ(f.outputs[OutputId::Stirrer].value, 0);
}

TEST_F(TimerPairs, AMissingOffPictureNeverKeepsTheHeaterOn) {
    fs::remove(dir / "Graphics" / "Feuer-aus.bmp");
    TForm1& f = start();
    ASSERT_EQ(errorBoxes(), 0u);
    f.TimerHEin.setInterval(1000);
    f.TimerHAus.setInterval(2000);
    lpt.clear();

    f.TimerHEinTimer();
    clock.advance(2000);
    EXPECT_EQ(f.outputs[OutputId::Heater].value, 0);
    EXPECT_EQ(lastLptByte(lpt), 0);
    EXPECT_TRUE(f.TimerHEin.enabled());
    EXPECT_FALSE(f.TimerHAus.enabled());
    EXPECT_TRUE(shows(f.Image2, "Feuer-ein.bmp"));  // the old picture stays
    ASSERT_EQ(errorBoxes(), 1u);
    EXPECT_NE(dialogs.shown()[0].text.find("Feuer-aus.bmp"), std::string::npos);

    // Ten more cycles of 1 s off and 2 s on.
    clock.advance(30000);
    EXPECT_EQ(errorBoxes(), 1u);
    const auto writes = lpt.writes();
    ASSERT_EQ(writes.size(), 22u);
    for (std::size_t i = 0; i < writes.size(); ++i) EXPECT_EQ(writes[i].value, i % 2 == 0 ? 1 : 0);
    EXPECT_EQ(f.outputs[OutputId::Heater].value, 0);
}

TEST_F(TimerPairs, ABoxLeftOpenOverSeveralCyclesNeverStretchesTheHeatersOnTime) {
    fs::remove(dir / "Graphics" / "Feuer-aus.bmp");
    TForm1& f = start();
    f.TimerHEin.setInterval(1000);
    f.TimerHAus.setInterval(2000);
    lpt.clear();
    // The brewer leaves the error box up for ten seconds while the pair cycles on.
    dialogs.answer(0, [&] { clock.advance(10000); });
    f.TimerHEinTimer();
    clock.advance(2000);
    EXPECT_EQ(errorBoxes(), 1u);
    // Every write alternated and the handler that showed the box wrote nothing after it.
    const auto writes = lpt.writes();
    for (std::size_t i = 0; i < writes.size(); ++i) EXPECT_EQ(writes[i].value, i % 2 == 0 ? 1 : 0);
    EXPECT_EQ(f.outputs[OutputId::Heater].value, writes.back().value);
    EXPECT_NE(f.TimerHEin.enabled(), f.TimerHAus.enabled());
}

// ---------------------------------------------------------------------------------------
// Manual toggles and alarm modes

using ManualOutputs = ControllerTest;

TEST_F(ManualOutputs, EachButtonTogglesItsOutputInTheManualView) {
    struct Toggle {
        ui::Button TForm1::*button;
        const char* offCaption;
        const char* onCaption;
        OutputId output;
        std::uint8_t bit;
        ui::Image TForm1::*image;
        const char* onPicture;
        const char* offPicture;
    };
    const Toggle toggles[] = {
        {&TForm1::Button9, "Heizung Ein", "Heizung Aus", OutputId::Heater, 1, &TForm1::Image2,
         "Feuer-ein.bmp", "Feuer-aus.bmp"},
        {&TForm1::Button8, "Rührwerk Ein", "Rührwerk Aus", OutputId::Stirrer, 2, &TForm1::Image3,
         "Ruehrwerk-ein.bmp", "Ruehrwerk-aus.bmp"},
        {&TForm1::Button10, "Pumpe Ein", "Pumpe Aus", OutputId::Pump, 8, &TForm1::Image4,
         "Pumpe-ein.bmp", "Pumpe-aus.bmp"},
        {&TForm1::Button11, "Alarm Ein", "Alarm Aus", OutputId::Alarm, 128, &TForm1::Image6,
         "Alarm-ein.bmp", "Alarm-aus.bmp"},
    };
    TForm1& f = start();
    for (const Toggle& t : toggles) EXPECT_FALSE((f.*t.button).userClick()) << t.offCaption;
    ASSERT_TRUE(f.BitBtn10.userClick());

    for (const Toggle& t : toggles) {
        SCOPED_TRACE(t.offCaption);
        ui::Button& button = f.*t.button;
        lpt.clear();
        ASSERT_TRUE(button.userClick());
        EXPECT_EQ(button.caption(), t.onCaption);
        EXPECT_EQ(f.outputs[t.output].value, t.bit);
        EXPECT_TRUE(shows(f.*t.image, t.onPicture));
        ASSERT_TRUE(button.userClick());
        EXPECT_EQ(button.caption(), t.offCaption);
        EXPECT_EQ(f.outputs[t.output].value, 0);
        EXPECT_TRUE(shows(f.*t.image, t.offPicture));
        EXPECT_EQ(lpt.writes(),
                  (std::vector<qv::testing::RecordingParallelPort::Write>{{888, t.bit}, {888, 0}}));
    }

    for (const Toggle& t : toggles) ASSERT_TRUE((f.*t.button).userClick());
    EXPECT_EQ(f.OutputByte, 139);
    EXPECT_EQ(lastLptByte(lpt), 139);
    EXPECT_EQ(f.Edit52.text(), "139");
    EXPECT_EQ(f.Edit51.text(), "888");

    ASSERT_TRUE(f.BitBtn11.userClick());
    for (const Toggle& t : toggles) EXPECT_FALSE((f.*t.button).userClick()) << t.offCaption;
    EXPECT_TRUE(dialogs.shown().empty()) << boxTexts().front();
}

TEST_F(ManualOutputs, AButtonWhoseCaptionIsNotItsOffCaptionSwitchesOff) {
    TForm1& f = start();
    f.outputs[OutputId::Heater].value = 1;
    f.Button9.setCaption("Heizung");
    f.Button9Click();
    EXPECT_EQ(f.Button9.caption(), "Heizung Ein");
    EXPECT_EQ(f.outputs[OutputId::Heater].value, 0);
    EXPECT_EQ(lastLptByte(lpt), 0);
}

TEST_F(ManualOutputs, EveryEndOfTheWindowLeavesTheOutputsOffWrittenOnce) {
    using Write = qv::testing::RecordingParallelPort::Write;
    enum class Asked { Nothing, ConfirmedClose, TwoSignals };
    struct End {
        const char* name;
        bool heaterAndPumpOn;
        Asked asked;
        std::vector<Write> writes;  // from the end on, the window destroyed
    };
    const End ends[] = {
        {"destroyed with outputs on", true, Asked::Nothing, {{888, 0}}},
        {"confirmed close, then destroyed", true, Asked::ConfirmedClose, {{888, 0}}},
        {"destroyed with all off", false, Asked::Nothing, {}},
        {"a second signal after the first", true, Asked::TwoSignals, {{888, 0}}},
    };
    for (const End& e : ends) {
        SCOPED_TRACE(e.name);
        TForm1& f = start();
        ASSERT_TRUE(f.BitBtn10.userClick());
        if (e.heaterAndPumpOn) {
            ASSERT_TRUE(f.Button9.userClick());
            ASSERT_TRUE(f.Button10.userClick());
            ASSERT_EQ(lastLptByte(lpt), 9);
        }
        lpt.clear();
        if (e.asked == Asked::ConfirmedClose) {
            bool canClose = true;
            dialogs.answer(0);  // "Programm wirklich beenden?" OK
            f.FormCloseQuery(canClose);
            ASSERT_TRUE(canClose);
        }
        if (e.asked == Asked::TwoSignals) {
            f.switchOffAndEnd();
            f.switchOffAndEnd();
        }
        form.reset();
        EXPECT_EQ(lpt.writes(), e.writes);
    }
}

// The confirmed close's batch file fails and its box waits; a signal comes under it. The
// program ends at once, and no file runs twice.
TEST_F(ManualOutputs, ASignalUnderTheEndsOwnBoxEndsWithoutWritingTwice) {
    useBatchFiles();
    int loopsLeft = 0;
    app.onTerminate = [&] { ++loopsLeft; };
    TForm1& f = start();
    ASSERT_TRUE(f.BitBtn10.userClick());
    ASSERT_TRUE(f.Button9.userClick());   // heater on
    ASSERT_TRUE(f.Button10.userClick());  // pump on
    shell.failPath("/b/16");              // the heater's OFF file
    shell.clear();
    dialogs.answer(0);  // "Programm wirklich beenden?" OK
    dialogs.answer(0, [&] {
        f.switchOffAndEnd();  // the signal, under the batch error box
        EXPECT_EQ(loopsLeft, 1);
    });
    EXPECT_TRUE(f.userClose());
    EXPECT_EQ(shell.paths(), (std::vector<std::string>{"/b/16", "/b/20"}));
    EXPECT_EQ(boxTexts(),
              (std::vector<std::string>{"Programm wirklich beenden?",
                                        "Es ist ein Fehler beim ausführen von /b/16 aufgetreten"}));
    EXPECT_EQ(loopsLeft, 2);
    form.reset();
    EXPECT_EQ(shell.paths().size(), 2u);  // the window's end finds all off
}

TEST_F(ManualOutputs, AlarmButtonCyclesThroughItsThreeModes) {
    struct Step {
        const char* caption;
        std::uint32_t onInterval, offInterval;
        std::optional<std::int32_t> alarmForAMinute;  // where the running pair settles
    };
    const Step steps[] = {
        {"Alarm still", 9999999, 1, 0},
        {"Alarm aktiv", 1, 9999999, 128},
        {"Alarm pulsen", 4000, 1000, std::nullopt},
    };
    TForm1& f = start();
    EXPECT_EQ(f.Button1.caption(), "Alarm pulsen");
    f.TimerAEinTimer();  // the alarm pulses
    for (const Step& s : steps) {
        SCOPED_TRACE(s.caption);
        ASSERT_TRUE(f.Button1.userClick());
        EXPECT_EQ(f.Button1.caption(), s.caption);
        EXPECT_EQ(f.TimerAEin.interval(), s.onInterval);
        EXPECT_EQ(f.TimerAAus.interval(), s.offInterval);
        if (!s.alarmForAMinute) continue;
        clock.advance(100);
        EXPECT_EQ(f.outputs[OutputId::Alarm].value, *s.alarmForAMinute);
        clock.advance(60000);
        EXPECT_EQ(f.outputs[OutputId::Alarm].value, *s.alarmForAMinute);
    }

    f.Button1.setCaption("Alarm");
    ASSERT_TRUE(f.Button1.userClick());
    EXPECT_EQ(f.Button1.caption(), "Alarm");
    EXPECT_EQ(f.TimerAEin.interval(), 4000u);
    EXPECT_EQ(f.TimerAAus.interval(), 1000u);
}

// ---------------------------------------------------------------------------------------
// Denkovi card

class DenkoviOutputs : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        setSetupValue(2, "USB");  // card Denkovi, device index 0 by default
    }
    static std::vector<std::string> writeOf(const std::string& byte) {
        return {"FT_Close",           "FT_Open 0",        "FT_SetBaudRate 921600",
                "FT_SetBitMode FF 4", "FT_Write " + byte, "FT_Close"};
    }
};

TEST_F(DenkoviOutputs, WritesTheMasksOfTheOutputsThatAreOn) {
    TForm1& f = start();
    EXPECT_TRUE(dialogs.shown().empty()) << boxTexts().front();
    // The card-type reaction and the start-up's own write, both all off.
    auto startUp = writeOf("00");
    const auto once = startUp;
    startUp.insert(startUp.end(), once.begin(), once.end());
    EXPECT_EQ(ftdi.lines(), startUp);
    EXPECT_EQ(f.Edit52.text(), "USB");
    EXPECT_EQ(f.Edit51.text(), "0");
    EXPECT_TRUE(ftdi.openHandles().empty());

    ftdi.clearCalls();
    f.outputs[OutputId::Stirrer].value = f.outputs[OutputId::Stirrer].lptBit;
    f.outputs[OutputId::Heater].value = f.outputs[OutputId::Heater].lptBit;
    f.outputs[OutputId::Pump].value = f.outputs[OutputId::Pump].lptBit;
    f.outputs[OutputId::Alarm].value = f.outputs[OutputId::Alarm].lptBit;
    f.SetOutputs();
    EXPECT_EQ(ftdi.lines(), writeOf("AA"));
    EXPECT_TRUE(ftdi.openHandles().empty());
    EXPECT_TRUE(lpt.writes().empty());

    ftdi.clearCalls();
    f.outputs[OutputId::Stirrer].value = f.outputs[OutputId::Pump].value =
        f.outputs[OutputId::Alarm].value = 0;
    f.SetOutputs();
    EXPECT_EQ(ftdi.lines(), writeOf("02"));
    EXPECT_EQ(f.Edit51.text(), "0");
}

TEST_F(DenkoviOutputs, HeaterRelayChosenOnTheSettingsTabSelectsItsPin) {
    const std::pair<const char*, const char*> relays[] = {
        {"2", "08"}, {"3", "20"}, {"4", "80"}, {"9", "80"}, {"1", "02"}};
    TForm1& f = start();
    f.outputs[OutputId::Heater].value = 1;
    ASSERT_TRUE(f.PageControl1.userSelect(f.TabSheet4));
    for (const auto& [relay, byte] : relays) {
        SCOPED_TRACE(relay);
        ftdi.clearCalls();
        ASSERT_TRUE(f.ComboBox3.userType(relay));
        EXPECT_EQ(ftdi.lines(), writeOf(byte));
    }
    EXPECT_TRUE(dialogs.shown().empty()) << boxTexts().front();
}

TEST_F(DenkoviOutputs, AFailingStepShowsErrAndTheNextWriteClosesWhatItLeftOpen) {
    struct Failure {
        const char* call;
        int times;  // the write's first close counts as one
        std::size_t linesMade;
        bool leavesOpen;
    };
    const Failure failures[] = {
        {"FT_Open", 1, 2, false}, {"FT_SetBaudRate", 1, 3, true}, {"FT_SetBitMode", 1, 4, true},
        {"FT_Write", 1, 5, true}, {"FT_Close", 2, 6, true},
    };
    TForm1& f = start();
    f.outputs[OutputId::Heater].value = 1;
    const auto full = writeOf("02");
    for (const Failure& c : failures) {
        SCOPED_TRACE(c.call);
        ftdi.clearCalls();
        ftdi.failNext(c.call, c.times);
        f.SetOutputs();
        EXPECT_EQ(ftdi.lines(), std::vector<std::string>(full.begin(), full.begin() + c.linesMade));
        EXPECT_EQ(f.Edit51.text(), "Err");
        const auto open = ftdi.openHandles();
        ASSERT_EQ(open.size(), c.leavesOpen ? 1u : 0u);

        ftdi.clearCalls();
        f.SetOutputs();
        EXPECT_EQ(ftdi.lines(), full);
        if (c.leavesOpen) {
            EXPECT_EQ(ftdi.calls()[0],
                      (qv::testing::RecordingFtdi::Call{"FT_Close", *open.begin(), io::kFtOk}));
        }
        EXPECT_TRUE(ftdi.openHandles().empty());
        EXPECT_EQ(f.Edit51.text(), "0");
    }
}

TEST_F(DenkoviOutputs, RefreshRewritesTheCardEveryFiveSecondsWhileInUsbMode) {
    TForm1& f = start();
    f.outputs[OutputId::Heater].value =
        1;  // not written by the controller: the refresh picks it up
    ftdi.clearCalls();
    clock.advance(5000);
    EXPECT_EQ(ftdi.lines(), writeOf("02"));
    clock.advance(5000);
    EXPECT_EQ(ftdi.lines().size(), 12u);

    // Another mode on the settings tab: the refresh switches itself off at its next tick.
    ASSERT_TRUE(f.PageControl1.userSelect(f.TabSheet4));
    ASSERT_TRUE(f.ComboBox1.userPick(1));  // LPT
    ASSERT_EQ(f.HardwareMode, "LPT");
    EXPECT_EQ(lastLptByte(lpt), 1);
    ftdi.clearCalls();
    clock.advance(5000);
    EXPECT_FALSE(f.USB_Update_Tmr.enabled());
    EXPECT_TRUE(ftdi.calls().empty());
}

// ---------------------------------------------------------------------------------------
// KMTronic card on a pseudo-terminal

using qv::testing::SimulatedKmtronicCard;
using Commands = SimulatedKmtronicCard::Commands;

// The commands for the default relays (heater 1, stirrer 2, pump 3, alarm 4), in the order
// stirrer, heater, alarm, pump.
Commands defaultRelays(bool stirrer, bool heater, bool alarm, bool pump) {
    return {{2, stirrer}, {1, heater}, {4, alarm}, {3, pump}};
}

// Joins whole writes in sequence, for example two writes of four commands into the eight expected
// at start-up.
Commands repeated(const Commands& commands, int times) {
    Commands out;
    for (int i = 0; i < times; ++i) out.insert(out.end(), commands.begin(), commands.end());
    return out;
}

class KmtronicOutputs : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        ::setenv("QUELVARN_COM7", card.slavePath().c_str(), 1);
        setSetupValue(2, "USB");
        setSetupValue(8, "KMTronic");
        setSetupValue(10, "COM7");
    }
    void TearDown() override {
        ControllerTest::TearDown();
        ::unsetenv("QUELVARN_COM7");
        ::unsetenv("QUELVARN_COM8");
    }
    // Tests of later writes plug the card in after the start-up, so its writes stay apart.
    TForm1& startThenPlugIn() {
        ::setenv("QUELVARN_COM7", (dir / "noch-keine-karte").c_str(), 1);
        TForm1& f = start();
        ::setenv("QUELVARN_COM7", card.slavePath().c_str(), 1);
        return f;
    }
    SimulatedKmtronicCard card;
};

TEST_F(KmtronicOutputs, StartUpSwitchesAllRelaysOffAndTheRefreshRepeatsIt) {
    TForm1& f = start();
    EXPECT_TRUE(dialogs.shown().empty()) << boxTexts().front();
    // The card-type reaction's write and the start-up's own, both whole.
    const Commands off = defaultRelays(false, false, false, false);
    EXPECT_EQ(card.next(8), repeated(off, 2));
    EXPECT_EQ(card.relays(), (std::map<int, bool>{{1, false}, {2, false}, {3, false}, {4, false}}));
    EXPECT_EQ(f.Edit52.text(), "USB");
    EXPECT_EQ(f.Edit51.text(), "COM7");

    f.outputs[OutputId::Pump].value = 8;  // not written by the controller: the refresh picks it up
    clock.advance(5000);
    const Commands pumpOn = defaultRelays(false, false, false, true);
    EXPECT_EQ(card.next(4), pumpOn);
    clock.advance(5000);
    EXPECT_EQ(card.next(4), pumpOn);
    EXPECT_TRUE(card.stray().empty());
    EXPECT_TRUE(lpt.writes().empty());
    EXPECT_TRUE(ftdi.calls().empty());
}

// Each click sends all four relays, not just the changed one. Switching the heater on gives 2 off,
// 1 on, 4 off, 3 off.
TEST_F(KmtronicOutputs, SwitchedOutputsReachTheCardInTheirOrder) {
    TForm1& f = startThenPlugIn();
    ASSERT_TRUE(f.BitBtn10.userClick());

    ASSERT_TRUE(f.Button9.userClick());
    EXPECT_EQ(card.next(4), defaultRelays(false, true, false, false));
    EXPECT_EQ(card.relays(), (std::map<int, bool>{{1, true}, {2, false}, {3, false}, {4, false}}));

    ASSERT_TRUE(f.Button8.userClick());
    EXPECT_EQ(card.next(4), defaultRelays(true, true, false, false));
    ASSERT_TRUE(f.Button11.userClick());
    EXPECT_EQ(card.next(4), defaultRelays(true, true, true, false));
    ASSERT_TRUE(f.Button10.userClick());
    EXPECT_EQ(card.next(4), defaultRelays(true, true, true, true));
    ASSERT_TRUE(f.Button9.userClick());
    EXPECT_EQ(card.next(4), defaultRelays(true, false, true, true));
    EXPECT_EQ(card.relays(), (std::map<int, bool>{{1, false}, {2, true}, {3, true}, {4, true}}));
    EXPECT_EQ(f.Edit51.text(), "COM7");
    EXPECT_TRUE(card.stray().empty());
}

TEST_F(KmtronicOutputs, ARelaySharedByTwoOutputsIsOnWhileEitherIsOn) {
    setSetupValue(12, "1");  // the stirrer on the heater's relay
    struct Case {
        std::int32_t stirrer, heater;
        bool relayOne;
    };
    const Case cases[] = {{0, 1, true}, {2, 0, true}, {2, 1, true}, {0, 0, false}};
    TForm1& f = startThenPlugIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stirrer " << c.stirrer << " heater " << c.heater);
        f.outputs[OutputId::Stirrer].value = c.stirrer;
        f.outputs[OutputId::Heater].value = c.heater;
        f.SetOutputs();
        EXPECT_EQ(card.next(4),
                  (Commands{{1, c.relayOne}, {1, c.relayOne}, {4, false}, {3, false}}));
        EXPECT_EQ(card.relays().at(1), c.relayOne);
        EXPECT_FALSE(card.relays().contains(2));
    }
}

TEST_F(KmtronicOutputs, AnotherCardTypeIsWrittenOnlyByTheRefresh) {
    setSetupValue(8, "Relaiskarte");
    TForm1& f = start();
    EXPECT_EQ(f.Edit52.text(), "0");
    EXPECT_EQ(f.Edit51.text(), "0");
    ASSERT_TRUE(f.USB_Update_Tmr.enabled());

    f.outputs[OutputId::Heater].value = 1;
    f.SetOutputs();  // writes nothing and leaves the fields
    EXPECT_EQ(f.Edit52.text(), "0");
    EXPECT_EQ(f.Edit51.text(), "0");
    f.outputs[OutputId::Heater].value = 0;
    f.outputs[OutputId::Pump].value = 8;
    clock.advance(5000);
    // The first commands the card ever sees are the refresh's.
    EXPECT_EQ(card.next(4), defaultRelays(false, false, false, true));
    EXPECT_TRUE(ftdi.calls().empty());
    EXPECT_TRUE(lpt.writes().empty());
}

TEST_F(KmtronicOutputs, APortThatCannotBeOpenedShowsErr) {
    const fs::path missing = dir / "kein-port";
    ::setenv("QUELVARN_COM8", missing.c_str(), 1);
    setSetupValue(10, "COM8");
    TForm1& f = start();
    EXPECT_EQ(f.Edit51.text(), "Err");
    EXPECT_EQ(f.Edit52.text(), "USB");
    f.outputs[OutputId::Heater].value = 1;
    clock.advance(5000);
    EXPECT_EQ(f.Edit51.text(), "Err");
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_TRUE(dialogs.shown().empty()) << boxTexts().front();

    // Back on the card's port: the first commands that reach it are the ones after the change.
    ASSERT_TRUE(f.PageControl1.userSelect(f.TabSheet4));
    ASSERT_TRUE(f.ComboBox7.userPick(6));  // COM7
    EXPECT_EQ(f.Edit51.text(), "COM7");
    EXPECT_EQ(card.next(4), defaultRelays(false, true, false, false));
}

// A card that stopped reading: the line to it fills (at once here) and the commands are lost,
// nothing else. Nothing waits on the card, and once it reads again the next write reaches it.
TEST_F(KmtronicOutputs, ACardThatStopsReadingLosesCommandsButHoldsNothing) {
    TForm1& f = startThenPlugIn();
    ASSERT_TRUE(f.BitBtn10.userClick());
    ASSERT_GT(card.stopReading(), 1000u);
    ASSERT_TRUE(f.Button9.userClick());  // heater on
    clock.advance(5000);                 // and the refresh
    EXPECT_EQ(f.Edit51.text(), "COM7");
    EXPECT_TRUE(dialogs.shown().empty()) << boxTexts().front();
    // The card reads again: none of the lost commands comes late.
    EXPECT_TRUE(card.next(1, std::chrono::milliseconds(500)).empty());
    EXPECT_EQ(card.stray().find_first_not_of('.'), std::string::npos);

    ASSERT_TRUE(f.Button8.userClick());  // stirrer on
    EXPECT_EQ(card.until(defaultRelays(true, true, false, false)),
              defaultRelays(true, true, false, false));
}

// ---------------------------------------------------------------------------------------
// Batch files

// The eight files in the order of setup lines 15 to 22.
const std::vector<std::string> kBatchNames = {"Heizung-Ein",   "Heizung-Aus", "Ruehrwerk-Ein",
                                              "Ruehrwerk-Aus", "Pumpe-Ein",   "Pumpe-Aus",
                                              "Alarm-Ein",     "Alarm-Aus"};

// Batch mode with real scripts that each append their own name to batch.log.
class BatchOutputs : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        realShell = true;
        fs::create_directories(dir / "Batch");
        setSetupValue(2, "BATCH");
        for (std::size_t i = 0; i < kBatchNames.size(); ++i) {
            const int line = 15 + static_cast<int>(i);
            setSetupValue(line, script(kBatchNames[i]));
            writeScript(kBatchNames[i]);
        }
    }
    std::string script(const std::string& name) const {
        return (dir / "Batch" / (name + ".sh")).string();
    }
    void writeScript(const std::string& name) const {
        std::ofstream(script(name), std::ios::binary)
            << "echo " << name << " >> '" << (dir / "batch.log").string() << "'\n";
    }
    // The names the scripts wrote so far, sorted (the processes run side by side).
    std::vector<std::string> runs() const {
        std::vector<std::string> names;
        std::ifstream in(dir / "batch.log");
        for (std::string line; std::getline(in, line);) names.push_back(line);
        std::sort(names.begin(), names.end());
        return names;
    }
    // Waits up to 5 s for the scripts to have written `count` names.
    std::vector<std::string> waitForRuns(std::size_t count) const {
        const auto end = std::chrono::steady_clock::now() + 5s;
        while (runs().size() < count && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(10ms);
        return runs();
    }
    // The heater by hand, without a timer pair that would keep switching it.
    void switchHeater(std::int32_t value) {
        form->outputs[OutputId::Heater].value = value;
        form->SetOutputs();
    }
    static std::vector<std::string> sorted(std::vector<std::string> names) {
        std::sort(names.begin(), names.end());
        return names;
    }
};

// A file runs only when an output differs from the state last applied. Four off files at start-up,
// one heater on and one heater off make six runs, with Heizung-Aus among them twice.
TEST_F(BatchOutputs, StartUpRunsEachOffFileOnceAndAnOnFileRunsOncePerSwitchOn) {
    TForm1& f = start();
    EXPECT_TRUE(dialogs.shown().empty()) << boxTexts().front();
    EXPECT_EQ(waitForRuns(4), sorted({"Alarm-Aus", "Heizung-Aus", "Pumpe-Aus", "Ruehrwerk-Aus"}));
    EXPECT_EQ(f.Edit52.text(), "off");
    EXPECT_EQ(f.Edit51.text(), "");
    ASSERT_TRUE(f.Batch_Update_Tmr.enabled());

    switchHeater(1);
    switchHeater(1);       // already applied: nothing to run
    clock.advance(10000);  // the refresh has nothing to repeat either
    switchHeater(0);
    EXPECT_EQ(waitForRuns(6), sorted({"Alarm-Aus", "Heizung-Aus", "Pumpe-Aus", "Ruehrwerk-Aus",
                                      "Heizung-Ein", "Heizung-Aus"}));
    EXPECT_TRUE(dialogs.shown().empty()) << boxTexts().front();
}

TEST_F(BatchOutputs, AMissingFileIsToldOnceWhileItsMessageIsUpAndRunsOnceItExists) {
    fs::remove(script("Heizung-Ein"));
    TForm1& f = start();
    ASSERT_EQ(waitForRuns(4).size(), 4u);

    // The brewer lets the box stand for 20 s: four refreshes fail under it.
    dialogs.answer(0, [&] { clock.advance(20000); });
    switchHeater(1);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.maxDepth(), 1);
    const auto& box = dialogs.shown()[0];
    EXPECT_EQ(box.kind, ui::MessageKind::Plain);
    EXPECT_EQ(box.title, "Quelvarn");
    EXPECT_EQ(box.text,
              "Es ist ein Fehler beim ausführen von " + script("Heizung-Ein") + " aufgetreten");
    EXPECT_EQ(f.outputs[OutputId::Heater].applied, 0);

    writeScript("Heizung-Ein");
    clock.advance(5000);
    EXPECT_EQ(f.outputs[OutputId::Heater].applied, 1);
    EXPECT_EQ(dialogs.shown().size(), 1u);
    clock.advance(10000);
    switchHeater(0);
    EXPECT_EQ(waitForRuns(6), sorted({"Alarm-Aus", "Heizung-Aus", "Pumpe-Aus", "Ruehrwerk-Aus",
                                      "Heizung-Ein", "Heizung-Aus"}));
}

using BatchRetry = ControllerTest;

TEST_F(BatchRetry, AFailingFileIsTriedAgainAtEveryRefreshUnderItsOneMessage) {
    // The recording shell shows the attempts that leave no trace.
    setSetupValue(2, "BATCH");
    setSetupValue(15, "/b/heizung-ein");
    shell.failPath("/b/heizung-ein");
    TForm1& f = start();
    shell.clear();
    dialogs.answer(0, [&] {
        clock.advance(20000);
        EXPECT_EQ(shell.paths(), std::vector<std::string>(5, "/b/heizung-ein"));
    });
    f.outputs[OutputId::Heater].value = 1;
    f.SetOutputs();
    EXPECT_EQ(dialogs.shown().size(), 1u);
    clock.advance(5000);  // the message is gone: the next failure is told again
    EXPECT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(shell.paths().size(), 6u);
}

// ---------------------------------------------------------------------------------------
// Switching off with the window gone

// Every change that the window would show.
class WindowChanges final : public ui::FormObserver {
public:
    void controlChanged(ui::Control& control) override { seen.push_back(control.name()); }
    void formChanged() override { seen.push_back("the window"); }
    std::vector<std::string> seen;
};

using SwitchOffWithoutWindow = ControllerTest;

// The way out past the window (the X server gone) writes the hardware and nothing else: no
// control changes, no box, also when a file fails; and once only.
TEST_F(SwitchOffWithoutWindow, EachBackEndIsWrittenOffOnceWithTheWindowLeftAlone) {
    SimulatedKmtronicCard card;
    ::setenv("QUELVARN_COM7", card.slavePath().c_str(), 1);
    const auto drained = [&] {
        std::vector<std::string> commands;
        for (const auto& c : card.next(100, 200ms))
            commands.push_back(std::to_string(c.relay) + (c.on ? " on" : " off"));
        return commands;
    };
    std::vector<std::pair<int, std::string>> batchFiles;
    for (int line = 15; line <= 22; ++line)
        batchFiles.emplace_back(line, "/b/" + std::to_string(line));
    const auto withBatch = [&](std::vector<std::pair<int, std::string>> lines) {
        lines.insert(lines.end(), batchFiles.begin(), batchFiles.end());
        return lines;
    };
    struct BackEnd {
        const char* name;
        std::vector<std::pair<int, std::string>> setup;
        std::function<std::vector<std::string>()> written;  // since the last look
        std::vector<std::string> off;
        std::string failingFile = {};  // a file that cannot be started
    };
    const BackEnd backEnds[] = {
        {"parallel port",
         {},
         [&] {
             std::vector<std::string> bytes;
             for (const auto& w : lpt.writes())
                 bytes.push_back(std::to_string(w.address) + " " + std::to_string(w.value));
             lpt.clear();
             return bytes;
         },
         {"888 0"}},
        {"Denkovi card",
         {{2, "USB"}},
         [&] {
             const auto lines = ftdi.lines();
             ftdi.clearCalls();
             return lines;
         },
         {"FT_Close", "FT_Open 0", "FT_SetBaudRate 921600", "FT_SetBitMode FF 4", "FT_Write 00",
          "FT_Close"}},
        {"KMTronic card",
         {{2, "USB"}, {8, "KMTronic"}, {10, "COM7"}},
         drained,
         {"2 off", "1 off", "4 off", "3 off"}},
        // Stirrer, heater, alarm, pump: the OFF files of the two that are on.
        {"batch files",
         withBatch({{2, "BATCH"}}),
         [&] {
             const auto paths = shell.paths();
             shell.clear();
             return paths;
         },
         {"/b/18", "/b/16"}},
        {"batch files, one that cannot be started",
         withBatch({{2, "BATCH"}}),
         [&] {
             const auto paths = shell.paths();
             shell.clear();
             return paths;
         },
         {"/b/18", "/b/16"},
         "/b/16"},
    };
    const std::vector<std::string> delivered = setupLines();
    for (const BackEnd& b : backEnds) {
        SCOPED_TRACE(b.name);
        writeSetup(delivered);
        for (const auto& [line, value] : b.setup) setSetupValue(line, value);
        TForm1& f = start();
        ASSERT_TRUE(f.BitBtn10.userClick());
        ASSERT_TRUE(f.Button9.userClick());  // heater on
        ASSERT_TRUE(f.Button8.userClick());  // stirrer on
        b.written();
        if (!b.failingFile.empty()) shell.failPath(b.failingFile);
        dialogs.clear();
        WindowChanges changes;
        f.setObserver(&changes);

        f.switchHardwareOff();
        EXPECT_EQ(b.written(), b.off);
        EXPECT_EQ(
            f.outputs[OutputId::Heater].value + f.outputs[OutputId::Stirrer].value + f.OutputByte,
            0);
        // Nothing left on; only a file that could not be started is owed still.
        f.switchHardwareOff();
        EXPECT_EQ(b.written(), b.failingFile.empty() ? std::vector<std::string>{}
                                                     : std::vector<std::string>{b.failingFile});
        EXPECT_TRUE(changes.seen.empty()) << changes.seen.front();
        EXPECT_TRUE(dialogs.shown().empty()) << boxTexts().front();
        f.setObserver(nullptr);
        form.reset();
        EXPECT_TRUE(b.written().empty());  // nor at the window's end
        if (!b.failingFile.empty()) shell.failPath(b.failingFile, io::kShellStarted);
    }
    ::unsetenv("QUELVARN_COM7");
}

// The heater's OFF file fails and its box is up when the display goes: the pump, which that
// switch-off had not reached yet, still goes off.
TEST_F(SwitchOffWithoutWindow, TheDisplayGoneUnderASwitchOffsBoxSwitchesTheRestOff) {
    useBatchFiles();
    TForm1& f = start();
    ASSERT_TRUE(f.BitBtn10.userClick());
    ASSERT_TRUE(f.Button9.userClick());   // heater on
    ASSERT_TRUE(f.Button10.userClick());  // pump on
    shell.failPath("/b/16");              // the heater's OFF file
    shell.clear();
    dialogs.answer(0, [&] {
        f.switchHardwareOff();
        EXPECT_EQ(shell.paths(), (std::vector<std::string>{"/b/16", "/b/16", "/b/20"}));
    });
    f.switchOutputsOff();
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(shell.paths().size(), 3u);  // the pump's file ran once
}

// ---------------------------------------------------------------------------------------
// Mode texts

class ModeText : public ControllerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ModeText, OnlyTheExactTextSelectsABackEnd) {
    setSetupValue(2, GetParam());
    TForm1& f = start();
    EXPECT_EQ(f.HardwareMode, GetParam());
    f.TimerHEinTimer();
    f.Button9Click();
    clock.advance(10000);
    EXPECT_FALSE(f.USB_Update_Tmr.enabled());
    EXPECT_FALSE(f.Batch_Update_Tmr.enabled());
    EXPECT_TRUE(lpt.writes().empty());
    EXPECT_TRUE(ftdi.calls().empty());
    EXPECT_TRUE(shell.paths().empty());
    EXPECT_EQ(f.Edit52.text(), "0");
    EXPECT_EQ(f.Edit51.text(), "0");
}

// Each value differs from a valid mode only in letter case, so a comparison that ignored case
// would fail here.
INSTANTIATE_TEST_SUITE_P(OtherLetterCase, ModeText,
                         ::testing::Values("lpt", "usb", "batch", "Usb"));

}  // namespace
}  // namespace qv::controller::test
