/*
 * Builds the pictures as lists of filled shapes in a 100 x 100 unit box and paints them through a
 * QPainter. The small helpers turn rectangles, circles, polygons and pen strokes into closed
 * areas, and the symbol functions stack these as layers. The order in the list is the paint order,
 * so a later layer covers an earlier one. paintSymbol scales the box to pixels and picks the
 * colour from each layer's role.
 */
#include "symbols.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace qv::graphics {
namespace {

// The side of the unit box. The shapes are written as plain coordinates for this size, so changing
// it alone would rescale every symbol and shift the mirrored ones.
constexpr double kUnits = 100.0;

// Since y grows downwards, angles run clockwise on the screen: 0 points right, 90 down, -90 up.
// From (50, 50) with radius 38, 90 degrees gives (50, 88).
QPointF polar(QPointF centre, double radius, double degrees) {
    const double rad = degrees * std::numbers::pi / 180.0;
    return centre + QPointF(radius * std::cos(rad), radius * std::sin(rad));
}

// Takes two opposite corners, not a width and height. The default radius leaves the corners sharp.
QPainterPath rect(double x1, double y1, double x2, double y2, double radius = 0.0) {
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)), radius, radius);
    return path;
}

QPainterPath circle(double cx, double cy, double radius) {
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), radius, radius);
    return path;
}

// The area covered by a pen of that width along the path, with round ends.
QPainterPath stroked(const QPainterPath& path, double width) {
    // The result is an area to fill, not a line to draw, so strokes take the body colour and the
    // edge in paintSymbol just as solid shapes do.
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path);
}

// The round ends reach half the width beyond both points: a line to (87, 87) of width 17 ends at x
// = 95.5.
QPainterPath line(double x1, double y1, double x2, double y2, double width) {
    QPainterPath path(QPointF(x1, y1));
    path.lineTo(x2, y2);
    return stroked(path, width);
}

QPainterPath polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    // Without closing, a stroke along the polygon would miss the side from the last point back to
    // the first.
    path.closeSubpath();
    return path;
}

// A filled polygon whose corners are rounded by the radius; it grows by that radius.
void addRoundedPolygon(Symbol& symbol, std::initializer_list<QPointF> points, double radius,
                       Role role = Role::Body) {
    const QPainterPath shape = polygon(points);
    symbol.push_back({shape, role});
    // The pen is centred on the outline, so twice the radius reaches one radius outwards, and its
    // round joins make the corners. With radius 4 a corner at x = 10 extends to x = 6. The sharp
    // polygon in the layer before fills the middle.
    symbol.push_back({stroked(shape, 2.0 * radius), role});
}

Symbol mirrored(const Symbol& symbol) {
    // Maps x to 100 - x and keeps y: a bar from 10 to 25 lands at 75 to 90. Layer order and roles
    // stay as they were.
    const QTransform flip(-1.0, 0.0, 0.0, 1.0, kUnits, 0.0);
    Symbol result;
    result.reserve(symbol.size());
    for (const Layer& layer : symbol) {
        result.push_back({flip.map(layer.path), layer.role});
    }
    return result;
}

QPainterPath rotated(const QPainterPath& path, QPointF pivot, double degrees) {
    QTransform turn;
    // QTransform applies the last call to the points first: the pivot moves to the origin, the
    // path turns, then it moves back.
    turn.translate(pivot.x(), pivot.y());
    turn.rotate(degrees);
    turn.translate(-pivot.x(), -pivot.y());
    return turn.map(path);
}

QPainterPath gearPath(QPointF centre, double rootRadius, double tipRadius, int teeth,
                      double holeRadius) {
    const double step = 360.0 / teeth;
    // Fractions of one tooth's step. The root half must stay below 0.5 or neighbouring teeth would
    // overlap; the smaller tip half tapers the tooth. Eight teeth give a step of 45 degrees, a
    // root half of 12.15 and a tip half of 6.75.
    const double rootHalf = step * 0.27;
    const double tipHalf = step * 0.15;
    QPolygonF outline;
    for (int i = 0; i < teeth; ++i) {
        // Starting at -90 puts the first tooth at the top.
        const double a = -90.0 + i * step;
        outline << polar(centre, rootRadius, a - rootHalf) << polar(centre, tipRadius, a - tipHalf)
                << polar(centre, tipRadius, a + tipHalf) << polar(centre, rootRadius, a + rootHalf);
        // The root between two teeth follows the circle instead of a chord.
        constexpr int kRootSteps = 6;
        // Both ends are left out, as they are already the last point of this tooth and the first
        // of the next. With eight teeth the gap of 20.7 degrees is walked in steps of 3.45.
        for (int k = 1; k < kRootSteps; ++k) {
            const double t = a + rootHalf + (step - 2.0 * rootHalf) * k / kRootSteps;
            outline << polar(centre, rootRadius, t);
        }
    }
    QPainterPath path;
    // Under this rule an area inside both the outline and the circle counts as outside, which is
    // what opens the hole.
    path.setFillRule(Qt::OddEvenFill);
    path.addPolygon(outline);
    path.closeSubpath();
    if (holeRadius > 0.0) {
        path.addEllipse(centre, holeRadius, holeRadius);
    }
    return path;
}

// The ring covers radius 22.5 to 33.5 (28 plus or minus half of 11), so the detail disc fills
// exactly its inside. The sign has to follow the disc in the list or it would be hidden.
Symbol magnifier(bool withPlus) {
    QPainterPath ring;
    ring.addEllipse(QPointF(40, 40), 28, 28);
    Symbol s{{stroked(ring, 11), Role::Body},
             {line(63, 63, 87, 87, 17), Role::Body},
             {circle(40, 40, 22.5), Role::Detail},
             {line(27, 40, 53, 40, 9), Role::Body}};
    if (withPlus) {
        s.push_back({line(40, 27, 40, 53, 9), Role::Body});
    }
    return s;
}

// Points left. The head starts at x = 6 and the shaft ends at 94, so the mirrored arrow fills the
// same span. The shaft begins inside the head to leave no seam.
Symbol arrow() {
    Symbol s;
    addRoundedPolygon(s, {{10, 50}, {47, 15}, {47, 85}}, 4);
    s.push_back({rect(42, 37, 94, 63, 5), Role::Body});
    return s;
}

// Points left. The rounded tip reaches x = 29, four units clear of the bar that ends at 25.
Symbol skip() {
    Symbol s{{rect(10, 14, 25, 86, 4), Role::Body}};
    addRoundedPolygon(s, {{86, 18}, {86, 82}, {34, 50}}, 5);
    return s;
}

}  // namespace

void paintSymbol(QPainter& painter, const Symbol& symbol, const Ink& ink, const QRectF& box) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.topLeft());
    // Both axes scale on their own, so a box that is not square stretches the symbol. The edge
    // width scales too: 3 units in a 64 px box are 1.92 px.
    painter.scale(box.width() / kUnits, box.height() / kUnits);
    if (ink.edgeWidth > 0.0) {
        // Twice the width because half of the pen lies inside the body and is painted over.
        painter.setPen(
            QPen(ink.edge, 2.0 * ink.edgeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(ink.edge);
        // The edges of all body parts are drawn before any part is filled. Drawn part by part, the
        // edge of one would cut across another that it overlaps.
        for (const Layer& layer : symbol) {
            if (layer.role == Role::Body) {
                painter.drawPath(layer.path);
            }
        }
    }
    // Also needed without an edge, since the caller's pen would otherwise outline every layer.
    painter.setPen(Qt::NoPen);
    for (const Layer& layer : symbol) {
        painter.setBrush(layer.role == Role::Body ? ink.body : ink.detail);
        painter.drawPath(layer.path);
    }
    painter.restore();
}

Symbol flame() {
    // Starts and ends at the bottom centre, where the control points on both sides share y = 95,
    // so the curve closes without a corner. The core does the same at y = 87.
    QPainterPath outer(QPointF(50, 95));
    outer.cubicTo(27, 95, 15, 79, 17, 61);
    outer.cubicTo(19, 45, 33, 36, 37, 8);
    outer.cubicTo(50, 18, 57, 33, 55, 47);
    outer.cubicTo(61, 42, 64, 35, 63, 26);
    outer.cubicTo(77, 38, 85, 55, 83, 70);
    outer.cubicTo(81, 86, 68, 95, 50, 95);
    outer.closeSubpath();

    QPainterPath core(QPointF(50, 87));
    core.cubicTo(39, 87, 33, 79, 35, 70);
    core.cubicTo(37, 61, 44, 57, 47, 46);
    core.cubicTo(56, 53, 65, 63, 64, 73);
    core.cubicTo(63, 82, 58, 87, 50, 87);
    core.closeSubpath();
    return {{outer, Role::Body}, {core, Role::Detail}};
}

Symbol stirrer() {
    // Left open at the top, so that the stroke becomes a wall around a U.
    QPainterPath kettle(QPointF(9, 36));
    kettle.lineTo(9, 80);
    kettle.quadTo(9, 93, 22, 93);
    kettle.lineTo(78, 93);
    kettle.quadTo(91, 93, 91, 80);
    kettle.lineTo(91, 36);

    QPainterPath blade;
    blade.addEllipse(QPointF(0, 0), 17, 6.5);
    // The blade is centred on the origin, so it tilts about its own middle before it is moved. The
    // opposite angles raise the outer end of each blade, and the hub covers the inner ends.
    const QPainterPath left = QTransform().translate(32, 64).rotate(10).map(blade);
    const QPainterPath right = QTransform().translate(68, 64).rotate(-10).map(blade);
    return {{stroked(kettle, 7), Role::Body},
            {rect(34, 4, 66, 23, 4), Role::Body},
            {line(50, 22, 50, 62, 7), Role::Body},
            {left, Role::Body},
            {right, Role::Body},
            {circle(50, 63, 7), Role::Body}};
}

Symbol pump() {
    const QPointF centre(43, 57);
    // The outlet's upper side at y = 24 is the top of the housing (57 - 33), so the pipe leaves it
    // along the tangent.
    Symbol s{{circle(centre.x(), centre.y(), 33), Role::Body},
             {rect(43, 24, 88, 44), Role::Body},
             {rect(84, 18, 94, 50, 2), Role::Body}};
    addRoundedPolygon(s, {{24, 86}, {62, 86}, {68, 94}, {18, 94}}, 2);
    // An impeller: curved vanes around a hub, turning clockwise towards the outlet.
    constexpr int kVanes = 6;
    for (int i = 0; i < kVanes; ++i) {
        // Each vane bends 42 degrees on its way from radius 9 to 25. Half the pen width of 6 takes
        // it in to radius 6, under the hub of 8, and out to 28, within the housing of 33.
        const double a = i * 360.0 / kVanes;
        QPainterPath vane(polar(centre, 9, a));
        vane.quadTo(polar(centre, 21, a + 8), polar(centre, 25, a + 42));
        s.push_back({stroked(vane, 6), Role::Detail});
    }
    s.push_back({circle(centre.x(), centre.y(), 8), Role::Detail});
    return s;
}

Symbol bell() {
    // Symmetric about x = 50: every point on the left has its partner at 100 - x, such as 24 and
    // 76, so both sides must change together.
    QPainterPath body(QPointF(50, 15));
    body.cubicTo(31, 15, 24, 30, 24, 48);
    body.lineTo(24, 62);
    body.cubicTo(24, 69, 19, 72, 12, 76);
    body.lineTo(12, 80);
    body.lineTo(88, 80);
    body.lineTo(88, 76);
    body.cubicTo(81, 72, 76, 69, 76, 62);
    body.lineTo(76, 48);
    body.cubicTo(76, 30, 69, 15, 50, 15);
    body.closeSubpath();
    return {{circle(50, 13, 7), Role::Body},
            {body, Role::Body},
            {circle(50, 86, 8.5), Role::Body},
            {rect(12, 77, 88, 83, 3), Role::Body}};
}

// The hole must stay smaller than the root radius of 36 to leave a ring. The tips at 47 keep 3
// units free for an edge.
Symbol gear(double holeRadius) {
    return {{gearPath(QPointF(50, 50), 36, 47, 8, holeRadius), Role::Body}};
}

Symbol gearWithPlay() {
    Symbol s = gear(24);
    // The sign reaches less than 15 units from the centre, so it stands clear of the hole's rim at
    // 24.
    addRoundedPolygon(s, {{44, 40}, {44, 60}, {61, 50}}, 3);
    return s;
}

Symbol gearWithPause() {
    Symbol s = gear(24);
    s.push_back({rect(38.5, 38, 46.5, 62, 2), Role::Body});
    s.push_back({rect(53.5, 38, 61.5, 62, 2), Role::Body});
    return s;
}

Symbol clock() {
    Symbol s{{circle(50, 50, 45), Role::Body}};
    for (int i = 0; i < 12; ++i) {
        const double a = i * 30.0;
        // True for i = 0, 3, 6 and 9, the marks at right, bottom, left and top, which are longer
        // and thicker.
        const bool quarter = i % 3 == 0;
        const QPointF from = polar(QPointF(50, 50), quarter ? 30 : 34, a);
        const QPointF to = polar(QPointF(50, 50), 38, a);
        s.push_back({line(from.x(), from.y(), to.x(), to.y(), quarter ? 6 : 4), Role::Detail});
    }
    // The long hand points up and the short one right: three o'clock. The disc added last covers
    // their joint.
    s.push_back({line(50, 50, 50, 21, 7), Role::Detail});
    s.push_back({line(50, 50, 70, 50, 7), Role::Detail});
    s.push_back({circle(50, 50, 6), Role::Detail});
    return s;
}

Symbol play() {
    Symbol s;
    addRoundedPolygon(s, {{24, 14}, {24, 86}, {86, 50}}, 5);
    return s;
}

Symbol pauseBars() {
    return {{rect(20, 12, 42, 88, 5), Role::Body}, {rect(58, 12, 80, 88, 5), Role::Body}};
}

Symbol stopSquare() {
    return {{rect(15, 15, 85, 85, 10), Role::Body}};
}

Symbol skipBack() {
    return skip();
}

Symbol skipForward() {
    return mirrored(skip());
}

Symbol plus() {
    return {{rect(39, 10, 61, 90, 5), Role::Body}, {rect(10, 39, 90, 61, 5), Role::Body}};
}

Symbol minus() {
    // The same bar as the horizontal one in plus, so the two signs line up side by side.
    return {{rect(10, 39, 90, 61, 5), Role::Body}};
}

Symbol openFolder() {
    QPainterPath back(QPointF(8, 18));
    back.lineTo(36, 18);
    back.lineTo(44, 27);
    back.lineTo(86, 27);
    back.quadTo(90, 27, 90, 31);
    back.lineTo(90, 84);
    back.lineTo(8, 84);
    back.closeSubpath();
    Symbol s{{back, Role::Body}, {stroked(back, 4), Role::Body}};
    // The front's lower side, 84 plus the radius of 2, meets that of the back, 84 plus half of its
    // stroke, at y = 86.
    addRoundedPolygon(s, {{24, 42}, {97, 42}, {82, 84}, {6, 84}}, 2, Role::Detail);
    return s;
}

Symbol disk() {
    Symbol s;
    addRoundedPolygon(s, {{10, 10}, {76, 10}, {90, 24}, {90, 90}, {10, 90}}, 4);
    // Body and detail alternate from here, each layer lying on the one before. The shutter's top
    // at 6 and the label's bottom at 94 are flush with the rounded slab.
    s.push_back({rect(24, 6, 70, 34, 2), Role::Detail});
    s.push_back({rect(55, 11, 64, 29, 1.5), Role::Body});
    s.push_back({rect(20, 52, 80, 94, 3), Role::Detail});
    s.push_back({line(30, 65, 70, 65, 5), Role::Body});
    s.push_back({line(30, 79, 70, 79, 5), Role::Body});
    return s;
}

Symbol hand() {
    // Painted back to front: thumb, fingers, palm. Each finger carries a rim in the background
    // colour (the detail ink), which cuts a thin gap where it overlaps its neighbour.
    struct Finger {
        // The finger's middle, the height of its tip, and its tilt in degrees about its foot at y
        // = 70. A negative tilt leans left: -12 moves the first tip about 11 units that way.
        double x, top, angle;
    };
    constexpr Finger kFingers[] = {{30, 17, -12}, {43, 6, -4}, {57, 8, 4}, {70, 20, 12}};
    const QPainterPath thumb = line(34, 82, 9, 52, 15);
    Symbol s{{thumb, Role::Body}};
    for (const Finger& f : kFingers) {
        const QPainterPath finger =
            rotated(rect(f.x - 6.5, f.top, f.x + 6.5, 70, 6.5), QPointF(f.x, 70), f.angle);
        // Half of the stroke lies under the finger painted next, so a rim of 3.5 units stays
        // visible.
        s.push_back({stroked(finger, 7), Role::Detail});
        s.push_back({finger, Role::Body});
    }
    // The palm comes last so that the rims between the fingers stop near its top instead of
    // running through the hand.
    s.push_back({rect(23, 50, 80, 96, 18), Role::Body});
    return s;
}

Symbol printer() {
    // Back to front: the sheet going in, the case that hides its lower part, then the printed
    // sheet with its lines. Each sheet is a body frame with a detail area inside.
    return {{rect(25, 5, 75, 40, 3), Role::Body},  {rect(30, 10, 70, 40), Role::Detail},
            {rect(5, 33, 95, 76, 9), Role::Body},  {circle(83, 45, 4), Role::Detail},
            {rect(22, 58, 78, 96, 3), Role::Body}, {rect(27, 63, 73, 91), Role::Detail},
            {line(35, 72, 65, 72, 5), Role::Body}, {line(35, 82, 57, 82, 5), Role::Body}};
}

Symbol zoomIn() {
    return magnifier(true);
}

Symbol zoomOut() {
    return magnifier(false);
}

Symbol arrowLeft() {
    return arrow();
}

Symbol arrowRight() {
    return mirrored(arrow());
}

Symbol checkMark() {
    QPainterPath tick(QPointF(14, 52));
    // One path through both strokes, so that the round join shapes the corner at the bottom.
    tick.lineTo(40, 78);
    tick.lineTo(88, 22);
    return {{stroked(tick, 17), Role::Body}};
}

Symbol cross() {
    return {{line(20, 20, 80, 80, 17), Role::Body}, {line(80, 20, 20, 80, 17), Role::Body}};
}

}  // namespace qv::graphics
