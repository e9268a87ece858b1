#pragma once
// Modal boxes and dialogs go through this service: the Qt one shows real dialogs, the
// scripted one in tests answers from a script and records what was shown.
#include <optional>
#include <string>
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
};

}  // namespace qv::ui
