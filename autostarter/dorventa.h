#pragma once
// Module Dorventa: the auto-starter's window TForm1. It runs one batch file again and again at
// the interval chosen in ComboBox3, hidden and without waiting for it, until "stoppen" is
// pressed or a run cannot be started. Its folder, batch name and interval are kept in the
// settings file "Dorventa.txt" in its working folder.
#include <string>

#include "platform/install/install_folder.h"
#include "platform/io/shell.h"
#include "platform/ui/form.h"

namespace qv::autostarter {

inline constexpr const char* kCaption = "Auto-Starter";
inline constexpr const char* kSettingsFileName = "Dorventa.txt";
inline constexpr const char* kRunFailed =
    "Es ist ein Fehler beim ausführen von Digitemp aufgetreten";
// The combo box's text in the window definition, on purpose none of its items: the runs keep
// the timer's 5000 ms until an interval is chosen.
inline constexpr const char* kInitialIntervalText = "05 Sekunde Takt";

class TForm1 : public ui::Form {
public:
    // `workingFolder` holds "Dorventa.txt" (empty: the current folder; else ending in a
    // separator). Creating the window runs FormCreate, which loads the settings; an error there
    // ends the loading with the standard error box and leaves the window running.
    TForm1(ui::Application& app, std::string workingFolder, io::Shell& shell);

    // ---- controls ---------------------------------------------------------------------
    ui::Label folderLabel{*this, nullptr, "folderLabel", "Ordner:"};
    ui::Edit Edit2{*this, nullptr, "Edit2", defaultFolder()};
    ui::Label nameLabel{*this, nullptr, "nameLabel", "Batch-Datei:"};
    ui::Edit Edit5{*this, nullptr, "Edit5", install::kDigitemp};
    ui::Label intervalLabel{*this, nullptr, "intervalLabel", "Takt:"};
    ui::ComboBox ComboBox3{*this, nullptr, "ComboBox3", intervalTexts(), kInitialIntervalText};
    ui::Button Button1{*this, nullptr, "Button1", "speichern"};
    ui::Button Button2{*this, nullptr, "Button2", "starten"};
    ui::Button Button3{*this, nullptr, "Button3", "stoppen"};
    ui::Timer Timer1{*this, "Timer1", 5000, true};

    // ---- handlers ---------------------------------------------------------------------
    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void ComboBox3Change();
    void Edit2Exit();
    void Timer1Timer();

    std::string settingsFile() const { return workingFolder_ + kSettingsFileName; }
    // The default install folder's "Temperatur" folder on this platform.
    static std::string defaultFolder();

private:
    static std::vector<std::string> intervalTexts();
    void layOut();
    void bindEvents();
    // Takes an interval text as the combo box's change does.
    void applyInterval(const std::string& text);
    void showStopped();

    std::string workingFolder_;
    io::Shell& shell_;
};

}  // namespace qv::autostarter
