// Recipes and start settings: the recipe block and the process options through the shared
// recipe file, the recipe buttons and "Settings speichern".
#include <utility>

#include "controller/files/recipe_file.h"
#include "controller/quelvarn.h"

namespace qv::controller {
namespace {

using recipe::Row;

// The mode's alarm pulse pair (on, off) in ms, for the three captions of Button1.
std::optional<std::pair<std::uint32_t, std::uint32_t>> alarmIntervals(const std::string& mode) {
    if (mode == "Alarm pulsen") return std::pair{4000u, 1000u};
    if (mode == "Alarm still") return std::pair{9999999u, 1u};
    if (mode == "Alarm aktiv") return std::pair{1u, 9999999u};
    return std::nullopt;
}

}  // namespace

// Lines 1 to 90: targets and durations in pairs, stirrer on and off times, the three check
// boxes of each rest, call texts, names.
static std::vector<Row> recipeRows(TForm1& f) {
    std::vector<Row> rows;
    rows.reserve(recipe::kBlockLines);
    const auto& rest = f.rows();
    for (const auto& r : rest) {
        rows.push_back(recipe::textRow(*r.target));
        rows.push_back(recipe::textRow(*r.duration));
    }
    for (const auto& r : rest) rows.push_back(recipe::textRow(*r.stirrerOn));
    for (const auto& r : rest) rows.push_back(recipe::textRow(*r.stirrerOff));
    for (const auto& r : rest) rows.push_back(recipe::yesNoRow(*r.enable));
    for (const auto& r : rest) rows.push_back(recipe::yesNoRow(*r.brewerCall));
    for (const auto& r : rest) rows.push_back(recipe::yesNoRow(*r.stirrer));
    for (const auto& r : rest) rows.push_back(recipe::callTextRow(*r.callText));
    int k = 0;
    for (const auto& r : rest) rows.push_back(recipe::restNameRow(*r.name, *r.enable, ++k));
    return rows;
}

// Lines 91 to 101: alarm mode, the five option boxes, overall display mode, the timed
// start's sensor program as three yes/no lines and its lead time.
static std::vector<Row> optionRows(TForm1& f) {
    // The caption's mode is put in force, so the next alarm pulses as the button says.
    auto alarmMode = [&f](const std::string& mode) {
        if (const auto pair = alarmIntervals(mode)) {
            f.TimerAEin.setInterval(pair->first);
            f.TimerAAus.setInterval(pair->second);
        }
    };
    return {
        recipe::captionRow(f.Button1, alarmMode),
        recipe::yesNoRow(f.CheckBox32),
        recipe::yesNoRow(f.CheckBox33),
        recipe::yesNoRow(f.CheckBox34),
        recipe::yesNoRow(f.CheckBox36),
        recipe::yesNoRow(f.CheckBox37),
        recipe::captionRow(f.Button31),
        recipe::sensorChoiceRow(f.TimerSensorChoice, 1),
        recipe::sensorChoiceRow(f.TimerSensorChoice, 2),
        recipe::sensorChoiceRow(f.TimerSensorChoice, 3),
        recipe::variableRow(f.SensorLeadTime),
    };
}

void TForm1::SaveRecipe(const std::string& fileName) {
    RecipeFile.rewrite(fileName);
    recipe::save(RecipeFile, recipeRows(*this));
}

void TForm1::SaveProcessOptions() {
    recipe::save(RecipeFile, optionRows(*this));
}

void TForm1::LoadRecipe(const std::string& fileName) {
    RecipeFile.reset(fileName);
    recipe::load(RecipeFile, recipeRows(*this));
}

void TForm1::LoadProcessOptions() {
    TimerSensorChoice = 0;
    recipe::load(RecipeFile, optionRows(*this));
    UpdateEtaPanel();
}

namespace {

// Whatever ends a handler, the recipe file is closed; an unfinished save writes nothing.
struct ClosedAtEnd {
    recipe::RecipeFile& file;
    ~ClosedAtEnd() { file.abandon(); }
};

}  // namespace

void TForm1::showOverwritten(const std::string& text) {
    ui::MessageRequest box;
    box.kind = ui::MessageKind::Information;
    box.title = "Informationen";
    box.text = text;
    box.topLeft = messagePosition();
    app().dialogs().message(box);
}

void TForm1::BitBtn9Click() {
    if (!SaveDialog1.Execute(app().dialogs(), fileDialogPosition())) return;
    const ClosedAtEnd closed{RecipeFile};
    SaveRecipe(SaveDialog1.fileName);
    // The old recipe stays until the new one is written whole, so the brewer hears of the
    // overwrite only once it has happened: a save that fails leaves the old file as it was.
    if (RecipeFile.close()) showOverwritten("Rezept wurde überschrieben !");
}

void TForm1::BitBtn8Click() {
    OpenDialog1.fileName.clear();
    if (!OpenDialog1.Execute(app().dialogs(), fileDialogPosition())) return;
    const ClosedAtEnd closed{RecipeFile};
    LoadRecipe(OpenDialog1.fileName);
    RecipeFile.close();
}

void TForm1::Button17Click() {
    const ClosedAtEnd closed{RecipeFile};
    SaveRecipe(installFolder().startSettingsFile());
    SaveProcessOptions();
    if (RecipeFile.close()) showOverwritten("Settings wurden überschrieben !");
}

void TForm1::loadStartSettings() {
    const std::string name = installFolder().startSettingsFile();
    if (!io::fileExists(name)) return;
    const ClosedAtEnd closed{RecipeFile};
    LoadRecipe(name);
    LoadProcessOptions();
    RecipeFile.close();
}

void TForm1::TimerDlgMoveTimer() {
    // Our dialogs service places each dialog at its requested corner when it opens, so the
    // tick has nothing left to move.
    TimerDlgMove.setEnabled(false);
}

}  // namespace qv::controller
