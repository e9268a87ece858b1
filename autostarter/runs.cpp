// The runs: the interval choice, start and stop, the folder field's rule and the tick that
// starts the batch file.
#include "autostarter/dorventa.h"
#include "autostarter/rules/interval.h"

namespace qv::autostarter {

void TForm1::applyInterval(const std::string& text) {
    if (const auto ms = intervalFor(text)) Timer1.setInterval(*ms);
}

void TForm1::ComboBox3Change() {
    applyInterval(ComboBox3.text());
}

void TForm1::Button2Click() {
    Timer1.setEnabled(true);
    Button2.setEnabled(false);
    Button3.setEnabled(true);
}

void TForm1::Button3Click() {
    showStopped();
}

void TForm1::showStopped() {
    Timer1.setEnabled(false);
    Button2.setEnabled(true);
    Button3.setEnabled(false);
}

void TForm1::Edit2Exit() {
    Edit2.setText(withFolderEnd(Edit2.text()));
}

void TForm1::Timer1Timer() {
    // Joined as typed: a folder without its separator reaches the shell so until the field
    // is left.
    const std::string path = Edit2.text() + Edit5.text();
    // Hidden, in our own working folder, not waited for.
    if (shell_.ShellExecuteOpen(path, {.directory = {}, .show = io::ShowCommand::Hide}) > 32)
        return;
    // Stopped before the box, so no further run fails while it is up.
    showStopped();
    ui::MessageRequest box;
    box.kind = ui::MessageKind::Plain;
    box.title = app().title();
    box.text = kRunFailed;
    app().dialogs().message(box);
}

}  // namespace qv::autostarter
