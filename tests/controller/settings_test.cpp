#include "tests/controller/fixture.h"

namespace qv::controller::test {
namespace {

class Settings : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        start();
        ASSERT_TRUE(form->PageControl1.userSelect(form->TabSheet4));
    }
};

TEST_F(Settings, PickingKmtronicShowsThePortAndSavesTheCardType) {
    TForm1& f = *form;
    EXPECT_TRUE(f.ComboBox16.visible());
    f.ComboBox2.userPick(0);
    EXPECT_TRUE(f.ComboBox7.visible());
    EXPECT_TRUE(f.Label76.visible());
    EXPECT_FALSE(f.ComboBox16.visible());
    EXPECT_EQ(setupLines()[7], "USB-Karten-Typ \"Denkovi\" oder \"KMTronic\";KMTronic");
    EXPECT_EQ(f.UsbCardType, "KMTronic");
    // Typing "Denkovi" key by key: the port pair until the name is complete.
    f.ComboBox2.userTypeKeys("Denkov");
    EXPECT_TRUE(f.ComboBox7.visible());
    EXPECT_EQ(f.UsbCardType, "Denkov");
    f.ComboBox2.userTypeKeys("Denkovi");
    EXPECT_TRUE(f.ComboBox16.visible());
}

TEST_F(Settings, EveryChangeRewritesAndAppliesEverything) {
    TForm1& f = *form;
    const auto before = setupLines();
    // Start-up has written to the port too; clearing here makes the counts below start at 0.
    lpt.clear();
    f.CheckBox35.userClick();
    auto after = setupLines();
    EXPECT_EQ(after[35], "Batchwiederholung;1");
    after[35] = before[35];
    EXPECT_EQ(after, before);  // only line 36 changed
    EXPECT_EQ(lpt.writes().size(), 1u);
    // Leaving a path field unchanged saves and writes the outputs again too.
    f.Edit54.userFocus();
    f.Edit55.userFocus();
    EXPECT_EQ(lpt.writes().size(), 2u);
    f.ComboBox9.userPick(3);  // heater on bit 8
    EXPECT_EQ(f.outputs[OutputId::Heater].lptBit, 8);
    EXPECT_EQ(setupLines()[3], "LPT-Heizung;8");
}

TEST_F(Settings, TextThatDoesNotConvertIsSavedButNotApplied) {
    TForm1& f = *form;
    f.ComboBox14.userTypeKeys("");  // a pulse box emptied while typing
    EXPECT_EQ(errorBoxes(), 1u);
    EXPECT_EQ(setupLines()[23], "Einschaltpuls bis 60°C;");
    // The last good value stays in force while the file already holds the empty one.
    EXPECT_EQ(f.OnPulse60, 5);
    // Every reaction fails while it stands, the other settings included.
    f.ComboBox27.userPick(30);
    EXPECT_EQ(errorBoxes(), 2u);
    EXPECT_EQ(f.HeatingRate, 1.0L);
    f.ComboBox14.userType("12");
    EXPECT_EQ(errorBoxes(), 2u);
    // The mended box lets the whole pass run through, so the rate picked earlier, until now only
    // displayed and saved, takes effect as well.
    EXPECT_EQ(f.OnPulse60, 12);
    EXPECT_EQ(f.HeatingRate, 3.0L);
}

TEST_F(Settings, EmptyDeviceIndexShowsTheErrorAndAChoiceMendsIt) {
    TForm1& f = *form;
    f.ComboBox1.userPick(0);  // USB, Denkovi
    EXPECT_TRUE(f.USB_Update_Tmr.enabled());
    f.ComboBox16.userType("");
    EXPECT_EQ(errorBoxes(), 1u);
    EXPECT_EQ(setupLines()[8], "Denkovi-Device-Index;");
    f.ComboBox16.userPick(0);
    EXPECT_EQ(errorBoxes(), 1u);
    EXPECT_EQ(f.DenkoviDeviceIndex, 0);
}

TEST_F(Settings, RelayNumberChangesTheDenkoviMaskAtOnce) {
    TForm1& f = *form;
    f.ComboBox1.userPick(0);
    f.ComboBox3.userPick(1);  // heater on relay 2
    // Relay n maps to bit 2n-1 here: relay 2 gives 2^3 = 8, as relay 3 gives 2^5 = 32 in the setup
    // file tests.
    EXPECT_EQ(f.outputs[OutputId::Heater].denkoviMask, 8);
    f.outputs[OutputId::Heater].value = 1;
    f.SetOutputs();
    EXPECT_EQ(f.denkoviBackEnd().DenkoviByte, 8);
}

TEST_F(Settings, CheckingOneAutostartBoxUnchecksTheOthers) {
    TForm1& f = *form;
    f.CheckBox38.userClick();
    f.CheckBox39.userClick();
    EXPECT_FALSE(f.CheckBox38.checked());
    EXPECT_TRUE(f.CheckBox39.checked());
    const auto lines = setupLines();
    // Index 37 was set to 1 by the first click; the second click must also write it back to 0.
    EXPECT_EQ(lines[37], "Autostart Digitemp.bat;0");
    EXPECT_EQ(lines[38], "Autostart Digitemp_variabel.bat;1");
    EXPECT_EQ(lines[39], "Autostart Externe_Sensorsoftware.bat;0");
}

}  // namespace
}  // namespace qv::controller::test
