#pragma once
// The thermometer shown beside the brew chart: one picture per whole degree.
#include <QImage>
#include <QSize>

namespace qv::graphics {

// Pixel size of every thermometer picture.
inline constexpr QSize kThermometerSize{64, 320};

// A thermometer whose column stands at the temperature, clamped to 0..100 °C.
QImage thermometer(int celsius);

}  // namespace qv::graphics
