#pragma once
// The log view's window of rows (first to end - 1), its two zooms and the ten-minute scroll.
namespace qv::controller::rules {

struct ViewWindow {
    int first = 1;
    int end = 0;
    bool operator==(const ViewWindow&) const = default;
};

enum class Zoom { OneHour, HalfHour };

inline constexpr int kScrollRows = 120;  // ten minutes of a five-second log

// Every row but the first, which only starts the step curves, and the last, which may be
// half written.
ViewWindow fullView(int rowCount);
// The zoom's first window: rows 1 to 719 (one hour) or 1 to 359 (half an hour).
ViewWindow zoomWindow(Zoom zoom);
// Ten minutes later; at the end of the grid the window stays a whole zoom wide.
ViewWindow scrollRight(ViewWindow w, int rowCount, Zoom zoom);
// Ten minutes earlier; before row 1 it returns to the zoom's first window.
ViewWindow scrollLeft(ViewWindow w, Zoom zoom);
// A zoom is offered only for a grid that fills it.
bool zoomAvailable(Zoom zoom, int rowCount);

}  // namespace qv::controller::rules
