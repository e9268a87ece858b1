// The settings file "Dorventa.txt": folder, batch name and interval text, one a line.
#include "autostarter/dorventa.h"
#include "platform/io/files.h"

namespace qv::autostarter {

void TForm1::FormCreate() {
    const std::string file = settingsFile();
    if (!io::fileExists(file)) return;
    io::TextReader reader(file);
    // Each value is taken as it is read, so a read error keeps what came before it; a missing
    // line gives an empty text.
    const auto next = [&reader] {
        std::string line;
        return reader.readLine(line) ? line : std::string();
    };
    Edit2.setText(next());
    Edit5.setText(next());
    ComboBox3.setText(next());
    // The saved interval takes effect now, so the window never shows one interval while the
    // timer runs another.
    applyInterval(ComboBox3.text());
}

void TForm1::Button1Click() {
    // Replaced whole, so a failed save keeps the file as it was.
    io::replaceFile(settingsFile(), {Edit2.text(), Edit5.text(), ComboBox3.text()});
}

}  // namespace qv::autostarter
