#include "pictures.h"

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <functional>
#include <utility>
#include <vector>

#include "symbols.h"
#include "thermometer.h"

namespace qv::graphics {
namespace {

constexpr int kTileSize = 64;
constexpr int kGlyphSize = 32;

// Buttons paint their face in about this grey; a glyph's antialiased edge blends into it.
constexpr QRgb kGlyphBackground = qRgb(0xF0, 0xF0, 0xF0);

struct TileColours {
    QRgb top;
    QRgb bottom;
    QRgb border;
};

constexpr TileColours kGreen{qRgb(0x4C, 0xC8, 0x55), qRgb(0x1A, 0x8A, 0x2A),
                             qRgb(0x0F, 0x5C, 0x1B)};
constexpr TileColours kOrange{qRgb(0xFF, 0xAC, 0x3E), qRgb(0xE8, 0x6E, 0x00),
                              qRgb(0xA8, 0x4E, 0x00)};
constexpr TileColours kGrey{qRgb(0xC6, 0xCB, 0xD0), qRgb(0x90, 0x97, 0x9E), qRgb(0x66, 0x6C, 0x73)};
constexpr TileColours kAmber{qRgb(0xFF, 0xDC, 0x4A), qRgb(0xF2, 0xAE, 0x00),
                             qRgb(0xB0, 0x80, 0x00)};
constexpr TileColours kBlue{qRgb(0x52, 0xA6, 0xF2), qRgb(0x1C, 0x62, 0xC2), qRgb(0x10, 0x44, 0x8E)};

QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                            a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

// A white symbol with a dark rim reads on every tile colour; on amber a dark symbol is clearer.
Ink lightInk(const TileColours& c) {
    QColor edge(c.border);
    edge.setAlpha(190);
    return {Qt::white, mix(c.top, c.bottom, 0.5), edge, 4.5};
}

Ink darkInk(const TileColours& c) {
    const QColor dark(0x3A, 0x2C, 0x00);
    return {dark, c.top, QColor(255, 255, 255, 120), 3.5};
}

// A square lamp filling the whole bitmap (BMP has no transparency to round corners into).
QImage tile(const Symbol& symbol, const TileColours& colours, const Ink& ink) {
    QImage image(kTileSize, kTileSize, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area(0, 0, kTileSize, kTileSize);
    QLinearGradient face(0, 0, 0, kTileSize);
    face.setColorAt(0.0, colours.top);
    face.setColorAt(1.0, colours.bottom);
    p.fillRect(area, face);

    QLinearGradient gloss(0, 0, 0, kTileSize * 0.55);
    gloss.setColorAt(0.0, QColor(255, 255, 255, 90));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(area, gloss);

    p.setPen(QPen(QColor(255, 255, 255, 110), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(area.adjusted(1.5, 1.5, -1.5, -1.5));
    p.setPen(QPen(QColor(colours.border), 1.0));
    p.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));

    constexpr double kInset = 9.0;
    paintSymbol(p, symbol, ink, area.adjusted(kInset, kInset, -kInset, -kInset));
    return image;
}

QImage glyph(const Symbol& symbol, const Ink& ink) {
    QImage image(kGlyphSize, kGlyphSize, QImage::Format_RGB32);
    image.fill(QColor(kGlyphBackground));
    QPainter p(&image);
    constexpr double kInset = 2.0;
    paintSymbol(p, symbol, ink,
                QRectF(kInset, kInset, kGlyphSize - 2 * kInset, kGlyphSize - 2 * kInset));
    return image;
}

Ink flat(QColor body, QColor detail = Qt::white) {
    return {body, detail, {}, 0.0};
}

struct Picture {
    QString file;
    std::function<QImage()> draw;
};

std::vector<Picture> catalogue() {
    std::vector<Picture> list;
    for (int c = 0; c <= 100; ++c) {
        list.push_back({QStringLiteral("Thermo%1.jpg").arg(c), [c] { return thermometer(c); }});
    }

    // Outputs: green while switched on, orange while off.
    const std::pair<QString, std::function<Symbol()>> outputs[] = {
        {QStringLiteral("Feuer"), flame},
        {QStringLiteral("Ruehrwerk"), stirrer},
        {QStringLiteral("Pumpe"), pump},
        {QStringLiteral("Alarm"), bell},
    };
    for (const auto& [name, symbol] : outputs) {
        list.push_back({name + QStringLiteral("-ein.bmp"),
                        [symbol] { return tile(symbol(), kGreen, lightInk(kGreen)); }});
        list.push_back({name + QStringLiteral("-aus.bmp"),
                        [symbol] { return tile(symbol(), kOrange, lightInk(kOrange)); }});
    }

    list.push_back({QStringLiteral("Automatik-inaktiv.bmp"),
                    [] { return tile(gear(15), kGrey, lightInk(kGrey)); }});
    list.push_back({QStringLiteral("Automatik-aktiv.bmp"),
                    [] { return tile(gearWithPlay(), kGreen, lightInk(kGreen)); }});
    list.push_back({QStringLiteral("Automatik-pause.bmp"),
                    [] { return tile(gearWithPause(), kAmber, darkInk(kAmber)); }});
    list.push_back({QStringLiteral("Automatik-timer.bmp"), [] {
                        Ink ink = lightInk(kBlue);
                        ink.detail = kBlue.border;
                        return tile(clock(), kBlue, ink);
                    }});

    const QColor slate(0x34, 0x45, 0x56);
    const QColor green(0x1E, 0x9A, 0x3C);
    const QColor red(0xD0, 0x2C, 0x2C);
    const QColor amber(0xE6, 0x9C, 0x00);
    const QColor blue(0x1E, 0x6C, 0xC8);
    const std::pair<QString, std::function<QImage()>> buttons[] = {
        {QStringLiteral("Start"), [=] { return glyph(play(), flat(green)); }},
        {QStringLiteral("Pause"), [=] { return glyph(pauseBars(), flat(amber)); }},
        {QStringLiteral("Stop"), [=] { return glyph(stopSquare(), flat(red)); }},
        {QStringLiteral("Timer"), [=] { return glyph(clock(), flat(blue)); }},
        {QStringLiteral("Zurueck"), [=] { return glyph(skipBack(), flat(slate)); }},
        {QStringLiteral("Vor"), [=] { return glyph(skipForward(), flat(slate)); }},
        {QStringLiteral("Plus"), [=] { return glyph(plus(), flat(slate)); }},
        {QStringLiteral("Minus"), [=] { return glyph(minus(), flat(slate)); }},
        {QStringLiteral("Laden"),
         [] {
             return glyph(openFolder(), flat(QColor(0xC9, 0x85, 0x00), QColor(0xF5, 0xC0, 0x3A)));
         }},
        {QStringLiteral("Speichern"), [=] { return glyph(disk(), flat(blue)); }},
        {QStringLiteral("Manuell"), [=] { return glyph(hand(), flat(slate, kGlyphBackground)); }},
        {QStringLiteral("Automatik"), [=] { return glyph(gear(14), flat(slate)); }},
        {QStringLiteral("Drucken"), [=] { return glyph(printer(), flat(slate)); }},
        {QStringLiteral("ZoomIn"), [=] { return glyph(zoomIn(), flat(slate)); }},
        {QStringLiteral("ZoomOut"), [=] { return glyph(zoomOut(), flat(slate)); }},
        {QStringLiteral("Links"), [=] { return glyph(arrowLeft(), flat(slate)); }},
        {QStringLiteral("Rechts"), [=] { return glyph(arrowRight(), flat(slate)); }},
        {QStringLiteral("OK"), [=] { return glyph(checkMark(), flat(green)); }},
        {QStringLiteral("Abbrechen"), [=] { return glyph(cross(), flat(red)); }},
    };
    for (const auto& [name, draw] : buttons) {
        list.push_back({QStringLiteral("Buttons/") + name + QStringLiteral(".bmp"), draw});
    }
    return list;
}

}  // namespace

QStringList writeAll(const QString& graphicsDir) {
    const QDir dir(graphicsDir);
    QStringList failed;
    if (!dir.mkpath(QStringLiteral("Buttons"))) {
        failed << dir.filePath(QStringLiteral("Buttons"));
        return failed;
    }
    for (const Picture& picture : catalogue()) {
        const QString path = dir.filePath(picture.file);
        const bool jpeg = picture.file.endsWith(QStringLiteral(".jpg"));
        if (!picture.draw().save(path, jpeg ? "JPG" : "BMP", jpeg ? 95 : -1)) {
            failed << path;
        }
    }
    return failed;
}

}  // namespace qv::graphics
