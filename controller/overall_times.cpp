// TForm1: the overall rest, heating and process times and the ETA of the process tab.
#include "controller/quelvarn.h"

namespace qv::controller {

void TForm1::GesUpdateTimerTimer() {}

void TForm1::Button31Click() {}

void TForm1::UpdateEtaPanel() {}

}  // namespace qv::controller
