#pragma once
// One rule for telling the brewer of failures that last while the window timers keep firing.
// A handler that fails on every tick (a line that does not convert, a missing picture, a batch
// file that does not start, a silent sensor) would otherwise open a box per tick on top of the
// ones still up. Causes are keyed by their kind, never by their message text: "'21,5' ist kein
// gültiger Gleitkommawert" and "'21,6' ..." are one cause.
//
// How to use it (one ErrorPolicy per window, a member of the form):
//   - When the cause shows, call failed(kind, repeat, tell) with `tell` showing the box (or
//     failed(kind, repeat, error) for the standard error box). It shows the box unless the
//     kind's box is up now or, with Repeat::WhenCauseReturns, the kind was told and its cause
//     has not gone since.
//   - When the handler sees the cause gone (a good reading, a picture that loads), call
//     gone(kind), or goneAll(prefix) for a group of kinds such as every error of one tick.
//   - A kind may have several instances (the pictures that one place failed to show): pass
//     the instance to failed() and to gone(kind, instance); the kind is gone once none of its
//     instances fails any more.
//   - Kinds are plain texts; give each handler its own prefix ("Timer1/", "picture/Image1").
//     kindOf(error) names the kind of a layer error (conversion, list, file, picture).
//
// The box is modal and the timers fire on under it, so failed() may be entered again for the
// same kind while its box is up: that call is quiet. Boxes of other kinds still open.
#include <exception>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace qv::ui {

class Application;

class ErrorPolicy {
public:
    enum class Repeat {
        // Told again once the brewer closed its box and the cause shows again: a retry that
        // fails anew each time (a batch file that does not start, a sensor that stays silent).
        WhenBoxClosed,
        // Told once; told again only after gone() and a new failure: a state that lasts (a
        // last line that does not convert, a picture that is missing).
        WhenCauseReturns,
    };

    explicit ErrorPolicy(Application& app) : app_(app) {}
    ErrorPolicy(const ErrorPolicy&) = delete;
    ErrorPolicy& operator=(const ErrorPolicy&) = delete;

    // The cause of `kind` shows. Runs `tell` (a modal box) unless the rule keeps quiet; true
    // when it was told now. An error escaping `tell` passes on, the kind's box counts as closed.
    bool failed(const std::string& kind, Repeat repeat, const std::function<void()>& tell,
                const std::string& instance = {});
    // The same with the standard error box for `error`.
    bool failed(const std::string& kind, Repeat repeat, const std::exception& error,
                const std::string& instance = {});
    // The cause of `kind` is gone: its next failure is told again.
    void gone(const std::string& kind);
    // One instance of `kind` is gone; the kind is gone when it was the last.
    void gone(const std::string& kind, const std::string& instance);
    // Every kind that begins with `prefix` is gone.
    void goneAll(std::string_view prefix);

    bool boxUp(const std::string& kind) const;
    // True while a WhenCauseReturns kind was told and its cause has not gone.
    bool told(const std::string& kind) const;

private:
    struct Cause {
        std::set<std::string> failing;  // instances told or seen under the box, not gone yet
        int boxesUp = 0;
    };
    Application& app_;
    std::map<std::string, Cause, std::less<>> causes_;
};

// The kind of an error of the layer: "conversion", "list", "file", "picture", or "error" for
// any other.
std::string kindOf(const std::exception& error);

}  // namespace qv::ui
