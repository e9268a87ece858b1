/*
 * Builds the timer dialog and records the brewer's choice in its own controls, with no separate
 * result object. OK and cancel both hide the window and set Label5; the main window polls until
 * the dialog is hidden, then reads Label5, the boxes and the lead time. The pickers stay in use
 * afterwards, as the wait compares the clock with them.
 */
#include "controller/timer_form.h"

#include "platform/text/rules.h"

namespace qv::controller {

TForm2::TForm2(ui::Application& app) : Form(app, "Form2", "Timer-Steuerung") {
    setClientSize(330, 210);
    stayOnTop = true;
    dialogBorder = true;
    defaultButton = &BitBtn1;  // Enter; no button answers Escape

    const ui::Font plain{"MS Sans Serif", 11, false, ui::colors::kBlack};
    // Every control gets the plain font first, so the bold loop below must come second.
    for (ui::Control* c : controls()) c->setFont(plain);
    ui::Font bold = plain;
    bold.bold = true;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label1, &Label2, &Label3, &Label4,
                                                              &CheckBox1, &CheckBox2, &CheckBox3})
        c->setFont(bold);

    Label1.setBounds(16, 16, 60, 16);
    DateTimePicker1.setBounds(16, 34, 130, 22);
    Label2.setBounds(176, 16, 60, 16);
    DateTimePicker2.setBounds(176, 34, 130, 22);
    CheckBox1.setBounds(16, 68, 290, 18);
    CheckBox2.setBounds(16, 90, 290, 18);
    CheckBox3.setBounds(16, 112, 290, 18);
    Label3.setBounds(16, 142, 190, 16);
    Edit2.setBounds(210, 139, 40, 21);
    Label4.setBounds(256, 142, 40, 16);
    BitBtn1.setBounds(60, 172, 96, 28);
    BitBtn2.setBounds(172, 172, 96, 28);
    Label5.setBounds(290, 180, 30, 16);
    Label5.setVisible(false);

    CheckBox1.onClick = [this] { CheckBox1Click(); };
    CheckBox2.onClick = [this] { CheckBox2Click(); };
    CheckBox3.onClick = [this] { CheckBox3Click(); };
    BitBtn1.onClick = [this] { BitBtn1Click(); };
    BitBtn2.onClick = [this] { BitBtn2Click(); };
    Edit2.onExit = [this] { Edit2Exit(); };
    setVisible(false);
}

void TForm2::keepExclusive(ui::CheckBox& box) {
    // Unchecking the other boxes may run their click handlers too; those end here and clear
    // nothing.
    if (!box.checked()) return;
    for (ui::CheckBox* other : {&CheckBox1, &CheckBox2, &CheckBox3})
        if (other != &box) other->setChecked(false);
}

void TForm2::BitBtn1Click() {
    setVisible(false);
    Label5.setCaption("true");
    // Both pickers end up holding the chosen date at the chosen time.
    DateTimePicker1.setTime(DateTimePicker2.value());
    DateTimePicker2.setDate(DateTimePicker1.value());
}

// With "false" the main window runs its full stop once it sees the dialog hidden.
void TForm2::BitBtn2Click() {
    Label5.setCaption("false");
    setVisible(false);
}

void TForm2::Edit2Exit() {
    const auto seconds = text::tryStrToInt(Edit2.text());
    if (seconds && *seconds >= 0 && *seconds <= 99) return;
    // Replaced before the box opens, so the field is already valid while the message shows. Both
    // "100" and an empty text end up as "10".
    Edit2.setText("10");
    ui::MessageRequest box;
    box.kind = ui::MessageKind::Plain;
    box.title = app().title();
    box.text = "Unerlaubte Eingabe!";
    box.topLeft = ui::Point{left() + 50, top() + 50};
    app().dialogs().message(box);
}

}  // namespace qv::controller
