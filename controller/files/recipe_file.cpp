#include "controller/files/recipe_file.h"

#include <algorithm>
#include <cctype>

#include "platform/errors.h"
#include "platform/text/bounds.h"
#include "platform/text/rules.h"

namespace qv::controller::recipe {

std::string yesNoText(bool value) {
    return value ? "TRUE" : "FALSE";
}

std::optional<bool> tryYesNo(std::string_view text) {
    std::string lower(text);
    // std::tolower is undefined for negative values other than EOF, so each char goes through
    // unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "true") return true;
    if (lower == "false") return false;
    if (const auto number = text::tryStrToFloat(text)) return *number != 0;
    return std::nullopt;
}

bool yesNo(std::string_view text) {
    if (const auto v = tryYesNo(text)) return *v;
    throw EConvertError("'" + text::shownText(text) + "' ist kein gültiger Boolescher Wert");
}

namespace {

// A yes/no line too long to be read holds no yes/no value, whatever it begins with.
bool yesNoOf(const std::optional<std::string>& line, bool readable) {
    if (!readable && line)
        throw EConvertError("'" + text::shownText(*line) + "' ist kein gültiger Boolescher Wert");
    return yesNo(line.value_or(""));
}

}  // namespace

Row textRow(ui::Edit& edit) {
    Row r;
    r.kind = Kind::Text;
    r.edit = &edit;
    return r;
}
Row yesNoRow(ui::CheckBox& box) {
    Row r;
    r.kind = Kind::YesNo;
    r.box = &box;
    return r;
}
Row callTextRow(ui::Edit& edit) {
    Row r;
    r.kind = Kind::CallText;
    r.edit = &edit;
    return r;
}
Row restNameRow(ui::Edit& name, ui::CheckBox& enable, int rest) {
    Row r;
    r.kind = Kind::RestName;
    r.edit = &name;
    r.box = &enable;
    r.number = rest;
    return r;
}
Row captionRow(ui::Button& button, std::function<void(const std::string&)> taken) {
    Row r;
    r.kind = Kind::Caption;
    r.button = &button;
    r.taken = std::move(taken);
    return r;
}
Row sensorChoiceRow(int& choice, int number) {
    Row r;
    r.kind = Kind::SensorChoice;
    r.choice = &choice;
    r.number = number;
    return r;
}
Row variableRow(std::string& variable) {
    Row r;
    r.kind = Kind::Variable;
    r.variable = &variable;
    return r;
}

std::string lineOf(const Row& row) {
    switch (row.kind) {
        case Kind::Text:
        case Kind::CallText:
        case Kind::RestName:
            return row.edit->text();
        case Kind::YesNo:
            return yesNoText(row.box->checked());
        case Kind::Caption:
            return row.button->caption();
        case Kind::SensorChoice:
            // With *choice at 2 the rows for 1, 2 and 3 write FALSE, TRUE, FALSE.
            return yesNoText(*row.choice == row.number);
        case Kind::Variable:
            return *row.variable;
    }
    return {};
}

void take(const Row& row, const std::optional<std::string>& line) {
    // A line too long to be read is taken as one that could not be read.
    const bool readable = line && !text::lineTooLong(*line);
    const std::string text = readable ? *line : "";
    switch (row.kind) {
        case Kind::Text:
            row.edit->setText(text);
            break;
        case Kind::CallText:
            row.edit->setText(text);
            break;
        case Kind::RestName: {
            const std::string name = text.empty() ? "Rast " + std::to_string(row.number) : text;
            row.edit->setText(name);
            row.box->setCaption(name);
            break;
        }
        case Kind::YesNo:
            row.box->setChecked(yesNoOf(line, readable));
            break;
        case Kind::Caption:
            row.button->setCaption(text);
            break;
        case Kind::SensorChoice:
            if (yesNoOf(line, readable)) *row.choice = row.number;
            break;
        case Kind::Variable:
            *row.variable = text;
            break;
    }
    if (row.taken) row.taken(text);
}

void RecipeFile::rewrite(std::string path) {
    abandon();
    path_ = std::move(path);
    writing_ = true;
}

void RecipeFile::reset(const std::string& path) {
    abandon();
    // When this throws, abandon() has already run, so the object is closed and path_ keeps its old
    // value.
    reader_ = std::make_unique<io::TextReader>(path);
    path_ = path;
}

void RecipeFile::writeLine(std::string line) {
    lines_.push_back(std::move(line));
}

std::optional<std::string> RecipeFile::readLine() {
    std::string line;
    try {
        // Without an open reader the answer is the same empty text as past the end.
        if (!reader_ || !reader_->readLine(line)) return std::string();
    } catch (const EInOutError&) {
        return std::nullopt;
    }
    return line;
}

bool RecipeFile::close() {
    if (writing_) {
        const std::vector<std::string> lines = std::move(lines_);
        const std::string path = path_;
        abandon();
        return io::replaceFile(path, lines) == io::Replaced::OldFile;
    }
    abandon();
    return false;
}

void RecipeFile::abandon() {
    reader_.reset();
    writing_ = false;
    lines_.clear();
}

void save(RecipeFile& file, const std::vector<Row>& rows) {
    for (const Row& row : rows) file.writeLine(lineOf(row));
}

void load(RecipeFile& file, const std::vector<Row>& rows) {
    for (const Row& row : rows) take(row, file.readLine());
}

}  // namespace qv::controller::recipe
