// The window definition of TForm1: positions, captions, initial states and the binding of
// events to handlers.
#include "autostarter/dorventa.h"
#include "autostarter/rules/interval.h"
#include "platform/install/install_folder.h"

namespace qv::autostarter {

TForm1::TForm1(ui::Application& app, std::string workingFolder, io::Shell& shell)
    : ui::Form(app, "Form1", kCaption), workingFolder_(std::move(workingFolder)), shell_(shell) {
    layOut();
    bindEvents();
    // Comes last because FormCreate needs workingFolder_ and replaces the default texts of Edit2,
    // Edit5 and ComboBox3 with the saved ones.
    app.dispatch([this] { FormCreate(); });
}

std::string TForm1::defaultFolder() {
    return install::InstallFolder::standard().temperatureFolder();
}

std::vector<std::string> TForm1::intervalTexts() {
    std::vector<std::string> texts;
    // Built from the table intervalFor searches, so each item offered matches exactly;
    // emplace_back is needed because a string_view does not turn into a string implicitly.
    for (const auto& choice : kIntervals) texts.emplace_back(choice.text);
    return texts;
}

void TForm1::layOut() {
    // The width leaves a margin of 8 on the right: the fields end at 96 + 248 = 344, as does the
    // last button at 240 + 104.
    setClientSize(352, 138);
    setPosition(200, 200);
    resizable = false;
    constexpr int kField = 96;
    constexpr int kFieldWidth = 248;
    folderLabel.setBounds(8, 12, 84, 16);
    Edit2.setBounds(kField, 8, kFieldWidth, 21);
    Edit2.setHint({"Ordner der Batch-Datei"});
    nameLabel.setBounds(8, 40, 84, 16);
    Edit5.setBounds(kField, 36, kFieldWidth, 21);
    Edit5.setHint({"Name der Batch-Datei"});
    intervalLabel.setBounds(8, 68, 84, 16);
    ComboBox3.setBounds(kField, 64, kFieldWidth, 21);
    ComboBox3.setHint({"Takt, in dem die Batch-Datei gestartet wird"});
    Button1.setBounds(8, 100, 104, 28);
    Button2.setBounds(124, 100, 104, 28);
    Button3.setBounds(240, 100, 104, 28);
    // Timer1 is created enabled, so the window opens in the running state and "starten" has to
    // wait for a stop.
    Button2.setEnabled(false);
}

void TForm1::bindEvents() {
    Button1.onClick = [this] { Button1Click(); };
    Button2.onClick = [this] { Button2Click(); };
    Button3.onClick = [this] { Button3Click(); };
    ComboBox3.onChange = [this] { ComboBox3Change(); };
    Edit2.onExit = [this] { Edit2Exit(); };
    Timer1.onTimer = [this] { Timer1Timer(); };
}

}  // namespace qv::autostarter
