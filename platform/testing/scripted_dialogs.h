#pragma once
// Answers boxes from a script and records every box shown. A box may let virtual time pass
// while it is up, as a real modal box lets the window timers fire.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/dialogs.h"

namespace qv::testing {

class ScriptedDialogs : public ui::Dialogs {
public:
    struct Answer {
        int button = 0;
        std::function<void()> whileUp;  // runs while the box is up, before it is answered
        bool escape = false;            // the brewer pressed Escape
    };

    int message(const ui::MessageRequest& request) override;
    std::optional<std::string> openFile(const ui::FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const ui::FileDialogRequest& request) override;
    // Answered from answerPrint() in order; without an answer the brewer cancels.
    bool print(const ui::PrintDialogRequest& request) override;

    void answer(int button, std::function<void()> whileUp = {}) {
        answers_.push_back({button, std::move(whileUp)});
    }
    // The brewer presses Escape: the box's cancel button answers. A box without one stays up,
    // as Escape does nothing there, and takes the next answer (or its default button).
    void answerEscape(std::function<void()> whileUp = {}) {
        answers_.push_back({0, std::move(whileUp), true});
    }
    // The next file dialog gives `path` (none: the brewer cancels).
    void answerFile(std::optional<std::string> path) { files_.push_back({std::move(path)}); }
    // The brewer types `name` into the name box of the next file dialog (empty: keeps the name
    // it proposes) and confirms: the answer is that name's file in the shown folder. An empty
    // name box chooses nothing, and the dialog takes the next answer.
    void answerTyped(std::string name) { files_.push_back({std::move(name), true}); }
    void answerPrint(bool print, std::function<void()> whileUp = {}) {
        prints_.push_back({print ? 1 : 0, std::move(whileUp)});
    }
    std::vector<ui::PrintDialogRequest> printDialogs;

    const std::vector<ui::MessageRequest>& shown() const { return shown_; }
    std::vector<std::string> texts() const;
    void clear() { shown_.clear(); }
    int up() const { return depth_; }
    int maxDepth() const { return maxDepth_; }
    std::vector<ui::FileDialogRequest> fileDialogs;
    std::vector<ui::FileDialogView> fileViews;  // what each of them showed

private:
    std::deque<Answer> answers_;
    struct FileAnswer {
        std::optional<std::string> path;  // typed: the name typed
        bool typed = false;
    };
    std::optional<std::string> fileDialog(const ui::FileDialogRequest& request);

    std::deque<FileAnswer> files_;
    std::deque<Answer> prints_;
    std::vector<ui::MessageRequest> shown_;
    int depth_ = 0;
    int maxDepth_ = 0;
};

}  // namespace qv::testing
