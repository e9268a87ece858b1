// The log view's five charts: drawing the view window, the two zooms, scrolling a zoomed
// window and the refresh on demand or every 30 seconds.
#include "controller/quelvarn.h"
#include "controller/rules/log_chart.h"
#include "controller/rules/log_view.h"

namespace qv::controller {
namespace {

ui::Series series(std::string title, ui::SeriesKind kind, ui::Color color) {
    ui::Series s;
    s.title = std::move(title);
    s.kind = kind;
    s.color = color;
    return s;
}

}  // namespace

// The charts' window definition: series, colours and axes as the view first shows them.
void TForm1::setUpLogView() {
    StringGrid1.setColCount(8);
    {
        ui::ChartModel m;
        m.series = {series("Ist Temp", ui::SeriesKind::Line, ui::colors::kRed),
                    series("Soll Temp", ui::SeriesKind::Line, ui::colors::kGreen)};
        m.series[0].xDateTime = true;
        m.bottom.labelPattern = "hh:mm:ss";
        m.bottom.labelAngle = 90;
        Chart1.setModel(std::move(m));
    }
    const std::pair<ui::Chart*, ui::Series> steps[] = {
        {&Chart2, series("Heizung     ", ui::SeriesKind::Area, ui::colors::kGreen)},
        {&Chart3, series("Rührwerk  ", ui::SeriesKind::Area, ui::colors::kGreen)},
        {&Chart4, series("Pumpe       ", ui::SeriesKind::Area, ui::colors::kGreen)},
        {&Chart5, series("Alarm      ", ui::SeriesKind::Area, ui::colors::kRed)},
    };
    for (const auto& [chart, s] : steps) {
        ui::ChartModel m;
        m.series = {s};
        m.series[0].xDateTime = true;
        m.bottom.labelPattern = "hh:mm:ss";
        m.bottom.labelsVisible = false;
        m.left.labelsVisible = false;
        // The axis runs 0.05 beyond 0 and 1, so an area at either value does not lie on the
        // chart's edge.
        m.left.setMaximum(1.05);
        m.left.setMinimum(-0.05);
        chart->setModel(std::move(m));
    }
}

void TForm1::bindLogEvents() {
    LogTimer.onTimer = [this] { LogTimerTimer(); };
    LogUpdateTimer.onTimer = [this] { LogUpdateTimerTimer(); };
    PageControl1.onChange = [this] { PageControl1Change(); };
    BitBtn12.onClick = [this] { BitBtn12Click(); };
    BitBtn13.onClick = [this] { BitBtn13Click(); };
    Button18.onClick = [this] { Button18Click(); };
    Button23.onClick = [this] { Button23Click(); };
    Button19.onClick = [this] { Button19Click(); };
    Button24.onClick = [this] { Button24Click(); };
    BitBtn14.onClick = [this] { BitBtn14Click(); };
    BitBtn15.onClick = [this] { BitBtn15Click(); };
    PrintDialog1.onShow = [this] { PrintDialog1Show(); };
}

// Reads the log from StringGrid1 and the window from ViewFirstRow and ViewEndRow, so callers set
// those two before calling. The drawing works on copies of the five models, and the charts get
// them back only afterwards, also when an exception cut the drawing short: they then show whatever
// the models hold by that point.
void TForm1::DrawLogCharts() {
    ui::Chart* const charts[] = {&Chart1, &Chart2, &Chart3, &Chart4, &Chart5};
    std::array<ui::ChartModel, 5> models;
    for (std::size_t i = 0; i < 5; ++i) models[i] = charts[i]->model();
    // The return type is spelled out because a deduced one would copy each cell's text.
    const rules::LogRows rows{StringGrid1.rowCount(),
                              [this](int column, int row) -> const std::string& {
                                  return StringGrid1.cell(column, row);
                              }};
    try {
        rules::drawLogCharts(rows, ViewFirstRow, ViewEndRow,
                             {&models[0], &models[1], &models[2], &models[3], &models[4]});
    } catch (const std::exception&) {
        // A log whose dates or numbers do not read ends the drawing without a message.
    }
    // Each chart shows its new picture whole.
    for (std::size_t i = 0; i < 5; ++i) charts[i]->setModel(std::move(models[i]));
}

// Refreshing on demand, by LogUpdateTimer and on a page change all run the same handler, so they
// cannot drift apart.
void TForm1::Button18Click() {
    PageControl1Change();
}

void TForm1::Button23Click() {
    // The caption serves as the state: it names what the next press does, so "AutoUpdate Ein"
    // means the timer is off.
    if (Button23.caption() == "AutoUpdate Ein") {
        Button23.setCaption("AutoUpdate Aus");
        LogUpdateTimer.setEnabled(true);
    } else {
        Button23.setCaption("AutoUpdate Ein");
        LogUpdateTimer.setEnabled(false);
    }
}

void TForm1::LogUpdateTimerTimer() {
    PageControl1Change();
}

void TForm1::Button19Click() {
    toggleZoom(Button19, "1h Zoom", Button24, "30min Zoom", rules::Zoom::OneHour);
}

void TForm1::Button24Click() {
    toggleZoom(Button24, "30min Zoom", Button19, "1h Zoom", rules::Zoom::HalfHour);
}

// The button's own caption tells which way to go. With the 1h zoom on, a press on Button24 sets
// Button19 back to "1h Zoom" and itself to "Zoom out", so at most one zoom is shown as active.
// Zooming out leaves the window members alone and hands over to PageControl1Change.
void TForm1::toggleZoom(ui::Button& self, const char* zoomCaption, ui::Button& other,
                        const char* otherCaption, rules::Zoom zoom) {
    if (self.caption() == zoomCaption) {
        other.setCaption(otherCaption);
        BitBtn15.setEnabled(true);
        BitBtn14.setEnabled(true);
        self.setCaption("Zoom out");
        const rules::ViewWindow w = rules::zoomWindow(zoom);
        ViewFirstRow = w.first;
        ViewEndRow = w.end;
        DrawLogCharts();
    } else {
        BitBtn15.setEnabled(false);
        BitBtn14.setEnabled(false);
        self.setCaption(zoomCaption);
        PageControl1Change();
    }
}

namespace {

// Recovers the zoom from the caption toggleZoom set. Every text but "Zoom out" yields OneHour,
// which fits as long as the scroll buttons are enabled only during a zoom.
rules::Zoom shownZoom(const ui::Button& halfHourButton) {
    return halfHourButton.caption() == "Zoom out" ? rules::Zoom::HalfHour : rules::Zoom::OneHour;
}

}  // namespace

// The new window must be stored before drawing, since DrawLogCharts reads the members. scrollRight
// is also given the row count, which scrollLeft does without.
void TForm1::BitBtn14Click() {
    const rules::ViewWindow w =
        rules::scrollRight({ViewFirstRow, ViewEndRow}, StringGrid1.rowCount(), shownZoom(Button24));
    ViewFirstRow = w.first;
    ViewEndRow = w.end;
    DrawLogCharts();
}

void TForm1::BitBtn15Click() {
    const rules::ViewWindow w = rules::scrollLeft({ViewFirstRow, ViewEndRow}, shownZoom(Button24));
    ViewFirstRow = w.first;
    ViewEndRow = w.end;
    DrawLogCharts();
}

}  // namespace qv::controller
