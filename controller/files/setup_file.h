#pragma once
// The setup file: 41 positional lines of a key text, ";" and a value, described once as a
// table of rows that the loading, the saving and the apply step all walk. A row names the
// line's control and program variable, and its defaults: the control's text when the window
// is created, the value the loading takes when it cannot take the line, and the value of the
// install folder's own setup file.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/ui/controls.h"

namespace qv::controller {
class TForm1;
}

namespace qv::controller::setup {

inline constexpr int kLineCount = 41;
inline constexpr std::string_view kInstallLine = "Installationsverzeichnis;Standard";

enum class Kind {
    Install,  // line 1: always written as kInstallLine; a value other than "Standard" is the
              // install folder
    Value,    // a control's text, converted into a program variable
    Box,      // a check box's state ("1" checked, anything else unchecked); no variable
};

enum class Conversion {
    Text,     // unchanged, an empty value included
    Integer,  // the integer syntax of the whole controller, 32-bit signed
    Port,     // an integer, its low 16 bits
    Real,     // a decimal number with "."
    Relay,    // the code of the first character less the code of "0"; empty does not convert
    Path,     // text, its blanks coded on disk (a blank would split the line's items)
};

// The apply step takes the value rows group by group in this order, and derives the Denkovi
// masks right after the hardware.
enum class Group { Hardware, Batch, TemperatureFile, Heating };
inline constexpr std::array<Group, 4> kApplyOrder = {Group::Hardware, Group::Batch,
                                                     Group::TemperatureFile, Group::Heating};

using ControlOf = std::variant<std::monostate, ui::ComboBox TForm1::*, ui::Edit TForm1::*,
                               ui::CheckBox TForm1::*>;
using VariableRef = std::variant<std::monostate, std::string*, std::int32_t*, std::uint16_t*,
                                 long double*, std::uint8_t*>;
using VariableOf = VariableRef (*)(TForm1&);

struct Row {
    int line = 0;
    Kind kind = Kind::Value;
    std::string_view key;  // written before the value; the whole line for Kind::Install
    Conversion conversion = Conversion::Text;
    ControlOf control;
    VariableOf variable = nullptr;
    Group group = Group::Hardware;
    // Value rows: the control's text when the window is created (every box starts unchecked).
    std::string_view initial;
    // Value rows: what the loading puts into the variable when it cannot take the line; the
    // control then keeps its text.
    std::string_view fallback;
    // The value that the install folder's setup file holds.
    std::string_view delivered;
    // The mode and the card type choose the switching back end as soon as either is taken.
    bool choosesBackEnd = false;
};

// The 41 rows in the order of the file.
const std::array<Row, kLineCount>& layout();

// Key text of line n (1-based), including its ";"; line 1 is kInstallLine whole.
std::string_view key(int line);

// Walking one row. Only value rows have an initial text and take part in the apply step.
void showInitialText(const Row& row, TForm1& form);
// Takes a line's value (none when the line has no item or cannot be read) into the row's
// control and variable. A box's new state runs its click reaction; its errors reach the caller.
void load(const Row& row, TForm1& form, const std::optional<std::string>& value);
// The line the row writes from its control.
std::string lineOf(const Row& row, const TForm1& form);
// The control's text into the variable; throws EConvertError when it does not convert.
void apply(const Row& row, TForm1& form);

// A blank would split a path into items, so path lines carry each blank as three euro signs.
std::string encodeBlanks(std::string_view path);
std::string decodeBlanks(std::string_view value);

// The value of a line: its last item; none when the line has no item or is too long to be
// read.
std::optional<std::string> lineValue(std::string_view line);

// A relay number: the code of the value's first character (in the file's code page) less
// the code of "0", as one byte ("3" -> 3, "A" -> 17); an empty value gives none.
std::optional<std::uint8_t> relayNumber(std::string_view value);

}  // namespace qv::controller::setup
