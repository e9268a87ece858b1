// TForm1: the brewer call at the end of a rest that asks for the brewer.
#include "controller/quelvarn.h"

namespace qv::controller {

void TForm1::MessageTimerTimer() {}

std::int32_t TForm1::MessageDlgCaptions(const std::string&, ui::MessageKind, const MsgDlgButtons&,
                                        const std::vector<std::string>&, std::int32_t,
                                        std::int32_t) {
    return mrNone;
}

}  // namespace qv::controller
