/*
 * Draws the install's pictures in memory and saves them below a given folder. The catalogue pairs
 * each file name with a function that draws it; writeAll runs these one by one, picks the format
 * by the name's ending and checks the names against everyPicture in both directions. State lamps
 * are built by tile and button pictures by glyph, which both leave the symbol itself to
 * paintSymbol.
 */
#include "pictures.h"

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/install/install_folder.h"
#include "platform/install/picture_names.h"
#include "symbols.h"
#include "thermometer.h"

namespace qv::graphics {
namespace {

constexpr int kTileSize = 64;
constexpr int kGlyphSize = 32;

// Buttons paint their face in about this grey; a glyph's antialiased edge blends into it.
constexpr QRgb kGlyphBackground = qRgb(0xF0, 0xF0, 0xF0);

// The face runs from top to bottom; border frames the tile and also colours the symbol's rim in
// lightInk.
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

// Linear in each channel, from a at t = 0 to b at t = 1; alpha is not carried over, so the result
// is opaque. Red values 76 and 26 give 51 at t = 0.5.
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
    // A new QImage holds uninitialised pixels; the face gradient covers them all, so it has to be
    // painted first.
    QImage image(kTileSize, kTileSize, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area(0, 0, kTileSize, kTileSize);
    QLinearGradient face(0, 0, 0, kTileSize);
    face.setColorAt(0.0, colours.top);
    face.setColorAt(1.0, colours.bottom);
    p.fillRect(area, face);

    // The gloss fades out at 64 * 0.55 = 35.2 pixels. Below that the gradient keeps its last
    // colour, fully transparent here, so the lower part of the face stays as it is.
    QLinearGradient gloss(0, 0, 0, kTileSize * 0.55);
    gloss.setColorAt(0.0, QColor(255, 255, 255, 90));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(area, gloss);

    // A pen one pixel wide is centred on its path: the inset of 1.5 puts the light line on the
    // second ring of pixels, the 0.5 below puts the border on the outermost.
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

// Ink without a rim. The detail colour is white unless given; the hand passes kGlyphBackground, so
// its details match the ground.
Ink flat(QColor body, QColor detail = Qt::white) {
    return {body, detail, {}, 0.0};
}

// Drawing is put off until writeAll calls draw, so a picture whose name is refused there is never
// painted.
struct Picture {
    std::string file;  // relative to the install folder, with "/"
    std::function<QImage()> draw;
};

// The drawing of every picture, by the names the programs load.
std::vector<Picture> catalogue() {
    namespace p = qv::pictures;
    namespace g = qv::pictures::glyphs;
    // Built with the same arguments as the folder in writeAll, because the names from both are
    // compared as plain strings.
    const install::InstallFolder folder("", '/');
    std::vector<Picture> list;
    for (int c = p::kThermometerMin; c <= p::kThermometerMax; ++c) {
        // The lambda takes c by value, since it runs long after the loop has ended.
        list.push_back({folder.graphic(p::thermometer(c)), [c] { return thermometer(c); }});
    }

    // Outputs: green while switched on, orange while off.
    struct Output {
        const char* on;
        const char* off;
        std::function<Symbol()> symbol;
    };
    const Output outputs[] = {
        {p::kHeaterOn, p::kHeaterOff, flame},
        {p::kStirrerOn, p::kStirrerOff, stirrer},
        {p::kPumpOn, p::kPumpOff, pump},
        {p::kAlarmOn, p::kAlarmOff, bell},
    };
    // Each lambda copies its symbol function: the outputs array is gone by the time writeAll
    // draws.
    for (const auto& [on, off, symbol] : outputs) {
        list.push_back(
            {folder.graphic(on), [symbol] { return tile(symbol(), kGreen, lightInk(kGreen)); }});
        list.push_back(
            {folder.graphic(off), [symbol] { return tile(symbol(), kOrange, lightInk(kOrange)); }});
    }

    list.push_back(
        {folder.graphic(p::kProcessIdle), [] { return tile(gear(15), kGrey, lightInk(kGrey)); }});
    list.push_back({folder.graphic(p::kProcessRunning),
                    [] { return tile(gearWithPlay(), kGreen, lightInk(kGreen)); }});
    list.push_back({folder.graphic(p::kProcessPaused),
                    [] { return tile(gearWithPause(), kAmber, darkInk(kAmber)); }});
    list.push_back({folder.graphic(p::kProcessTimed), [] {
                        // The border blue replaces the midpoint of the face colours as detail, for
                        // a stronger contrast with the white body.
                        Ink ink = lightInk(kBlue);
                        ink.detail = kBlue.border;
                        return tile(clock(), kBlue, ink);
                    }});

    const QColor slate(0x34, 0x45, 0x56);
    const QColor green(0x1E, 0x9A, 0x3C);
    const QColor red(0xD0, 0x2C, 0x2C);
    const QColor amber(0xE6, 0x9C, 0x00);
    const QColor blue(0x1E, 0x6C, 0xC8);
    const std::pair<const char*, std::function<QImage()>> buttons[] = {
        {g::kStart, [=] { return glyph(play(), flat(green)); }},
        {g::kPause, [=] { return glyph(pauseBars(), flat(amber)); }},
        {g::kStop, [=] { return glyph(stopSquare(), flat(red)); }},
        {g::kTimer, [=] { return glyph(clock(), flat(blue)); }},
        {g::kBack, [=] { return glyph(skipBack(), flat(slate)); }},
        {g::kForward, [=] { return glyph(skipForward(), flat(slate)); }},
        {g::kPlus, [=] { return glyph(plus(), flat(slate)); }},
        {g::kMinus, [=] { return glyph(minus(), flat(slate)); }},
        {g::kLoad,
         [] {
             return glyph(openFolder(), flat(QColor(0xC9, 0x85, 0x00), QColor(0xF5, 0xC0, 0x3A)));
         }},
        {g::kSave, [=] { return glyph(disk(), flat(blue)); }},
        {g::kManual, [=] { return glyph(hand(), flat(slate, kGlyphBackground)); }},
        {g::kAutomatic, [=] { return glyph(gear(14), flat(slate)); }},
        {g::kPrint, [=] { return glyph(printer(), flat(slate)); }},
        {g::kZoomIn, [=] { return glyph(zoomIn(), flat(slate)); }},
        {g::kZoomOut, [=] { return glyph(zoomOut(), flat(slate)); }},
        {g::kLeft, [=] { return glyph(arrowLeft(), flat(slate)); }},
        {g::kRight, [=] { return glyph(arrowRight(), flat(slate)); }},
        {g::kOk, [=] { return glyph(checkMark(), flat(green)); }},
        {g::kCancel, [=] { return glyph(cross(), flat(red)); }},
    };
    // The windows pass their buttons' glyph names through buttonGlyph as well, so both sides
    // arrive at the same file.
    for (const auto& [name, draw] : buttons) {
        list.push_back({folder.buttonGlyph(name), draw});
    }
    return list;
}

}  // namespace

// Returns one message per problem, and an empty list when all went well; main turns that into the
// exit code. A picture that fails does not stop the others, so one run reports them all.
QStringList writeAll(const QString& installDir) {
    const QDir dir(installDir);
    const install::InstallFolder folder("", '/');
    QStringList failed;
    const QString buttons = QString::fromStdString(folder.buttonGlyph(""));
    // mkpath also makes missing parents and succeeds if the folder is already there, so a repeated
    // build gets past this.
    if (!dir.mkpath(buttons)) {
        failed << QStringLiteral("cannot make ") + dir.filePath(buttons);
        return failed;
    }
    // The build lists and installs the named pictures alone: each needs its drawing, and a
    // drawing under another name would never reach an install.
    const std::vector<std::string> named = folder.everyPicture();
    std::set<std::string> undrawn(named.begin(), named.end());
    for (const Picture& picture : catalogue()) {
        const QString path = dir.filePath(QString::fromStdString(picture.file));
        // erase returns 0 for an unknown name and also for one that comes up a second time, so a
        // duplicate never overwrites the first drawing. The name is struck off before saving: a
        // failed save is told once, not again as a missing drawing.
        if (undrawn.erase(picture.file) == 0) {
            failed << QStringLiteral("not a named picture: ") + path;
            continue;
        }
        // The ending is compared with its case, and a name without ".jpg" is written as BMP. 95 is
        // the JPEG quality; -1 leaves the choice to Qt.
        const bool jpeg = picture.file.ends_with(".jpg");
        if (!picture.draw().save(path, jpeg ? "JPG" : "BMP", jpeg ? 95 : -1)) {
            failed << QStringLiteral("cannot write ") + path;
        }
    }
    // What is left was named but had no entry in the catalogue.
    for (const std::string& file : undrawn)
        failed << QStringLiteral("no drawing for ") + dir.filePath(QString::fromStdString(file));
    return failed;
}

}  // namespace qv::graphics
