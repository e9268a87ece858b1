/*
 * Paints a thermometer for a whole degree into a new image: glass first, then the red column and
 * bulb, then the ticks and numbers. The column's top and the tick marks both get their height from
 * scaleY(), so the reading stays true to the scale when the layout constants change.
 */
#include "thermometer.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>

namespace qv::graphics {
namespace {

// Layout in pixels. The scale runs from 0 °C just above the bulb up to 100 °C near the top.
constexpr double kTubeX = 44.0;  // centre line of tube and bulb
constexpr double kTubeHalf = 9.0;
constexpr double kBoreHalf = 6.0;  // the red column inside the glass
constexpr double kTubeTop = 8.0;
constexpr double kBulbY = 294.0;
constexpr double kBulbRadius = 17.0;
constexpr double kBulbCore = 13.5;
// Pixel rows of 0 and 100 °C; the zero row is the larger number because y grows downwards.
constexpr double kScaleZero = 264.0;
constexpr double kScaleFull = 20.0;
constexpr double kTickRight = 33.0;
constexpr double kNumberRight = 23.5;

constexpr QRgb kBackground = qRgb(0xF6, 0xF6, 0xF2);
constexpr QRgb kInk = qRgb(0x1E, 0x1E, 0x1E);
constexpr QRgb kGlass = qRgb(0xFF, 0xFF, 0xFF);
constexpr QRgb kGlassEdge = qRgb(0x3A, 0x3A, 0x3A);
constexpr QRgb kRed = qRgb(0xD7, 0x14, 0x14);
constexpr QRgb kRedLight = qRgb(0xFF, 0x5A, 0x4E);
constexpr QRgb kRedDark = qRgb(0x9E, 0x08, 0x08);

// One degree is 2.44 px: 0 gives 264, 50 gives 142 and 100 gives 20.
double scaleY(double celsius) {
    return kScaleZero - celsius * (kScaleZero - kScaleFull) / 100.0;
}

QPainterPath glassOutline(double half) {
    // Tube and bulb as one outline, so the glass edge has no seam where they meet.
    QPainterPath tube;
    // A half width above kTubeHalf moves the top and the bulb's edge out by the same amount: 11
    // instead of 9 puts the top at y 6 and makes the bulb's radius 19.
    tube.addRoundedRect(
        QRectF(kTubeX - half, kTubeTop - (half - kTubeHalf), 2.0 * half, kBulbY - kTubeTop), half,
        half);
    QPainterPath bulb;
    bulb.addEllipse(QPointF(kTubeX, kBulbY), kBulbRadius + (half - kTubeHalf),
                    kBulbRadius + (half - kTubeHalf));
    return tube.united(bulb);
}

void drawScale(QPainter& p) {
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    for (int c = 0; c <= 100; c += 5) {
        const double y = scaleY(c);
        const bool major = c % 10 == 0;
        p.setPen(QPen(QColor(kInk), major ? 2.0 : 1.2, Qt::SolidLine, Qt::FlatCap));
        // All ticks end at x 33, where the glass's dark rim begins, and grow to the left.
        p.drawLine(QPointF(kTickRight - (major ? 9.0 : 5.0), y), QPointF(kTickRight, y));
        if (major) {
            const QRectF box(0.0, y - 8.0, kNumberRight, 16.0);
            p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, QString::number(c));
        }
    }
}

void drawColumn(QPainter& p, double celsius) {
    // Lit from the left: a lighter streak keeps the column round and visible from afar.
    QLinearGradient shade(kTubeX - kBoreHalf, 0.0, kTubeX + kBoreHalf, 0.0);
    shade.setColorAt(0.0, kRed);
    shade.setColorAt(0.3, kRedLight);
    shade.setColorAt(0.6, kRed);
    shade.setColorAt(1.0, kRedDark);
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    const double top = scaleY(celsius);
    // The column runs down to the bulb's centre, so even at 0 °C it joins the bulb without a gap.
    p.drawRect(QRectF(kTubeX - kBoreHalf, top, 2.0 * kBoreHalf, kBulbY - top));

    // The highlight sits 4 px up and left of the bulb's centre, matching the column's light from
    // the left.
    QRadialGradient ball(QPointF(kTubeX - 4.0, kBulbY - 4.0), kBulbCore * 1.4);
    ball.setColorAt(0.0, kRedLight);
    ball.setColorAt(0.5, kRed);
    ball.setColorAt(1.0, kRedDark);
    p.setBrush(ball);
    p.drawEllipse(QPointF(kTubeX, kBulbY), kBulbCore, kBulbCore);
}

}  // namespace

QImage thermometer(int celsius) {
    // Keeps the column on the scale: -5 is drawn as 0 and 130 as 100.
    const int t = std::clamp(celsius, 0, 100);
    QImage image(kThermometerSize, QImage::Format_RGB32);
    image.fill(QColor(kBackground));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kGlassEdge));
    // The outline 2 px larger goes first; the white glass then covers all but a dark rim of that
    // width.
    p.drawPath(glassOutline(kTubeHalf + 2.0));
    p.setBrush(QColor(kGlass));
    p.drawPath(glassOutline(kTubeHalf));
    drawColumn(p, t);
    drawScale(p);
    return image;
}

}  // namespace qv::graphics
