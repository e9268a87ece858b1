// The settings tab and the setup file: loading at start-up, saving and taking every change
// at once, and the card type's and the autostart boxes' own reactions.
#include "controller/files/setup_file.h"
#include "controller/quelvarn.h"
#include "platform/errors.h"
#include "platform/io/files.h"

namespace qv::controller {

void TForm1::LoadSetup() {
    const auto lines = io::readAllLines(installFolder().setupFile());
    // The box reactions hold their saves and output writes back until all lines are in, so a
    // failure can never leave a file written from a half-loaded window.
    loadingSetup_ = true;
    settingsHeld_ = false;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{loadingSetup_};
    for (const setup::Row& row : setup::layout()) {
        if (row.line > static_cast<int>(lines.size()))
            throw EListError("Listenindex überschreitet das Maximum (" +
                             std::to_string(row.line - 1) + ")");
        setup::load(row, *this, setup::lineValue(lines[row.line - 1]));
        if (row.choosesBackEnd) chooseBackEnd();
    }
    loadingSetup_ = false;
    CurrentOnPulse = OnPulse60;
    CurrentOffPulse = OffPulse60;
    switchRefreshTimerOn();
    outputs.deriveDenkoviMasks();
    if (settingsHeld_) {
        settingsHeld_ = false;
        SettingsChanged();
    }
}

void TForm1::SaveSetup() {
    std::vector<std::string> lines;
    lines.reserve(setup::kLineCount);
    for (const setup::Row& row : setup::layout()) lines.push_back(setup::lineOf(row, *this));
    // Replaced whole: a failed write keeps the previous file.
    io::replaceFile(installFolder().setupFile(), lines);
    applySettings();
}

void TForm1::applySettings() {
    for (const setup::Group group : setup::kApplyOrder) {
        for (const setup::Row& row : setup::layout()) {
            if (row.kind != setup::Kind::Value || row.group != group) continue;
            setup::apply(row, *this);
            if (row.choosesBackEnd) chooseBackEnd();
        }
        if (group == setup::Group::Hardware) outputs.deriveDenkoviMasks();
    }
    switchRefreshTimerOn();
}

void TForm1::SettingsChanged() {
    if (loadingSetup_) {
        settingsHeld_ = true;
        return;
    }
    SaveSetup();
    SetOutputs();
}

void TForm1::ComboBox2Change() {
    const bool denkovi = ComboBox2.text() == "Denkovi";
    ComboBox7.setVisible(!denkovi);
    Label76.setVisible(!denkovi);
    ComboBox16.setVisible(denkovi);
    Label111.setVisible(denkovi);
    SettingsChanged();
}

void TForm1::autostartBoxClicked(ui::CheckBox& box) {
    if (box.checked()) {
        for (ui::CheckBox* other : {&CheckBox38, &CheckBox39, &CheckBox40})
            if (other != &box) other->setChecked(false);
    }
    SettingsChanged();
}

void TForm1::CheckBox38Click() {
    autostartBoxClicked(CheckBox38);
}
void TForm1::CheckBox39Click() {
    autostartBoxClicked(CheckBox39);
}
void TForm1::CheckBox40Click() {
    autostartBoxClicked(CheckBox40);
}

}  // namespace qv::controller
