#pragma once
// The buttons of the standard message dialog, in the platform's order, and the modal
// result that each one returns.
#include <cstdint>
#include <set>

namespace qv::controller {

enum class MsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore };
// A std::set walks its members in the enum's order, which is the dialog's button order.
using MsgDlgButtons = std::set<MsgDlgBtn>;

inline constexpr std::int32_t mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4,
                              mrIgnore = 5, mrYes = 6, mrNo = 7;

}  // namespace qv::controller
