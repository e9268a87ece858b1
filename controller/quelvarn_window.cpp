// The window definition of TForm1: positions, captions, hints, fonts, initial states and
// the binding of events to handlers.
#include "controller/quelvarn.h"

namespace qv::controller {
namespace {

// Both ends are included: range(1, 300) gives 300 entries, "1" to "300", so the entry at index i
// stands for from + i. When from is greater than to, the loop doesn't run and the list is empty.
std::vector<std::string> range(int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(std::to_string(i));
    return out;
}

// Counts whole tenths and splits each into quotient and remainder, so no floating-point rounding
// or locale-dependent decimal sign gets into the text. For i = 27 the parts are 27 / 10 = 2 and 27
// % 10 = 7, giving "2.7". The list has 31 entries, and the index divided by ten is the value.
std::vector<std::string> tenths() {  // "0.0" … "3.0"
    std::vector<std::string> out;
    for (int i = 0; i <= 30; ++i)
        out.push_back(std::to_string(i / 10) + "." + std::to_string(i % 10));
    return out;
}

}  // namespace

// Creates a caption that has no member of its own and keeps it in fixedLabels_. The returned
// reference points at the heap object, so it stays valid when the vector grows and moves its
// pointers. left and top count from the parent's corner, as the calls with group boxes show.
ui::Label& TForm1::addLabel(ui::Control* parent, const std::string& caption, int left, int top,
                            int width) {
    // The name takes the current size of fixedLabels_ as its number, which keeps names distinct as
    // long as labels are only appended. Inserting an addLabel() call between others therefore
    // renumbers the labels created after it.
    auto label = std::make_unique<ui::Label>(
        *this, parent, "Label_" + std::to_string(fixedLabels_.size()), caption);
    // A width of zero or less means an estimate of 8 pixels per byte of caption: "min." gets 4 * 8
    // = 32. size() counts bytes, not characters, so in UTF-8 an umlaut or a degree sign counts
    // twice.
    label->setBounds(left, top, width > 0 ? width : 8 * static_cast<int>(caption.size()), 16);
    fixedLabels_.push_back(std::move(label));
    // label has been moved from and is empty by now, so the reference has to come from the
    // vector's last element.
    return *fixedLabels_.back();
}

// Places the controls with fixed pixel positions, tab by tab, and sets which of them start hidden
// or disabled. Several controls deliberately share one place, with one of them hidden, so moving
// one means moving its counterpart too. It also fills rows_, which bindEvents() dereferences, so
// this has to run before bindEvents().
void TForm1::layOut() {
    setClientSize(977, 632);
    // Nothing here adapts to a new window size, so the fixed size is what keeps the absolute
    // positions valid.
    resizable = false;
    setPosition(20, 20);

    // ---- right-hand column ---------------------------------------------------------------
    constexpr int kColumn = 792;
    // The pages end at x = 786 and the column starts at 792. Its panels run from 790 to 976, which
    // just fits the client width of 977.
    PageControl1.setBounds(0, 0, 786, 632);
    Label66.setBounds(kColumn, 8, 180, 16);
    Label66.setVisible(false);
    Panel1.setBounds(kColumn - 2, 28, 186, 64);
    Panel4.setBounds(kColumn - 2, 98, 186, 64);
    for (ui::Panel* p : {&Panel1, &Panel4}) {
        p->setAlignment(ui::Panel::Alignment::Right);
        p->setInnerBorder(5);
        p->setColor(ui::colors::kBlack);
    }
    Panel1.setFont({"DS-Digital", 48, true, ui::colors::kLime});
    Panel4.setFont({"DS-Digital", 48, true, ui::colors::kRed});
    Panel1.setHint({"Digitale Ist-Temperatur-Anzeige"});
    Panel4.setHint({"Digitale Soll-Temperatur-Anzeige"});
    Label63.setBounds(4, 2, 30, 14);
    Label63.setFont({"MS Sans Serif", 11, true, ui::colors::kLime});
    Label64.setBounds(4, 2, 40, 14);
    Label64.setFont({"MS Sans Serif", 11, true, ui::colors::kRed});
    Image1.setBounds(kColumn + 60, 172, 80, 400);
    Image1.setHint({"Analoge Ist-Temperatur-Anzeige:",
                    "Durch Doppel-Klick auf diese Anzeige kann die Temperatur-",
                    "messung im Störungsfall neu gestartet werden."});
    // Same top and height as Image1 (172 and 400), so positions on the two scales line up
    // vertically. It ends at x = 850, just before the image begins at 852.
    TrackBar1.setBounds(kColumn + 22, 172, 36, 400);
    TrackBar1.setVertical(true);
    TrackBar1.setFrequency(100);
    TrackBar1.setVisible(false);
    Label57.setBounds(kColumn, 584, 50, 16);
    Edit51.setBounds(kColumn + 52, 582, 126, 21);
    Label58.setBounds(kColumn, 608, 50, 16);
    Edit52.setBounds(kColumn + 52, 606, 126, 21);
    for (ui::Edit* e : {&Edit51, &Edit52}) {
        e->setReadOnly(true);
        e->setTabStop(false);
    }

    // ---- process tab ---------------------------------------------------------------------
    const std::pair<ui::Image*, std::vector<std::string>> pictures[] = {
        {&Image2,
         {"Heizungs-Anzeige:", "Grün: Heizung ist eingeschaltet",
          "Orange: Heizung ist ausgeschaltet"}},
        {&Image3,
         {"Rührwerks-Anzeige:", "Grün: Rührwerk ist eingeschaltet",
          "Orange: Rührwerk ist ausgeschaltet"}},
        {&Image4,
         {"Pumpen-Anzeige:", "Grün: Pumpe ist eingeschaltet", "Orange: Pumpe ist ausgeschaltet"}},
        {&Image6,
         {"Alarm-Anzeige:", "Grün: Signal ist eingeschaltet", "Orange: Signal ist ausgeschaltet"}},
        {&Image5, {"Statusanzeige für Brauprozeß"}},
    };
    // The array order is the order on screen, which is why Image6 stands before Image5. Each
    // picture is 64 wide with a gap of 8, giving left edges 8, 80, 152, 224 and 296. The last one
    // ends at 360, so a sixth picture would run into the check boxes at 372.
    int x = 8;
    for (const auto& [image, hint] : pictures) {
        image->setBounds(x, 8, 64, 64);
        image->setHint(hint);
        x += 72;
    }
    CheckBox34.setBounds(372, 6, 150, 18);
    CheckBox34.setHint({"Das Heizungsrelais wird gem. den Eingaben unter Einstellungen,",
                        "vor Erreichen der Zieltemperatur, gepulst."});
    CheckBox36.setBounds(372, 24, 150, 18);
    CheckBox36.setHint({"Das Heizungsrelais wird gem. den Eingaben unter Einstellungen,",
                        "bei Überschreitung des Gradienten vor Erreichen der Ziel-",
                        "temperatur, ausgeschaltet."});
    CheckBox37.setBounds(372, 42, 150, 18);
    CheckBox37.setHint({"Das Heizungsrelais wird beim erreichen der Zieltemperatur",
                        "ausgeschaltet. Eingeschaltet wird erst wieder nach",
                        "Unterschreitung des unter Einstellungen definierten", "Hysterese-Werts."});
    CheckBox33.setBounds(372, 60, 150, 18);
    CheckBox33.setHint({"Sensorüberwachung:", "Ändert sich die Temperatur-Log-Datei zu lange nicht",
                        "wird ein Alarm ausgelöst."});
    Button1.setBounds(528, 8, 116, 25);
    Button1.setHint({"Umschaltung zwischen", "Alarm still", "Alarm gepulst", "Alarm aktiv"});
    CheckBox32.setBounds(528, 42, 130, 18);
    CheckBox32.setHint({"Während des Brauprozesses wird ein Log-Datei geschrieben."});
    Button17.setBounds(650, 8, 126, 25);
    Button17.setHint({"Setting speichern:", "Aktuelle Rast- und Brauprozess-Einstellungen",
                      "werden als Start-Einstellungen übernommen."});

    const std::pair<ui::BitBtn*, std::vector<std::string>> picButtons[] = {
        {&BitBtn1, {"Start-Button:", "Brauprozeß beginnen."}},
        {&BitBtn2, {"Pause-Button:", "Brauprozeß pausieren."}},
        {&BitBtn3, {"Stop-Button:", "Brauprozeß abbrechen."}},
        {&BitBtn16, {"Timergesteuerter Start"}},
        {&BitBtn4,
         {"Rast-Sprung rückwärts:", "Bei Betätigung wird zum Begin der Rast gesprungen.",
          "Bei erneuter Betätigung wird zur vorigen Rast gesprungen."}},
        {&BitBtn5, {"Rast-Sprung vorwärts:", "Bei Betätigung wird zur nächsten Rast gesprungen."}},
        {&BitBtn6, {"Rast-Verlängerung:", "Bei Betätigung wird die Rast um 1 Minute verlängert."}},
        {&BitBtn7, {"Rast-Verkürzung:", "Bei Betätigung wird die Rast um 1 Minute verkürzt."}},
    };
    x = 8;
    for (const auto& [button, hint] : picButtons) {
        button->setBounds(x, 82, 44, 40);
        button->setHint(hint);
        // A button is 44 wide, so a step of 48 leaves a gap of 4, while the step of 64 after
        // BitBtn16 leaves 20 and sets the rest-jump and rest-length buttons apart. The left edges
        // are 8, 56, 104, 152, then 216, 264, 312 and 360.
        x += (button == &BitBtn16) ? 64 : 48;
    }
    // Both buttons get the same bounds and hint, as they are two faces of one switch. Only one of
    // them may be visible at a time; at the start that is Button29.
    for (ui::Button* b : {&Button29, &Button30}) {
        b->setBounds(592, 90, 180, 25);
        b->setHint({"Umschaltung zwischen:", "Rasteinstellungen", "Rast- und Brauerruf Texten"});
    }
    Button30.setVisible(false);

    // Rest table
    constexpr int kHeader = 132;
    constexpr int kFirstRow = 152;
    constexpr int kRowHeight = 34;
    Label1.setBounds(122, kHeader, 80, 16);
    Label3.setBounds(196, kHeader, 60, 16);
    Label23.setBounds(270, kHeader, 70, 16);
    Label36.setBounds(336, kHeader, 150, 16);
    Label24.setBounds(512, kHeader, 90, 16);
    Label25.setBounds(676, kHeader, 80, 16);
    // Starts at the same x as the call texts of the rows and reaches to 322, across the places of
    // Label1, Label3 and Label23. It therefore starts hidden and belongs to the text mode of the
    // table.
    Label115.setBounds(122, kHeader, 200, 16);
    Label115.setVisible(false);

    // The arrays from here to minutes are read by row number alone, so the position of a control
    // in its array decides the row it lands in. All of them need ten entries in row order.
    ui::CheckBox* const enables[] = {&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4, &CheckBox5,
                                     &CheckBox6, &CheckBox7, &CheckBox8, &CheckBox9, &CheckBox10};
    ui::Edit* const edits[] = {
        &Edit1,  &Edit2,  &Edit3,  &Edit4,  &Edit5,  &Edit6,  &Edit7,  &Edit8,  &Edit9,  &Edit10,
        &Edit11, &Edit12, &Edit13, &Edit14, &Edit15, &Edit16, &Edit17, &Edit18, &Edit19, &Edit20,
        &Edit21, &Edit22, &Edit23, &Edit24, &Edit25, &Edit26, &Edit27, &Edit28, &Edit29, &Edit30,
        &Edit31, &Edit32, &Edit33, &Edit34, &Edit35, &Edit36, &Edit37, &Edit38, &Edit39, &Edit40,
        &Edit41, &Edit42, &Edit43, &Edit44, &Edit45, &Edit46, &Edit47, &Edit48, &Edit49, &Edit50,
        &Edit63, &Edit64, &Edit65, &Edit66, &Edit67, &Edit68, &Edit69, &Edit70, &Edit71, &Edit72,
        &Edit73, &Edit74, &Edit75, &Edit76, &Edit77, &Edit78, &Edit79, &Edit80, &Edit81, &Edit82};
    // Translates the number in an edit's name into an index, bridging the gap in the table between
    // Edit50 and Edit63. edit(50) reads index 49 and edit(63) reads index 63 - 13 = 50. Numbers 51
    // to 62 must not be passed: they aren't in the table, yet they would still yield some other
    // edit, such as Edit39 for 51.
    auto edit = [&](int number) { return number <= 50 ? edits[number - 1] : edits[number - 13]; };
    ui::CheckBox* const calls[] = {&CheckBox11, &CheckBox12, &CheckBox13, &CheckBox14, &CheckBox15,
                                   &CheckBox16, &CheckBox17, &CheckBox18, &CheckBox19, &CheckBox20};
    ui::CheckBox* const stirs[] = {&CheckBox21, &CheckBox22, &CheckBox23, &CheckBox24, &CheckBox25,
                                   &CheckBox26, &CheckBox27, &CheckBox28, &CheckBox29, &CheckBox30};
    ui::Gauge* const gauges[] = {&Gauge1, &Gauge2, &Gauge3, &Gauge4, &Gauge5,
                                 &Gauge6, &Gauge7, &Gauge8, &Gauge9, &Gauge10};
    ui::Label* const minutes[] = {&Label26, &Label27, &Label28, &Label29, &Label30,
                                  &Label31, &Label32, &Label33, &Label34, &Label35};
    for (int k = 1; k <= 10; ++k) {
        RestRow& r = rows_[k - 1];
        // The list is positional and must follow the member order of RestRow. Seven of the entries
        // are plain edits, so the compiler can't notice if two of them are swapped. The first two
        // edits alternate within one block, the others come from blocks of ten: row 3 takes Edit5,
        // Edit6, Edit33, Edit43, Edit23, Edit65 and Edit75.
        r = {enables[k - 1], edit(2 * k - 1), edit(2 * k),  calls[k - 1],
             stirs[k - 1],   edit(30 + k),    edit(40 + k), gauges[k - 1],
             edit(20 + k),   minutes[k - 1],  edit(62 + k), edit(72 + k)};
        // Row 1 starts at 152 and row 10 at 152 + 9 * 34 = 458. With a height of 21 the last row
        // ends at 479, above the bottom bar that begins at kBottom = 500.
        const int y = kFirstRow + (k - 1) * kRowHeight;
        r.enable->setBounds(8, y + 2, 108, 18);
        r.target->setBounds(122, y, 40, 21);
        addLabel(&TabSheet1, "°C", 165, y + 3, 24);
        r.duration->setBounds(196, y, 48, 21);
        addLabel(&TabSheet1, "min.", 247, y + 3, 30);
        r.brewerCall->setBounds(292, y + 2, 18, 18);
        r.stirrer->setBounds(340, y + 2, 18, 18);
        r.stirrerOn->setBounds(362, y, 48, 21);
        addLabel(&TabSheet1, "/", 413, y + 3, 8);
        r.stirrerOff->setBounds(424, y, 48, 21);
        addLabel(&TabSheet1, "sek.", 475, y + 3, 30);
        r.progress->setBounds(512, y + 1, 150, 19);
        r.remaining->setBounds(676, y, 48, 21);
        // The remaining time is output only, so typing is blocked and the Tab key skips the field.
        r.remaining->setReadOnly(true);
        r.remaining->setTabStop(false);
        r.remainingLabel->setBounds(728, y + 3, 30, 16);
        // Text mode: the name lies over the enable box's caption, the call text over the row.
        r.name->setBounds(26, y, 92, 21);
        r.name->setVisible(false);
        // Runs from 122 to 758, exactly from the left edge of target to the right edge of
        // remainingLabel (728 + 30). If a column of the row is widened or moved, this width has to
        // follow.
        r.callText->setBounds(122, y, 636, 21);
        r.callText->setVisible(false);
    }

    const std::pair<ui::Button*, std::vector<std::string>> manual[] = {
        {&Button9,
         {"Heizung Manuell Ein/Aus:", "Heizung kann manuell ein- bzw. ausgeschaltet werden."}},
        {&Button8,
         {"Rührwerk Manuell Ein/Aus:", "Rührwerk kann manuell ein- bzw. ausgeschaltet werden."}},
        {&Button10,
         {"Pumpe Manuell Ein/Aus:", "Pumpe kann manuell ein- bzw. ausgeschaltet werden."}},
        {&Button11,
         {"Alarm Manuell Ein/Aus:", "Alarm kann manuell ein- bzw. ausgeschaltet werden."}},
        {&Button20,
         {"Simulation Ein/Aus:", "Simulation einer Temperaturmessung",
          "kann ein- bzw. ausgeschaltet werden."}},
    };
    // The manual buttons lie in the same area as the right part of the rest table, so they start
    // hidden. With a step of 56 their tops are 156, 212, 268, 324 and 380.
    int y = kFirstRow + 4;
    for (const auto& [button, hint] : manual) {
        button->setBounds(540, y, 200, 40);
        button->setHint(hint);
        button->setVisible(false);
        y += 56;
    }

    constexpr int kBottom = 500;
    // Another pair sharing one place: BitBtn10 is shown first and BitBtn11 waits hidden beneath
    // the same bounds.
    for (ui::BitBtn* b : {&BitBtn10, &BitBtn11}) {
        b->setBounds(8, kBottom + 8, 120, 36);
        b->setHint(
            {"Umschaltung zwischen der Ansicht für", "manuellen und automatischen Betrieb."});
    }
    BitBtn11.setVisible(false);
    BitBtn8.setBounds(136, kBottom + 8, 120, 36);
    BitBtn8.setHint({"Rezept laden"});
    BitBtn9.setBounds(264, kBottom + 8, 120, 36);
    BitBtn9.setHint({"Rezept speichern"});
    Panel3.setBounds(400, kBottom + 2, 372, 48);
    Button31.setBounds(6, 11, 110, 25);
    Button31.setHint(
        {"Umschaltung der Anzeige zwischen ", "Gesamtrast - Restrastzeit & Rastzeitfortschritt",
         "Gesamtheizzeit - Restheizzeit & Heizzeitforttschritt",
         "Gesamtprozeß - Gesamtrestzeit & Gesamtfortschritt", "ETA - Hochgerechnete Abmaischzeit"});
    Gauge11.setBounds(124, 14, 150, 19);
    Edit53.setBounds(282, 13, 48, 21);
    Edit53.setReadOnly(true);
    Edit53.setTabStop(false);
    Label60.setBounds(334, 16, 30, 16);
    // Covers x = 124 to 364, the stretch that Gauge11, Edit53 and Label60 fill together, and so
    // starts hidden. Showing it is meant to go with giving up the view of those three.
    Panel5.setBounds(124, 10, 240, 28);
    Panel5.setVisible(false);

    // ---- log tab ------------------------------------------------------------------------
    Chart1.setBounds(4, 4, 769, 393);
    Chart2.setBounds(4, 400, 769, 25);
    Chart3.setBounds(4, 427, 769, 25);
    Chart4.setBounds(4, 454, 769, 25);
    Chart5.setBounds(4, 481, 769, 25);
    // Lies at the same corner as Chart1 and is hidden, so it doesn't cover the curve.
    StringGrid1.setBounds(4, 4, 200, 100);
    StringGrid1.setVisible(false);
    BitBtn12.setBounds(4, 512, 110, 32);
    BitBtn12.setHint({"Log-Datei laden"});
    BitBtn13.setBounds(118, 512, 110, 32);
    BitBtn13.setHint({"Log-Datei drucken"});
    Button18.setBounds(240, 515, 100, 25);
    Button18.setHint({"Grafik während des Brauprozesses einmalig aktuallisieren."});
    // Button18 and Button23 both refresh the chart during brewing, according to their hints, and
    // so start disabled.
    Button18.setEnabled(false);
    Button23.setBounds(344, 515, 100, 25);
    Button23.setHint({"Grafik während des Brauprozesses zyklisch aktuallisieren."});
    Button23.setEnabled(false);
    Button19.setBounds(456, 515, 90, 25);
    Button19.setHint({"Grafik auf einen Bereich von eine Stunde zoomen."});
    Button24.setBounds(550, 515, 90, 25);
    Button24.setHint({"Grafik auf einen Bereich von 30 Minuten zoomen."});
    BitBtn15.setBounds(652, 512, 56, 32);
    BitBtn15.setHint({"In der gezoomten Grafik nach links scrollen."});
    BitBtn14.setBounds(712, 512, 56, 32);
    BitBtn14.setHint({"In der gezoomten Grafik nach rechts scrollen."});
    Label61.setBounds(4, 556, 90, 16);
    ui::Gauge* const bars[] = {&ProgressBar1, &ProgressBar2, &ProgressBar3, &ProgressBar4,
                               &ProgressBar5, &ProgressBar6, &ProgressBar7, &ProgressBar8,
                               &ProgressBar9, &ProgressBar10};
    // The ten bars begin at 96, behind Label61, and the last one spans 708 to 770, about level
    // with the right edge of the charts at 773.
    for (int k = 0; k < 10; ++k) bars[k]->setBounds(96 + k * 68, 556, 62, 16);
    // Comes after the charts, grid and bars have their bounds, so the log view is set up on
    // controls that are already in place.
    setUpLogView();

    // ---- settings tab -------------------------------------------------------------------
    Label73.setBounds(8, 14, 130, 16);
    ComboBox1.setBounds(140, 10, 100, 21);
    ComboBox1.setHint({"Schalt-Hardware angesteuert über..."});

    constexpr int kRow = 28;
    GroupBox2.setBounds(8, 40, 244, 200);
    LabelCardType.setBounds(10, 26, 120, 16);
    ComboBox2.setBounds(136, 22, 96, 21);
    ComboBox2.setHint({"USB-Schalthardware-Typ"});
    // Label76 with ComboBox7 and Label111 with ComboBox16 occupy the same second row of the group,
    // one pair for the COM port, the other for the device index. The COM pair starts hidden;
    // whoever shows one pair must hide the other.
    Label76.setBounds(10, 26 + kRow, 120, 16);
    ComboBox7.setBounds(136, 22 + kRow, 96, 21);
    ComboBox7.setItems(
        {"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9", "COM10"});
    ComboBox7.setHint({"COM-Port der USB-Hardware"});
    Label76.setVisible(false);
    ComboBox7.setVisible(false);
    Label111.setBounds(10, 26 + kRow, 120, 16);
    ComboBox16.setBounds(136, 22 + kRow, 96, 21);
    ComboBox16.setHint({"Der Device-Index muss ggf. angepasst werden, wenn ",
                        "Temperatur- oder andere Hardware benutzt wird die",
                        "den gleichen Chip benutzt wie die Denkovi-Relais-", "Karte."});
    // Used for both the USB and the LPT group. The order heating, stirrer, pump, alarm must match
    // usbRelays and lptBits below, because caption and box are paired by index only.
    const char* const relayLabels[] = {
        "Heizung Relais:", "Rührwerk Relais:", "Pumpe Relais:", "Alarm Relais:"};
    ui::ComboBox* const usbRelays[] = {&ComboBox3, &ComboBox4, &ComboBox5, &ComboBox6};
    for (int i = 0; i < 4; ++i) {
        // Offset i + 2 skips the card type row and the shared COM port or device row. The alarm
        // box at i = 3 lands at 22 + 5 * 28 = 162.
        addLabel(&GroupBox2, relayLabels[i], 10, 26 + (i + 2) * kRow, 120);
        usbRelays[i]->setBounds(136, 22 + (i + 2) * kRow, 96, 21);
        usbRelays[i]->setHint({"Verwendete Nummers Relais"});
    }

    GroupBox3.setBounds(8, 248, 244, 172);
    addLabel(&GroupBox3, "LPT Port:", 10, 26, 120);
    ComboBox8.setBounds(136, 22, 96, 21);
    ComboBox8.setHint({"Nummer des LPT-Ports (dezimal)"});
    ui::ComboBox* const lptBits[] = {&ComboBox9, &ComboBox10, &ComboBox11, &ComboBox12};
    for (int i = 0; i < 4; ++i) {
        // Here only the port row comes first, hence i + 1 where the USB group has i + 2.
        addLabel(&GroupBox3, relayLabels[i], 10, 26 + (i + 1) * kRow, 120);
        lptBits[i]->setBounds(136, 22 + (i + 1) * kRow, 96, 21);
        // Each entry is a value with a single bit set, so index n stands for 1 << n: index 3 is
        // "8".
        lptBits[i]->setItems({"1", "2", "4", "8", "16", "32", "64", "128"});
        lptBits[i]->setHint({"Pin zum Schalten (dezimal, 1, 2, 4, 8, 16, 32, 64, 128)"});
    }

    GroupBox5.setBounds(8, 428, 244, 56);
    Edit62.setBounds(10, 22, 222, 21);
    Edit62.setHint({"Eingabefeld für den Dateinamen der Temperatur-Datei."});
    GroupBox6.setBounds(8, 492, 244, 56);
    addLabel(&GroupBox6, "Aufheizrate pro Minute:", 10, 26, 150);
    ComboBox27.setBounds(160, 22, 50, 21);
    ComboBox27.setItems(tenths());
    ComboBox27.setHint(
        {"Eingabefeld für die Aufheizrate die zur Berechnung ", "der ETA verwendet wird."});
    addLabel(&GroupBox6, "K", 214, 26, 12);

    GroupBox4.setBounds(260, 40, 250, 400);
    // The table sets the order of the rows, and the combo numbers don't run along with it.
    // ComboBox16 is missing because it belongs to the USB group, and ComboBox24 stands before
    // ComboBox23: 24 is the on-pulse up to 100°C and 23 the off-pulse, the reverse of the
    // numbering in the pairs above.
    const std::pair<ui::ComboBox*, const char*> heating[] = {
        {&ComboBox13, "Takt- / Gradientbereich:"}, {&ComboBox14, "Einschaltpuls bis 60°C:"},
        {&ComboBox15, "Ausschaltpuls bis 60°C:"},  {&ComboBox17, "Einschaltpuls bis 70°C:"},
        {&ComboBox18, "Ausschaltpuls bis 70°C:"},  {&ComboBox19, "Einschaltpuls bis 80°C:"},
        {&ComboBox20, "Ausschaltpuls bis 80°C:"},  {&ComboBox21, "Einschaltpuls bis 90°C:"},
        {&ComboBox22, "Ausschaltpuls bis 90°C:"},  {&ComboBox24, "Einschaltpuls bis 100°C:"},
        {&ComboBox23, "Ausschaltpuls bis 100°C:"}, {&ComboBox25, "Zulässiger Gradient:"},
        {&ComboBox26, "Schalthysterese:"},
    };
    int row = 0;
    for (const auto& [combo, caption] : heating) {
        // Three of the thirteen values are temperatures and get tenths from 0.0 to 3.0 with the
        // unit K. The other ten are pulse lengths of 1 to 300 seconds. The same index means
        // different things in the two lists: index 5 is "0.5" in one and "6" in the other.
        const bool kelvin = combo == &ComboBox13 || combo == &ComboBox25 || combo == &ComboBox26;
        addLabel(&GroupBox4, caption, 8, 26 + row * kRow, 158);
        combo->setBounds(166, 22 + row * kRow, 50, 21);
        combo->setItems(kelvin ? tenths() : range(1, 300));
        addLabel(&GroupBox4, kelvin ? "K" : "sek.", 220, 26 + row * kRow, 28);
        // The temperature boxes are left out because each of them gets its own hint after the
        // loop.
        if (!kelvin) combo->setHint({"Pulsweite im Temperaturbereich"});
        ++row;
    }
    ComboBox13.setHint({"In dem hier definierten Bereich, vor erreichen der",
                        "Zieltemperatur wirkt die Gradientbegrenzung und/oder ", "das Takten"});
    ComboBox25.setHint({"Wird der Gradient überschritten, wird die Heizung",
                        "bereits vor erreichen der Zieltemperatur audgeschaltet."});
    ComboBox26.setHint({"Das Heizungsrelais wird beim erreichen der Zieltemperatur",
                        "ausgeschaltet. Eingeschaltet wird erst wieder nach ",
                        "Unterschreitung der Ziel-Temperatur um den hier definierten ",
                        "Hysterese-Wert."});

    GroupBox1.setBounds(518, 40, 258, 400);
    const std::pair<ui::Edit*, const char*> batch[] = {
        {&Edit54, "Heizung Ein:"},  {&Edit55, "Heizung Aus:"}, {&Edit56, "Rührwerk Ein:"},
        {&Edit57, "Rührwerk Aus:"}, {&Edit58, "Pumpe Ein:"},   {&Edit59, "Pumpe Aus:"},
        {&Edit60, "Alarm Ein:"},    {&Edit61, "Alarm Aus:"},
    };
    // row still holds 13 from the heating table, so it has to be reset before the next group is
    // laid out.
    row = 0;
    for (const auto& [e, caption] : batch) {
        // Each caption stands 16 pixels above its field, and a pair takes 42. The eighth field
        // ends at 36 + 7 * 42 + 21 = 351, which leaves room for CheckBox35 at 372.
        addLabel(&GroupBox1, caption, 10, 20 + row * 42, 200);
        e->setBounds(10, 36 + row * 42, 236, 21);
        e->setHint({"Pfad und Datei-Name der verwendeten Batch-Datei "});
        ++row;
    }
    CheckBox35.setBounds(8, 372, 246, 18);
    CheckBox35.setHint({"Zyklisches wiederholen der Batch-Dateien "});

    ui::Button* const sensorButtons[] = {&Button26, &Button27, &Button28};
    ui::CheckBox* const autostart[] = {&CheckBox38, &CheckBox39, &CheckBox40};
    // Button and check box with the same index belong to the same batch file: Button26 goes with
    // CheckBox38, and so on. The check box sits 5 pixels lower, which centres its height of 18 on
    // the button's 28.
    for (int i = 0; i < 3; ++i) {
        sensorButtons[i]->setBounds(260, 452 + i * 36, 270, 28);
        sensorButtons[i]->setHint({"Startet die zugeordnete Batch-Datei."});
        autostart[i]->setBounds(542, 457 + i * 36, 230, 18);
        autostart[i]->setHint({"Startet die zugeordnete Batch-Datei beim Start."});
    }

    // ---- help tab -----------------------------------------------------------------------
    WebBrowser1.setBounds(0, 0, 778, 604);
}

// Connects controls and timers to the methods of the form. Most handlers are named after the
// control plus the event; the exceptions are Timer1, GesUpdateTimer and Timer2, which lead to
// temperatureTimerFired(), overallTimesFired() and processStepFired(). The lambdas hold a plain
// this pointer, so the form must outlive every call of them.
void TForm1::bindEvents() {
    // canClose is passed on by reference, so what FormCloseQuery() writes to it reaches the caller
    // and can keep the window open.
    onCloseQuery = [this](bool& canClose) { FormCloseQuery(canClose); };
    // The ticks that run from the start-up share the idle program's wake-ups. Every timer that
    // a click, a rest or a box starts keeps its exact period, so the timers one handler starts
    // fire in the order it started them. The sensor watchdog is no tick: started before the
    // temperature tick, it would run first at their shared instant and see a reading a second
    // old.
    for (ui::Timer* tick : {&MessageTimer, &USB_Update_Tmr, &Batch_Update_Tmr, &Timer1})
        tick->shareWakeUps();
    Timer1.onTimer = [this] { temperatureTimerFired(); };
    USB_Update_Tmr.onTimer = [this] { USB_Update_TmrTimer(); };
    Batch_Update_Tmr.onTimer = [this] { Batch_Update_TmrTimer(); };
    TimerDlgMove.onTimer = [this] { TimerDlgMoveTimer(); };
    StartTimer.onTimer = [this] { StartTimerTimer(); };
    TimerHEin.onTimer = [this] { TimerHEinTimer(); };
    TimerHAus.onTimer = [this] { TimerHAusTimer(); };
    TimerREin.onTimer = [this] { TimerREinTimer(); };
    TimerRAus.onTimer = [this] { TimerRAusTimer(); };
    TimerAEin.onTimer = [this] { TimerAEinTimer(); };
    TimerAAus.onTimer = [this] { TimerAAusTimer(); };
    Button1.onClick = [this] { Button1Click(); };
    MessageTimer.onTimer = [this] { MessageTimerTimer(); };
    GesUpdateTimer.onTimer = [this] { overallTimesFired(); };
    Button31.onClick = [this] { Button31Click(); };
    Button8.onClick = [this] { Button8Click(); };
    Button9.onClick = [this] { Button9Click(); };
    Button10.onClick = [this] { Button10Click(); };
    Button11.onClick = [this] { Button11Click(); };

    // Reads the control pointers that layOut() stored in rows_, so the rows have to be filled by
    // then.
    for (const RestRow& r : rows_) {
        // Targets are checked against 0 to 100 and durations and stirrer times against 0 to 9999,
        // each with its own text as the last argument. The check hangs on leaving the field, not
        // on each keystroke, so half-typed numbers are left alone.
        r.target->onExit = [this, e = r.target] { ValidateIntEdit(*e, 0, 100, "20"); };
        for (ui::Edit* e : {r.duration, r.stirrerOn, r.stirrerOff})
            e->onExit = [this, e] { ValidateIntEdit(*e, 0, 9999, "60"); };
    }
    BitBtn10.onClick = [this] { BitBtn10Click(); };
    BitBtn11.onClick = [this] { BitBtn11Click(); };
    Button29.onClick = [this] { Button29Click(); };
    Button30.onClick = [this] { Button30Click(); };

    // With layOut() run first, the lists filled there were set while no onChange was bound, so
    // filling them can't reach these handlers.
    ComboBox2.onChange = [this] { ComboBox2Change(); };
    ComboBox1.onChange = [this] { ComboBox1Change(); };
    ComboBox8.onChange = [this] { ComboBox8Change(); };
    ComboBox9.onChange = [this] { ComboBox9Change(); };
    ComboBox10.onChange = [this] { ComboBox10Change(); };
    ComboBox11.onChange = [this] { ComboBox11Change(); };
    ComboBox12.onChange = [this] { ComboBox12Change(); };
    ComboBox16.onChange = [this] { ComboBox16Change(); };
    ComboBox7.onChange = [this] { ComboBox7Change(); };
    ComboBox3.onChange = [this] { ComboBox3Change(); };
    ComboBox4.onChange = [this] { ComboBox4Change(); };
    ComboBox5.onChange = [this] { ComboBox5Change(); };
    ComboBox6.onChange = [this] { ComboBox6Change(); };
    Edit54.onExit = [this] { Edit54Exit(); };
    Edit55.onExit = [this] { Edit55Exit(); };
    Edit56.onExit = [this] { Edit56Exit(); };
    Edit57.onExit = [this] { Edit57Exit(); };
    Edit58.onExit = [this] { Edit58Exit(); };
    Edit59.onExit = [this] { Edit59Exit(); };
    Edit60.onExit = [this] { Edit60Exit(); };
    Edit61.onExit = [this] { Edit61Exit(); };
    ComboBox13.onChange = [this] { ComboBox13Change(); };
    ComboBox14.onChange = [this] { ComboBox14Change(); };
    ComboBox15.onChange = [this] { ComboBox15Change(); };
    ComboBox17.onChange = [this] { ComboBox17Change(); };
    ComboBox18.onChange = [this] { ComboBox18Change(); };
    ComboBox19.onChange = [this] { ComboBox19Change(); };
    ComboBox20.onChange = [this] { ComboBox20Change(); };
    ComboBox21.onChange = [this] { ComboBox21Change(); };
    ComboBox22.onChange = [this] { ComboBox22Change(); };
    ComboBox24.onChange = [this] { ComboBox24Change(); };
    ComboBox23.onChange = [this] { ComboBox23Change(); };
    ComboBox25.onChange = [this] { ComboBox25Change(); };
    ComboBox26.onChange = [this] { ComboBox26Change(); };
    CheckBox35.onClick = [this] { CheckBox35Click(); };
    Edit62.onExit = [this] { Edit62Exit(); };
    ComboBox27.onChange = [this] { ComboBox27Change(); };
    CheckBox38.onClick = [this] { CheckBox38Click(); };
    CheckBox39.onClick = [this] { CheckBox39Click(); };
    CheckBox40.onClick = [this] { CheckBox40Click(); };
    // Recipes and start settings
    for (ui::FileDialog* d : {&OpenDialog1, &SaveDialog1}) {
        // The filter alternates between a shown name and its pattern, separated by bars. The
        // recipe pattern stands first and matches defaultExt, which is given without a dot. Both
        // dialogs share the values so that files saved by one are listed by the other.
        d->filter = "Rezept-Datei|*.rzt|Alle Dateien|*.*";
        d->defaultExt = "rzt";
    }
    OpenDialog1.onShow = [this] { OpenDialog1Show(); };
    SaveDialog1.onShow = [this] { SaveDialog1Show(); };
    BitBtn9.onClick = [this] { BitBtn9Click(); };
    BitBtn8.onClick = [this] { BitBtn8Click(); };
    Button17.onClick = [this] { Button17Click(); };
    Image1.onDblClick = [this] { Image1DblClick(); };
    Ueberwachungstimer.onTimer = [this] { UeberwachungstimerTimer(); };
    Button20.onClick = [this] { Button20Click(); };
    SimulationTimer.onTimer = [this] { SimulationTimerTimer(); };
    BitBtn16.onClick = [this] { BitBtn16Click(); };
    TimerDialogTimer.onTimer = [this] { TimerDialogTimerTimer(); };
    TimerTimer.onTimer = [this] { TimerTimerTimer(); };
    Timer3.onTimer = [this] { Timer3Timer(); };
    Button26.onClick = [this] { Button26Click(); };
    Button27.onClick = [this] { Button27Click(); };
    Button28.onClick = [this] { Button28Click(); };
    // The brewing and log handlers are bound in methods of their own, but only through this call
    // chain, so bindEvents() is the single entry point needed for all three groups.
    bindBrewingEvents();
    bindLogEvents();
}

// Binds the timers and buttons that drive the brewing process: start, pause, stop, the jumps
// between rests and the lengthening or shortening of a rest. BitBtn16, the timed start, is bound
// in bindEvents() together with its timers.
void TForm1::bindBrewingEvents() {
    TimerHSet.onTimer = [this] { TimerHSetTimer(); };
    Timer2.onTimer = [this] { processStepFired(); };
    BitBtn1.onClick = [this] { BitBtn1Click(); };
    BitBtn2.onClick = [this] { BitBtn2Click(); };
    BitBtn3.onClick = [this] { BitBtn3Click(); };
    BitBtn4.onClick = [this] { BitBtn4Click(); };
    BitBtn5.onClick = [this] { BitBtn5Click(); };
    BitBtn6.onClick = [this] { BitBtn6Click(); };
    BitBtn7.onClick = [this] { BitBtn7Click(); };
}

}  // namespace qv::controller
