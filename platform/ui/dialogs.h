#pragma once
// Modal boxes and dialogs go through this service: the Qt one shows real dialogs, the
// scripted one in tests answers from a script and records what was shown.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::ui {

enum class MessageKind { Plain, Warning, Information, Error, Confirmation };

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct MessageRequest {
    MessageKind kind = MessageKind::Plain;
    std::string title;
    std::string text;
    std::vector<std::string> buttons{"OK"};
    int defaultButton = 0;
    int cancelButton = -1;  // the button that Escape chooses; -1 when none
    std::optional<Point> topLeft;
};

struct FileDialogRequest {
    std::string title;
    std::string initialDir;
    std::string filter;      // "Rezepte (*.rzt)|*.rzt"
    std::string defaultExt;  // without the dot
    std::string fileName;    // proposed in the name field; empty proposes nothing
    std::optional<Point> topLeft;
};

// One entry of a filter list: "Rezept-Datei|*.rzt" gives {"Rezept-Datei", {"*.rzt"}}.
struct FileFilter {
    std::string name;  // empty for a bare pattern list
    std::vector<std::string> patterns;
    bool operator==(const FileFilter&) const = default;
};

// "Name|*.a;*.b|Name 2|*.*": name and patterns in turns; a name's own "(*.a)" is dropped, as
// the patterns follow it anyway. A last part without a name is a bare pattern list.
std::vector<FileFilter> parseFilter(std::string_view filter);

// What a file dialog shows when it opens. The programs build paths with "\"; the dialog
// lists a real folder. A proposed name that carries its folder opens there (the last save's
// folder) and shows the name alone; a bare name or none opens the initial folder.
struct FileDialogView {
    std::string folder;  // a native path, as the file layer resolves it
    std::string name;    // the text of the name box
    std::vector<FileFilter> filters;
    bool operator==(const FileDialogView&) const = default;
};
FileDialogView fileDialogView(const FileDialogRequest& request);

// The file that confirming `typed` in the name box stands for: a name without a folder lies
// in the shown folder, and one without an extension gets the default extension.
std::string chosenFile(const FileDialogView& view, std::string_view typed,
                       std::string_view defaultExt);

struct PrintDialogRequest {
    std::optional<Point> topLeft;
};

class Dialogs {
public:
    static constexpr int kClosed = -1;  // closed through the box's own close button
    virtual ~Dialogs() = default;
    // Returns the index of the button chosen, or kClosed.
    virtual int message(const MessageRequest& request) = 0;
    virtual std::optional<std::string> openFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> saveFile(const FileDialogRequest& request) = 0;
    // The print dialog for the program's printer: true when the brewer chose to print.
    virtual bool print(const PrintDialogRequest& request) = 0;
};

// A window's open or save dialog: it keeps its settings and the name chosen last between
// showings, so a save proposes the name of the last one. A save asks nothing before it
// overwrites; the program decides what to tell.
class FileDialog {
public:
    enum class Kind { Open, Save };
    explicit FileDialog(Kind kind) : kind_(kind) {}
    Kind kind() const { return kind_; }

    std::string title;
    std::string filter;  // "Rezept-Datei|*.rzt|Alle Dateien|*.*"
    std::string defaultExt;
    std::string initialDir;
    std::string fileName;
    std::function<void()> onShow;  // the window's show reaction

    // Shows the dialog; true when a file was chosen, which is then in fileName.
    bool Execute(Dialogs& dialogs, std::optional<Point> topLeft = std::nullopt) {
        if (onShow) onShow();
        const FileDialogRequest request{title, initialDir, filter, defaultExt, fileName, topLeft};
        auto chosen = kind_ == Kind::Open ? dialogs.openFile(request) : dialogs.saveFile(request);
        if (!chosen) return false;
        fileName = std::move(*chosen);
        return true;
    }

private:
    Kind kind_;
};

// The print dialog as a window definition holds it: a show reaction, and the answer.
class PrintDialog {
public:
    std::function<void()> onShow;
    // True when the brewer chose to print.
    bool Execute(Dialogs& dialogs, std::optional<Point> topLeft = std::nullopt) {
        if (onShow) onShow();
        return dialogs.print(PrintDialogRequest{topLeft});
    }
};

}  // namespace qv::ui
