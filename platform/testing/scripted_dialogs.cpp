/*
 * Each dialog call records its request, then takes answers from the front of a queue the test
 * fills beforehand. Message boxes, file dialogs and print dialogs have separate queues, so answers
 * are ordered only within one kind. Message and print boxes share one depth count, raised while
 * their callback runs.
 */
#include "platform/testing/scripted_dialogs.h"

#include <algorithm>

namespace qv::testing {

int ScriptedDialogs::message(const ui::MessageRequest& request) {
    shown_.push_back(request);
    ++depth_;
    maxDepth_ = std::max(maxDepth_, depth_);
    int button = request.defaultButton;  // unscripted: the brewer presses Enter
    while (!answers_.empty()) {
        const Answer a = std::move(answers_.front());
        // The answer leaves the queue before whileUp runs, so a message box opened from inside
        // that callback takes the next one.
        answers_.pop_front();
        if (a.whileUp) a.whileUp();
        if (!a.escape) {
            button = a.button;
            break;
        }
        if (request.cancelButton >= 0) {
            button = request.cancelButton;
            break;
        }
    }
    --depth_;
    return button;
}

std::optional<std::string> ScriptedDialogs::fileDialog(const ui::FileDialogRequest& request) {
    fileDialogs.push_back(request);
    fileViews.push_back(ui::fileDialogView(request));
    // The reference stays valid through the loop because nothing there adds to fileViews.
    const ui::FileDialogView& view = fileViews.back();
    while (!files_.empty()) {
        FileAnswer a = std::move(files_.front());
        files_.pop_front();
        if (!a.typed) return a.path;
        const std::string& name = a.path->empty() ? view.name : *a.path;
        // Confirming an empty name box chooses nothing: the dialog stays up.
        if (!name.empty()) return ui::chosenFile(view, name, request.defaultExt);
    }
    return std::nullopt;  // unscripted: the brewer cancels
}

std::optional<std::string> ScriptedDialogs::openFile(const ui::FileDialogRequest& request) {
    return fileDialog(request);
}

std::optional<std::string> ScriptedDialogs::saveFile(const ui::FileDialogRequest& request) {
    return fileDialog(request);
}

std::vector<std::string> ScriptedDialogs::texts() const {
    std::vector<std::string> out;
    for (const auto& s : shown_) out.push_back(s.text);
    return out;
}

bool ScriptedDialogs::print(const ui::PrintDialogRequest& request) {
    printDialogs.push_back(request);
    // An unscripted print dialog returns before depth_ is raised, so it leaves maxDepth_ alone,
    // unlike an unscripted message box.
    if (prints_.empty()) return false;
    Answer a = std::move(prints_.front());
    prints_.pop_front();
    ++depth_;
    maxDepth_ = std::max(maxDepth_, depth_);
    if (a.whileUp) a.whileUp();
    --depth_;
    return a.button == 1;
}

}  // namespace qv::testing
