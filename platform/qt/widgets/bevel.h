#pragma once
// Windows' 3-D edges, drawn the same whatever the surface's colour.
#include <QColor>

class QPainter;
class QRect;

namespace qv::qt {

inline constexpr QRgb kBevelHighlight = 0xFFFFFFu;
inline constexpr QRgb kBevelShadow = 0xA0A0A0u;

void drawBevel(QPainter& p, const QRect& r, bool raised);

}  // namespace qv::qt
