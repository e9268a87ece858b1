/*
 * Recipes and start settings are tested through the window's own buttons: a test writes a file
 * into its install folder, starts the form, queues the answer for the file dialog and clicks, then
 * compares the controls, the files and the message boxes that came up. Both kinds of file share a
 * block of 90 lines, and start settings carry 11 more. The order matters: start settings are read
 * during start(), so they must be written before it, and a dialog's answer must be queued before
 * the click that opens the dialog.
 */
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controller/files/recipe_file.h"
#include "platform/io/codepage.h"
#include "platform/io/files.h"
#include "platform/text/bounds.h"
#include "tests/controller/fixture.h"

namespace qv::controller::test {
namespace {

// A number counts as yes unless it is zero, so "-2" is yes and "0.0" is no. The whole text has to
// fit: "TRUE x" begins with a valid word and still gives no value, as do "ja" and an empty line.
TEST(YesNo, ReadsWordsInAnyCaseAndNumbers) {
    const struct {
        const char* text;
        std::optional<bool> value;
    } cases[] = {
        {"true", true},     {"False", false},
        {"TRUE", true},     {"1", true},
        {"0", false},       {"-2", true},
        {"0.0", false},     {"ja", std::nullopt},
        {"", std::nullopt}, {"TRUE x", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(recipe::tryYesNo(c.text), c.value) << c.text;
    // yesNo throws where tryYesNo gives nullopt; that exception is what ends a load at a bad line
    // in the tests below.
    EXPECT_THROW(recipe::yesNo("Wort"), EConvertError);
    EXPECT_EQ(recipe::yesNoText(true), "TRUE");
    EXPECT_EQ(recipe::yesNoText(false), "FALSE");
}

// A file of the given lines as the controller writes them.
std::string fileOf(const std::vector<std::string>& lines) {
    std::string bytes;
    // The literals here are UTF-8 and the files are in code page 1252, so "Ä" shrinks from two
    // bytes to one. The last line gets its CR LF too, which the byte-for-byte comparison with a
    // saved file depends on.
    for (const auto& l : lines) bytes += io::utf8ToCp1252(l) + "\r\n";
    return bytes;
}

// A full recipe block: every value distinct from the window's defaults.
std::vector<std::string> recipeBlock() {
    // Ten rests make 90 lines. Indexes 0 to 19 hold target and duration in pairs; then come groups
    // of ten: stirrer on from 20, stirrer off from 30, enabled from 40, brewer call from 50,
    // stirrer from 60, call text from 70 and name from 80. Tests that alter one line count on
    // this: index 44 is rest 5's enabled line, index 83 is rest 4's name.
    std::vector<std::string> lines;
    for (int k = 1; k <= 10; ++k) {
        lines.push_back(std::to_string(40 + k));
        lines.push_back(std::to_string(k * 5));
    }
    for (int k = 1; k <= 10; ++k) lines.push_back(std::to_string(100 + k));
    for (int k = 1; k <= 10; ++k) lines.push_back(std::to_string(200 + k));
    // The three yes/no groups follow different patterns, so two groups swapped by a load or save
    // cannot pass. Rest 2 has no, no, yes and rest 9 has yes, yes, no.
    for (int k = 1; k <= 10; ++k) lines.push_back(k % 2 ? "TRUE" : "FALSE");
    for (int k = 1; k <= 10; ++k) lines.push_back(k % 3 ? "FALSE" : "TRUE");
    for (int k = 1; k <= 10; ++k) lines.push_back(k < 5 ? "TRUE" : "FALSE");
    // Rest 2 has an empty call text, so that an empty line in the middle of the file has to
    // survive loading and saving without shifting the lines after it.
    for (int k = 1; k <= 10; ++k) lines.push_back(k == 2 ? "" : "Jodprobe " + std::to_string(k));
    for (int k = 1; k <= 10; ++k) lines.push_back("Rast Ä" + std::to_string(k));
    return lines;
}

std::vector<std::string> startSettings(std::vector<std::string> options) {
    auto lines = recipeBlock();
    lines.insert(lines.end(), options.begin(), options.end());
    return lines;
}

const std::vector<std::string> kOptions = {"Alarm pulsen", "TRUE",  "TRUE",       "TRUE",
                                           "TRUE",         "TRUE",  "Gesamtrast", "FALSE",
                                           "FALSE",        "FALSE", "10"};

class Recipes : public ControllerTest {
protected:
    // Every value of the 90 recipe controls, in the block's order.
    std::vector<std::string> shown() const {
        // The controls are gathered group by group as recipeBlock() lays them out, and check boxes
        // become "TRUE" or "FALSE", so the result can be compared directly with the lines of a
        // file.
        std::vector<std::string> v;
        const auto& rows = form->rows();
        for (const auto& r : rows) {
            v.push_back(r.target->text());
            v.push_back(r.duration->text());
        }
        for (const auto& r : rows) v.push_back(r.stirrerOn->text());
        for (const auto& r : rows) v.push_back(r.stirrerOff->text());
        for (const auto& r : rows) v.push_back(r.enable->checked() ? "TRUE" : "FALSE");
        for (const auto& r : rows) v.push_back(r.brewerCall->checked() ? "TRUE" : "FALSE");
        for (const auto& r : rows) v.push_back(r.stirrer->checked() ? "TRUE" : "FALSE");
        for (const auto& r : rows) v.push_back(r.callText->text());
        for (const auto& r : rows) v.push_back(r.name->text());
        return v;
    }
    void loadRecipe(const std::string& relative) {
        // The load runs to its end inside the click, so its dialog has to find the answer already
        // waiting. A failed ASSERT in this helper leaves only the helper; the test that called it
        // goes on.
        dialogs.answerFile(path(relative));
        ASSERT_TRUE(form->BitBtn8.userClick());
    }
    void saveRecipe(const std::string& relative) {
        dialogs.answerFile(path(relative));
        ASSERT_TRUE(form->BitBtn9.userClick());
    }
};

TEST_F(Recipes, SavedRecipeLoadsBackIntoAllNinetyControls) {
    write("Rezepte/in.rzt", fileOf(recipeBlock()));
    start();
    loadRecipe("Rezepte/in.rzt");
    auto expected = recipeBlock();
    EXPECT_EQ(shown(), expected);
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(form->rows()[k - 1].enable->caption(), "Rast Ä" + std::to_string(k));

    saveRecipe("Rezepte/out.rzt");
    // Bytes are compared here, not lines, which covers the code page and the line ends as well.
    EXPECT_EQ(read("Rezepte/out.rzt"), fileOf(expected));
    // Change everything, then load the saved file: the saved values come back.
    for (const auto& r : form->rows()) {
        // Each text becomes "x", which the saved recipe holds nowhere, and each box is turned
        // over. A control that the second load skipped would therefore differ from the expected
        // list.
        for (ui::Edit* e : {r.target, r.duration, r.stirrerOn, r.stirrerOff, r.callText, r.name})
            e->setText("x");
        for (ui::CheckBox* b : {r.enable, r.brewerCall, r.stirrer}) b->setChecked(!b->checked());
    }
    loadRecipe("Rezepte/out.rzt");
    EXPECT_EQ(shown(), expected);
    EXPECT_TRUE(boxTexts().empty());
    // Loading changes nothing else: no setup written, no timer started.
    EXPECT_FALSE(form->Timer2.enabled());
}

TEST_F(Recipes, DialogsOfferRecipeFilesAndSaveProposesTheLastName) {
    start();
    saveRecipe("Rezepte/a.rzt");
    dialogs.answerFile(std::nullopt);  // cancelled: nothing happens
    form->BitBtn9.userClick();
    dialogs.answerFile(std::nullopt);
    form->BitBtn8.userClick();
    // The three recorded dialogs are the completed save, the cancelled save and the cancelled
    // load, in that order. The second one shows that the proposed name comes from the save before
    // it.
    ASSERT_EQ(dialogs.fileDialogs.size(), 3u);
    for (const auto& d : dialogs.fileDialogs) {
        EXPECT_EQ(d.filter, "Rezept-Datei|*.rzt|Alle Dateien|*.*");
        EXPECT_EQ(d.defaultExt, "rzt");
        EXPECT_EQ(d.initialDir, form->InstallDir + "Rezepte");
        EXPECT_EQ(d.topLeft, (ui::Point{220, 120}));
    }
    EXPECT_EQ(dialogs.fileDialogs[0].fileName, "");
    EXPECT_EQ(dialogs.fileDialogs[1].fileName, path("Rezepte/a.rzt"));
    EXPECT_EQ(dialogs.fileDialogs[2].fileName, "");  // the open dialog starts empty
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_TRUE(form->TimerDlgMove.enabled());
}

TEST_F(Recipes, OverwritingIsToldOnceTheNewFileHasReplacedTheOldOne) {
    start();
    saveRecipe("Rezepte/a.rzt");  // a new name: nothing to tell
    EXPECT_TRUE(boxTexts().empty());

    form->Edit1.setText("63");
    // The box comes only after the write: the file holds the new recipe while it is up.
    std::string underTheBox;
    // The callback reads the first line while the box is up. The first save wrote the start value
    // "20", so a box shown before the write would leave "20" here instead of "63".
    dialogs.answer(0, [&] { underTheBox = io::readAllLines(path("Rezepte/a.rzt"))[0]; });
    saveRecipe("Rezepte/a.rzt");
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const auto& box = dialogs.shown()[0];
    EXPECT_EQ(box.kind, ui::MessageKind::Information);
    EXPECT_EQ(box.title, "Informationen");
    EXPECT_EQ(box.text, "Rezept wurde überschrieben !");
    EXPECT_EQ(box.buttons, (std::vector<std::string>{"OK"}));
    EXPECT_EQ(box.topLeft, (ui::Point{370, 270}));
    EXPECT_EQ(underTheBox, "63");
    EXPECT_FALSE(form->RecipeFile.open());
    // The name in another letter case and with "\\" is the same file.
    dialogs.clear();
    // The box is the proof that both spellings met: had the name counted as a new file, the save
    // would have told nothing.
    dialogs.answerFile(form->InstallDir + "rezepte\\A.rzt");
    form->BitBtn9.userClick();
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Rezept wurde überschrieben !"}));
}

// A file that another program holds, or a folder that is missing: the error box alone, and the
// old file as it was.
TEST_F(Recipes, AFailedSaveTellsNoOverwriteAndKeepsTheOldFile) {
    const struct {
        const char* name;
        const char* file;
        std::function<void(TForm1&)> save;
        const char* told;
    } cases[] = {
        {"recipe", "Rezepte/a.rzt",
         [this](TForm1& f) {
             // Each save opens a dialog of its own, so the answer is queued anew on each call.
             dialogs.answerFile(path("Rezepte/a.rzt"));
             f.BitBtn9.userClick();
         },
         "Rezept wurde überschrieben !"},
        {"start settings", "Setup/settings.txt", [](TForm1& f) { f.Button17.userClick(); },
         "Settings wurden überschrieben !"},
    };
    TForm1& f = start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f.Edit1.setText("63");
        // This first save makes sure an old file with "63" exists, whose bytes must outlast the
        // failed save. Boxes it may bring up are cleared before the part that counts.
        c.save(f);
        const std::string before = read(c.file);
        dialogs.clear();
        f.Edit1.setText("70");
        {
            // The open reader stands for the other program. It holds the file just as long as this
            // inner block lasts, so the save after the block finds the file free.
            io::TextReader otherProgram(path(c.file));
            c.save(f);
        }
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].kind, ui::MessageKind::Error);
        // This is the Linux text for EBUSY; it shows that the save failed because the file was
        // held and not for some other reason.
        EXPECT_NE(dialogs.shown()[0].text.find("Device or resource busy"), std::string::npos)
            << dialogs.shown()[0].text;
        EXPECT_EQ(read(c.file), before);
        EXPECT_FALSE(f.RecipeFile.open());
        // Free again: the save replaces the file and says so.
        dialogs.clear();
        c.save(f);
        EXPECT_EQ(boxTexts(), (std::vector<std::string>{c.told}));
        EXPECT_EQ(io::readAllLines(path(c.file))[0], "70");
    }
    // A missing folder: the error box, no file anywhere.
    dialogs.clear();
    saveRecipe("Rezepte/fehlt/b.rzt");
    EXPECT_EQ(errorBoxes(), 1u);
    // One error box and one box in all: together they rule out an additional word of an overwrite.
    EXPECT_EQ(boxTexts().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(dir / "Rezepte" / "fehlt"));
}

TEST_F(Recipes, YesNoLinesAndAWordThatEndsTheLoad) {
    auto lines = recipeBlock();
    // Rests 1 to 6 enabled as: true, False, TRUE, 1, 0, a word.
    const char* states[] = {"true", "False", "TRUE", "1", "0", "vielleicht"};
    // Index 40 is rest 1's enabled line, so the word "vielleicht" lands on rest 6. Rests 1 to 5
    // are taken over before it is reached; rest 6 and what follows stay as they were.
    for (int i = 0; i < 6; ++i) lines[40 + i] = states[i];
    write("Rezepte/r.rzt", fileOf(lines));
    start();
    form->CheckBox7.setChecked(true);  // after the word: keeps its old value
    loadRecipe("Rezepte/r.rzt");
    const bool expected[] = {true, false, true, true, false};
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(form->rows()[k - 1].enable->checked(), expected[k - 1]);
    EXPECT_FALSE(form->CheckBox6.checked());
    EXPECT_TRUE(form->CheckBox7.checked());
    EXPECT_EQ(errorBoxes(), 1u);
    EXPECT_NE(dialogs.shown().back().text.find("vielleicht"), std::string::npos);
    EXPECT_EQ(form->Edit73.text(), "Rast 1");  // names were not reached
    EXPECT_FALSE(form->RecipeFile.open());
}

TEST_F(Recipes, EmptyFileEmptiesTheNumberFieldsAndStopsAtTheFirstYesNoLine) {
    write("Rezepte/leer.rzt", "");
    start();
    form->CheckBox3.setChecked(true);
    form->Edit65.setText("Jod");
    loadRecipe("Rezepte/leer.rzt");
    for (const auto& r : form->rows())
        for (ui::Edit* e : {r.target, r.duration, r.stirrerOn, r.stirrerOff})
            EXPECT_EQ(e->text(), "") << e->name();
    EXPECT_EQ(errorBoxes(), 1u);
    EXPECT_TRUE(form->CheckBox3.checked());
    EXPECT_EQ(form->Edit65.text(), "Jod");
    EXPECT_EQ(form->Edit76.text(), "Rast 4");
}

TEST_F(Recipes, EmptyNameLineGivesTheRestsNumber) {
    auto lines = recipeBlock();
    // The name goes to two places, the edit field and the caption of the enable box, and the
    // number has to stand in for it in both. Rest 5's name shows that only the empty line is
    // replaced.
    lines[83] = "";  // rest 4
    write("Rezepte/r.rzt", fileOf(lines));
    start();
    loadRecipe("Rezepte/r.rzt");
    EXPECT_EQ(form->Edit76.text(), "Rast 4");
    EXPECT_EQ(form->CheckBox4.caption(), "Rast 4");
    EXPECT_EQ(form->Edit77.text(), "Rast Ä5");
    EXPECT_EQ(form->Edit64.text(), "");  // an empty call text stays empty
}

// A line longer than any value of a recipe is taken as a line that could not be read.
TEST_F(Recipes, LinesTooLongToBeReadAreRefused) {
    // One character over the bound makes a line count as empty, with the effect an empty line has
    // in each place: the target and the call text are emptied, and the name falls back to "Rast
    // 4". Rest 3's name, exactly at the bound, is taken whole.
    const std::string tooLong(text::kReadableLineCharacters + 1, '7');
    auto lines = recipeBlock();
    lines[0] = tooLong;                                           // rest 1's target
    lines[71] = tooLong;                                          // rest 2's call text
    lines[82] = std::string(text::kReadableLineCharacters, 'N');  // rest 3's name, at the bound
    lines[83] = tooLong;                                          // rest 4's name
    write("Rezepte/r.rzt", fileOf(lines));
    start();
    // The field gets a text first, so that finding it empty afterwards proves the load wrote to
    // it.
    form->Edit64.setText("Jod");
    loadRecipe("Rezepte/r.rzt");
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(form->Edit1.text(), "");
    EXPECT_EQ(form->Edit64.text(), "");
    EXPECT_EQ(form->Edit75.text(), lines[82]);
    EXPECT_EQ(form->Edit76.text(), "Rast 4");
    EXPECT_EQ(form->CheckBox4.caption(), "Rast 4");
    // A yes/no line that would read as yes ends the load, its box quoting it bounded.
    lines[44] = std::string(5000, '0') + "1";  // rest 5 enabled
    write("Rezepte/r.rzt", fileOf(lines));
    // 5000 zeros and a 1 make the number 1, which would be a yes. With the box cleared beforehand,
    // such a yes would show as a check mark.
    form->CheckBox5.setChecked(false);
    loadRecipe("Rezepte/r.rzt");
    EXPECT_FALSE(form->CheckBox5.checked());
    ASSERT_EQ(errorBoxes(), 1u);
    EXPECT_EQ(dialogs.shown().back().text, "'" + std::string(text::kShownCharacters, '0') +
                                               "…' ist kein gültiger Boolescher Wert");
    EXPECT_FALSE(form->RecipeFile.open());
}

TEST_F(Recipes, MissingFileEndsTheLoadBeforeAnythingChanged) {
    start();
    // Unlike the empty file, which clears the number fields, a file that cannot be opened leaves
    // even the first field at its start value "20".
    loadRecipe("Rezepte/fehlt.rzt");
    EXPECT_EQ(errorBoxes(), 1u);
    EXPECT_EQ(form->Edit1.text(), "20");
}

TEST_F(Recipes, StartSettingsChosenAsARecipeLoadOnlyTheBlock) {
    write("Rezepte/s.rzt", fileOf(startSettings({"Alarm still", "FALSE", "FALSE", "FALSE", "FALSE",
                                                 "FALSE", "ETA", "TRUE", "FALSE", "FALSE", "30"})));
    start();
    loadRecipe("Rezepte/s.rzt");
    EXPECT_EQ(shown(), recipeBlock());
    EXPECT_EQ(form->Button1.caption(), "Alarm pulsen");
    EXPECT_TRUE(form->CheckBox32.checked());
    EXPECT_EQ(form->TimerSensorChoice, 0);
    EXPECT_EQ(form->SensorLeadTime, "10");
}

using StartSettings = Recipes;

TEST_F(StartSettings, ProcessOptionsAreTakenAtStartUp) {
    // The five yes/no lines alternate, so neighbouring check boxes expect opposite values and a
    // load shifted by one line fails.
    write("Setup/settings.txt",
          fileOf(startSettings({"Alarm still", "FALSE", "TRUE", "FALSE", "TRUE", "FALSE", "ETA",
                                "TRUE", "FALSE", "TRUE", "25"})));
    TForm1& f = start();
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(shown(), recipeBlock());
    // Value mode: the names are the enable boxes' captions.
    EXPECT_EQ(f.CheckBox10.caption(), "Rast Ä10");
    EXPECT_EQ(f.Button1.caption(), "Alarm still");
    EXPECT_EQ(f.TimerAEin.interval(), 9999999u);
    EXPECT_EQ(f.TimerAAus.interval(), 1u);
    EXPECT_FALSE(f.CheckBox32.checked());
    EXPECT_TRUE(f.CheckBox33.checked());
    EXPECT_FALSE(f.CheckBox34.checked());
    EXPECT_TRUE(f.CheckBox36.checked());
    EXPECT_FALSE(f.CheckBox37.checked());
    EXPECT_EQ(f.Button31.caption(), "ETA");
    EXPECT_TRUE(f.Panel5.visible());  // the ETA panel in place of the minutes
    EXPECT_FALSE(f.Gauge11.visible());
    EXPECT_FALSE(f.Edit53.visible());
    EXPECT_EQ(f.TimerSensorChoice, 3);  // lines 98 and 100 both yes: the later one holds
    EXPECT_EQ(f.SensorLeadTime, "25");
    EXPECT_TRUE(f.Timer1.enabled());  // the start-up went on
    EXPECT_FALSE(f.RecipeFile.open());
}

TEST_F(StartSettings, AlarmModesAndOtherCaptions) {
    const struct {
        const char* caption;
        std::uint32_t on, off;
    } cases[] = {
        {"Alarm pulsen", 4000, 1000},
        {"Alarm still", 9999999, 1},
        {"Alarm aktiv", 1, 9999999},
        {"Alarm laut", 4000, 1000},  // any other text leaves the intervals as they are
    };
    // Each round writes new settings and starts a fresh form. For "Alarm laut" the expected 4000
    // and 1000 are thus the intervals of a new form, not those left by the round before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        auto options = kOptions;
        options[0] = c.caption;
        write("Setup/settings.txt", fileOf(startSettings(options)));
        TForm1& f = start();
        EXPECT_EQ(f.Button1.caption(), c.caption);
        EXPECT_EQ(f.TimerAEin.interval(), c.on);
        EXPECT_EQ(f.TimerAAus.interval(), c.off);
        // The old form has to go before the next round starts another; the reference f must not be
        // used after this.
        form.reset();
    }
}

TEST_F(StartSettings, LinesTooLongToBeReadAreRefused) {
    auto options = kOptions;
    // The shift gives 20,971,520 spaces after a caption that is valid by itself. The line is
    // refused for its length and read as empty, and since an empty caption names no alarm mode,
    // the intervals stay as they are.
    options[0] = "Alarm still" + std::string(20 << 20, ' ');            // line 91
    options[10] = std::string(text::kReadableLineCharacters + 1, '9');  // line 101
    write("Setup/settings.txt", fileOf(startSettings(options)));
    TForm1& f = start();
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(f.Button1.caption(), "");
    EXPECT_EQ(f.TimerAEin.interval(), 4000u);  // the mode in force stays
    EXPECT_EQ(f.SensorLeadTime, "");
    EXPECT_TRUE(f.Timer1.enabled());  // the start-up went on
}

TEST_F(StartSettings, ARecipeInItsPlaceEndsTheStartUpAtLineNinetyTwo) {
    write("Setup/settings.txt", fileOf(recipeBlock()));
    TForm1& f = start();
    EXPECT_EQ(errorBoxes(), 1u);
    EXPECT_EQ(shown(), recipeBlock());
    EXPECT_EQ(f.Button1.caption(), "");
    EXPECT_TRUE(f.CheckBox32.checked());
    EXPECT_EQ(f.TimerSensorChoice, 0);
    EXPECT_FALSE(f.Timer1.enabled());
    EXPECT_EQ(f.HardwareMode, "");
    EXPECT_FALSE(f.RecipeFile.open());
    // The file is free again: the brewer can store new start settings.
    f.Button17.userClick();
    // 101 lines are the 90 of the block and the 11 options, so the short file has been replaced by
    // complete start settings.
    EXPECT_EQ(io::readAllLines(path("Setup/settings.txt")).size(), 101u);
}

TEST_F(StartSettings, SavingWithoutLoadedSettingsWritesNoSensorAndTenSeconds) {
    TForm1& f = start();
    f.Edit1.setText("66");
    // The "ß" has to come through the code page: it is written as one byte, and readAllLines gives
    // it back as the UTF-8 text of the literal below.
    f.Button31.setCaption("Gesamtprozeß");
    ASSERT_TRUE(f.Button17.userClick());
    EXPECT_TRUE(boxTexts().empty());
    const auto lines = io::readAllLines(path("Setup/settings.txt"));
    ASSERT_EQ(lines.size(), 101u);
    EXPECT_EQ(lines[0], "66");
    EXPECT_EQ(lines[80], "Rast 1");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 90, lines.end()),
              (std::vector<std::string>{"Alarm pulsen", "TRUE", "TRUE", "TRUE", "TRUE", "TRUE",
                                        "Gesamtprozeß", "FALSE", "FALSE", "FALSE", "10"}));
    EXPECT_EQ(read("Setup/settings.txt").substr(0, 4), "66\r\n");
}

TEST_F(StartSettings, SavingAfterStartUpKeepsTheLoadedChoiceAndTellsTheOverwrite) {
    auto options = kOptions;
    options[8] = "1";  // line 99
    options[10] = "45";
    write("Setup/settings.txt", fileOf(startSettings(options)));
    TForm1& f = start();
    ASSERT_EQ(f.TimerSensorChoice, 2);
    f.Button17.userClick();
    ASSERT_EQ(boxTexts(), (std::vector<std::string>{"Settings wurden überschrieben !"}));
    EXPECT_EQ(dialogs.shown()[0].title, "Informationen");
    const auto lines = io::readAllLines(path("Setup/settings.txt"));
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 97, lines.end()),
              (std::vector<std::string>{"FALSE", "TRUE", "FALSE", "45"}));
    EXPECT_EQ(f.TimerSensorChoice, 2);  // saving never changes them
    EXPECT_EQ(f.SensorLeadTime, "45");
}

}  // namespace
}  // namespace qv::controller::test
