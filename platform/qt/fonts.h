#pragma once
#include <QFont>

#include "platform/ui/controls.h"

namespace qv::qt {

// The Qt font for a form's font at its pixel height. Families missing here fall back:
// Windows' sans faces ("MS Sans Serif", Arial, Tahoma …) to a sans face, serif and
// typewriter faces to their kind, and display faces such as "DS-Digital" to a bold
// monospace face that reads like a digital read-out.
QFont toQFont(const ui::Font& font);

}  // namespace qv::qt
