/*
 * Computes the log view's row windows by plain arithmetic on values, keeping no state between
 * calls.
 */
#include "controller/rules/log_view.h"

namespace qv::controller::rules {
namespace {

int zoomRows(Zoom zoom) {
    return zoom == Zoom::OneHour ? 720 : 360;
}

}  // namespace

ViewWindow fullView(int rowCount) {
    return {1, rowCount - 1};
}

ViewWindow zoomWindow(Zoom zoom) {
    return {1, zoomRows(zoom)};
}

ViewWindow scrollRight(ViewWindow w, int rowCount, Zoom zoom) {
    w.first += kScrollRows;
    w.end += kScrollRows;
    if (w.end > rowCount - 1) {
        w.end = rowCount - 1;
        // With 800 rows and the one-hour zoom, {1, 720} moves to {121, 840}; the end is pulled
        // back to 799 and first becomes 80, again 719 rows.
        w.first = w.end - (zoomRows(zoom) - 1);
    }
    return w;
}

ViewWindow scrollLeft(ViewWindow w, Zoom zoom) {
    w.first -= kScrollRows;
    w.end -= kScrollRows;
    if (w.first < 1) w = zoomWindow(zoom);
    return w;
}

bool zoomAvailable(Zoom zoom, int rowCount) {
    return rowCount >= zoomRows(zoom);
}

}  // namespace qv::controller::rules
