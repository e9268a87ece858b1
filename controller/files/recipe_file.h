#pragma once
// The recipe block (90 lines) and the process options (11 lines) that follow it in the
// start settings: one value a line, no keys, a value's meaning is its line number. Each
// layout is a table of rows that the loader and the saver both walk.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/files.h"
#include "platform/ui/controls.h"

namespace qv::controller::recipe {

inline constexpr int kBlockLines = 90;
inline constexpr int kOptionLines = 11;

// Yes/no as the files hold it: written "TRUE"/"FALSE"; read from "true"/"false" in any
// letter case or from a number (0 no, any other yes). Anything else is no yes/no value.
std::string yesNoText(bool value);
std::optional<bool> tryYesNo(std::string_view text);
// Throws EConvertError for a text that is no yes/no value.
bool yesNo(std::string_view text);

// What a line holds and how loading takes it.
enum class Kind {
    Text,          // an edit's text, taken unchanged
    YesNo,         // a check box's state
    CallText,      // an edit's text; a line that cannot be read empties the field
    RestName,      // the name edit and the rest's enable box; empty or unreadable: "Rast k"
    Caption,       // a button's caption
    SensorChoice,  // "TRUE" exactly when *choice == number; yes sets *choice := number
    Variable,      // a text variable
};

struct Row {
    Kind kind = Kind::Text;
    ui::Edit* edit = nullptr;
    ui::CheckBox* box = nullptr;  // YesNo: the box; RestName: the rest's enable box
    ui::Button* button = nullptr;
    int* choice = nullptr;
    std::string* variable = nullptr;
    int number = 0;  // RestName: the rest; SensorChoice: the choice the line stands for
    // Runs after the line was taken, with its text.
    std::function<void(const std::string&)> taken;
};

// The rows, one maker per kind.
Row textRow(ui::Edit& edit);
Row yesNoRow(ui::CheckBox& box);
Row callTextRow(ui::Edit& edit);
Row restNameRow(ui::Edit& name, ui::CheckBox& enable, int rest);
Row captionRow(ui::Button& button, std::function<void(const std::string&)> taken = {});
Row sensorChoiceRow(int& choice, int number);
Row variableRow(std::string& variable);

// The line a row writes.
std::string lineOf(const Row& row);
// Takes a line into its row; `line` is none when it could not be read, and a line too long to
// be read is taken as such. A yes/no row throws EConvertError for a line that holds no yes/no
// value.
void take(const Row& row, const std::optional<std::string>& line);

// The text file that the recipe operations share. A save gathers its lines and replaces
// the old file whole when it is closed, so a failure keeps the previous file; a load reads
// under the shared lock, and reading past the end gives empty lines.
class RecipeFile {
public:
    // Begins a save; nothing touches the disk before close().
    void rewrite(std::string path);
    // Opens for reading; throws EInOutError when the file cannot be opened.
    void reset(const std::string& path);
    void writeLine(std::string line);
    // The next line: empty past the end, none when it could not be read.
    std::optional<std::string> readLine();
    // Ends a save by writing the file whole (throws EInOutError) or releases a load. True when
    // the save took the place of a file that was there.
    bool close();
    // Drops an unfinished save or releases a load, writing nothing.
    void abandon();
    bool open() const { return reader_ || writing_; }

private:
    std::unique_ptr<io::TextReader> reader_;
    bool writing_ = false;
    std::string path_;
    std::vector<std::string> lines_;
};

// Walks the rows: writes their lines to the file, or reads one line per row.
void save(RecipeFile& file, const std::vector<Row>& rows);
void load(RecipeFile& file, const std::vector<Row>& rows);

}  // namespace qv::controller::recipe
