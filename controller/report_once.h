#pragma once
// Keeps a lasting cause from opening a box at every timer tick: a cause is reported the
// first time it is seen and again only after it went away.
#include <optional>
#include <string>

namespace qv::controller {

class ReportOnce {
public:
    // True when `cause` differs from the cause reported last (or none was).
    bool firstTime(const std::string& cause) {
        if (last_ == cause) return false;
        last_ = cause;
        return true;
    }
    void clear() { last_.reset(); }

private:
    std::optional<std::string> last_;
};

}  // namespace qv::controller
