#pragma once
// Module Timer: the timer-start dialog TForm2 ("Timer-Steuerung"). It is created hidden after
// the main window and kept for the whole run, so its controls keep their values between
// openings. The main window reads its choice once it has been closed.
#include "platform/install/picture_names.h"
#include "platform/ui/form.h"

namespace qv::controller {

class TForm2 : public ui::Form {
public:
    explicit TForm2(ui::Application& app);

    // Handlers
    void CheckBox1Click() { keepExclusive(CheckBox1); }
    void CheckBox2Click() { keepExclusive(CheckBox2); }
    void CheckBox3Click() { keepExclusive(CheckBox3); }
    void BitBtn1Click();
    void BitBtn2Click();
    void Edit2Exit();

    // ---- the window definition, focusable controls in their tab order ------------------
    ui::BitBtn BitBtn1{*this, nullptr, "BitBtn1", "OK", pictures::glyphs::kOk};
    ui::BitBtn BitBtn2{*this, nullptr, "BitBtn2", "Abbrechen", pictures::glyphs::kCancel};
    ui::Label Label1{*this, nullptr, "Label1", "Datum:"};
    ui::DateTimePicker DateTimePicker1{*this, nullptr, "DateTimePicker1", false};
    ui::Label Label2{*this, nullptr, "Label2", "Zeit:"};
    ui::DateTimePicker DateTimePicker2{*this, nullptr, "DateTimePicker2", true};
    ui::CheckBox CheckBox1{*this, nullptr, "CheckBox1", "Digitemp.bat mit starten"};
    ui::CheckBox CheckBox2{*this, nullptr, "CheckBox2", "Digitemp_variabel.bat mit starten"};
    ui::CheckBox CheckBox3{*this, nullptr, "CheckBox3", "Externe_Sensorsoftware.bat mit starten"};
    ui::Label Label3{*this, nullptr, "Label3", "Vorlaufzeit für Sensorstart:"};
    ui::Edit Edit2{*this, nullptr, "Edit2", "10"};
    ui::Label Label4{*this, nullptr, "Label4", "sek."};
    // The result flag: "true" after OK, "false" after "Abbrechen" and after every Stop.
    ui::Label Label5{*this, nullptr, "Label5", "false"};

private:
    void keepExclusive(ui::CheckBox& box);
};

}  // namespace qv::controller
