// The rest table's views: the checks of its fields, the manual and the automatic view, and the
// text mode with the rest names and the brewer-call texts.
#include "controller/quelvarn.h"
#include "platform/text/rules.h"

namespace qv::controller {

// Both bounds are allowed: with min 0 and max 100, "100" stays while "101", "-1" and text that is
// no integer are replaced. defaultText goes in unchecked, so the caller must pass one within the
// range. The field already holds it when the message is shown.
void TForm1::ValidateIntEdit(ui::Edit& edit, int min, int max, const std::string& defaultText) {
    const auto value = text::tryStrToInt(edit.text());
    if (!value || *value > max || *value < min) {
        edit.setText(defaultText);
        ShowPlainMessage("Unerlaubte Eingabe!");
    }
}

// Switches to the manual view; BitBtn11Click is the way back.
void TForm1::BitBtn10Click() {
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &BitBtn1, &BitBtn2, &BitBtn3, &BitBtn4, &BitBtn5, &BitBtn6, &BitBtn7, &BitBtn16})
        c->setVisible(false);
    BitBtn10.setVisible(false);
    BitBtn11.setVisible(true);
    Label24.setVisible(false);
    Label25.setVisible(false);
    for (const auto& row : rows_) {
        row.progress->setVisible(false);
        row.remaining->setVisible(false);
        row.remainingLabel->setVisible(false);
    }
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&Button8, &Button9, &Button10, &Button11, &Button20})
        c->setVisible(true);
    // With both buttons hidden, the text mode can't be entered or left from the manual view.
    Button29.setVisible(false);
    Button30.setVisible(false);
    for (const auto& row : rows_) row.callText->setVisible(false);
    // Button29Click may have hidden these four, so they are brought back here. Label24 and
    // Label25, which it hides too, stay hidden in this view.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label1, &Label3, &Label23, &Label36})
        c->setVisible(true);
    Label115.setVisible(false);
}

void TForm1::BitBtn11Click() {
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &BitBtn1, &BitBtn2, &BitBtn3, &BitBtn4, &BitBtn5, &BitBtn6, &BitBtn7, &BitBtn16})
        c->setVisible(true);
    BitBtn10.setVisible(true);
    BitBtn11.setVisible(false);
    Label24.setVisible(true);
    Label25.setVisible(true);
    for (const auto& row : rows_) {
        // A duration that does not read gives an empty optional, which is unequal to 0, so an
        // enabled row with such text counts as running; "0" does not.
        const bool runs = row.enable->checked() && text::tryStrToInt(row.duration->text()) != 0;
        // With no process running every row gets its progress display back. Otherwise the rows
        // that don't run are left as they are, hidden if BitBtn10Click came before.
        if (ProcessRunning == 0 || runs) {
            row.progress->setVisible(true);
            row.remaining->setVisible(true);
            row.remainingLabel->setVisible(true);
        }
    }
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&Button8, &Button9, &Button10, &Button11, &Button20})
        c->setVisible(false);
    Button29.setVisible(true);
    Label115.setVisible(false);
}

// Enters the text mode, where the name and call text fields take the place of the column labels;
// Button30Click undoes it.
void TForm1::Button29Click() {
    Button29.setVisible(false);
    Button30.setVisible(true);
    for (const auto& row : rows_) {
        row.callText->setVisible(true);
        row.name->setVisible(true);
    }
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label1, &Label3, &Label23, &Label24,
                                                              &Label25, &Label36})
        c->setVisible(false);
    Label115.setVisible(true);
}

void TForm1::Button30Click() {
    // The captions take over the name fields as they stand, for disabled rests too; an empty field
    // leaves an empty caption.
    for (const auto& row : rows_) row.enable->setCaption(row.name->text());
    Button29.setVisible(true);
    Button30.setVisible(false);
    for (const auto& row : rows_) {
        row.callText->setVisible(false);
        row.name->setVisible(false);
    }
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label1, &Label3, &Label23, &Label24,
                                                              &Label25, &Label36})
        c->setVisible(true);
    Label115.setVisible(false);
}

}  // namespace qv::controller
