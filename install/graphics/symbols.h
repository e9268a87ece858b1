#pragma once
// Vector symbols shared by the state tiles and the button glyphs. Every symbol is laid out
// in a 100 x 100 unit box, so one drawing serves a 64 px tile and a 32 px glyph alike.
#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <vector>

class QPainter;

namespace qv::graphics {

// Body parts carry the symbol's main colour, detail parts sit on top of them.
enum class Role { Body, Detail };

struct Layer {
    QPainterPath path;
    Role role;
};

using Symbol = std::vector<Layer>;

// How a symbol is coloured. An edge wider than zero is drawn around the union of all body
// parts, outside of them, so the symbol stands off its background.
struct Ink {
    QColor body;
    QColor detail;
    QColor edge;
    double edgeWidth = 0.0;  // in symbol units
};

// Draws the symbol scaled into the box (in pixels).
void paintSymbol(QPainter& painter, const Symbol& symbol, const Ink& ink, const QRectF& box);

Symbol flame();
Symbol stirrer();
Symbol pump();
Symbol bell();

// A gear; the hole's radius (in units) leaves room for a sign in its middle.
Symbol gear(double holeRadius);
Symbol gearWithPlay();
Symbol gearWithPause();
Symbol clock();

Symbol play();
Symbol pauseBars();
Symbol stopSquare();
Symbol skipBack();
Symbol skipForward();
Symbol plus();
Symbol minus();
Symbol openFolder();
Symbol disk();
Symbol hand();
Symbol printer();
Symbol zoomIn();
Symbol zoomOut();
Symbol arrowLeft();
Symbol arrowRight();
Symbol checkMark();
Symbol cross();

}  // namespace qv::graphics
