/*
 * Decides whether a failure is told or swallowed. Per kind it holds a count of open boxes and the
 * set of failing instances; failed() consults both, and the gone functions take instances out
 * again. Once the set is empty and no box is up, the next failure is told.
 */
#include "platform/ui/error_policy.h"

#include "platform/errors.h"
#include "platform/ui/application.h"

namespace qv::ui {

bool ErrorPolicy::failed(const std::string& kind, Repeat repeat, const std::function<void()>& tell,
                         const std::string& instance) {
    Cause& cause = causes_[kind];
    // Read before the insert below, which would otherwise silence even the first failure. With A
    // failing, a first failure of B is quiet too.
    const bool quiet =
        cause.boxesUp > 0 || (repeat == Repeat::WhenCauseReturns && !cause.failing.empty());
    // A failure seen while its box is up counts as told: the brewer is looking at that box.
    if (repeat == Repeat::WhenCauseReturns) cause.failing.insert(instance);
    if (quiet) return false;
    // Counted before tell(), so a failure of this kind during the box stays quiet; the destructor
    // takes it back even when tell() throws.
    ++cause.boxesUp;
    struct Closed {
        ErrorPolicy& policy;
        const std::string& kind;
        // Looked up anew: gone() may have run while the box was up.
        ~Closed() { --policy.causes_[kind].boxesUp; }
    } closed{*this, kind};
    tell();
    return true;
}

bool ErrorPolicy::failed(const std::string& kind, Repeat repeat, const std::exception& error,
                         const std::string& instance) {
    return failed(
        kind, repeat, [&] { app_.showException(error); }, instance);
}

void ErrorPolicy::gone(const std::string& kind) {
    if (const auto it = causes_.find(kind); it != causes_.end()) it->second.failing.clear();
}

// With A and B failing, A's recovery alone leaves the kind told.
void ErrorPolicy::gone(const std::string& kind, const std::string& instance) {
    if (const auto it = causes_.find(kind); it != causes_.end()) it->second.failing.erase(instance);
}

void ErrorPolicy::goneAll(std::string_view prefix) {
    // Keys are sorted, so those sharing the prefix lie together from here.
    for (auto it = causes_.lower_bound(prefix);
         it != causes_.end() && std::string_view(it->first).starts_with(prefix); ++it)
        it->second.failing.clear();
}

bool ErrorPolicy::boxUp(const std::string& kind) const {
    const auto it = causes_.find(kind);
    return it != causes_.end() && it->second.boxesUp > 0;
}

bool ErrorPolicy::told(const std::string& kind) const {
    const auto it = causes_.find(kind);
    return it != causes_.end() && !it->second.failing.empty();
}

std::string kindOf(const std::exception& error) {
    if (dynamic_cast<const EConvertError*>(&error)) return "conversion";
    if (dynamic_cast<const EListError*>(&error)) return "list";
    if (dynamic_cast<const EInOutError*>(&error)) return "file";
    if (dynamic_cast<const EInvalidGraphic*>(&error)) return "picture";
    return "error";
}

}  // namespace qv::ui
