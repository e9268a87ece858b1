/*
 * Records each print job as a list of drawing operations. beginDoc() opens a job, drawing adds to
 * the last one, and endDoc() marks it ended; calls out of that order throw.
 */
#include "platform/testing/recording_printer.h"

#include "platform/errors.h"

namespace qv::testing {

void RecordingPrinter::beginDoc() {
    if (failBegin) throw Exception("Drucker nicht bereit");
    if (printing_) throw Exception("Der Druckvorgang läuft bereits");
    printing_ = true;
    // The orientation is fixed here, so setPortrait() must come before beginDoc() to count for
    // this job.
    jobs_.push_back({portrait_, false, {}});
}

void RecordingPrinter::endDoc() {
    if (!printing_) throw Exception("Es läuft kein Druckvorgang");
    printing_ = false;
    jobs_.back().ended = true;
}

void RecordingPrinter::textOut(int x, int y, const std::string& utf8) {
    if (!printing_) throw Exception("Es läuft kein Druckvorgang");
    jobs_.back().ops.push_back({Op::Text, x, y, utf8, font, {}, 0});
}

void RecordingPrinter::drawChart(const ui::ChartModel& chart, const io::PrinterRect& rect) {
    if (!printing_) throw Exception("Es läuft kein Druckvorgang");
    Op op{Op::Chart, rect.left, rect.top, {}, font, rect, 0};
    // A chart without series keeps an empty title and 0 points; series of 3 and 4 points give 7.
    if (!chart.series.empty()) op.text = chart.series.front().title;
    for (const auto& s : chart.series) op.points += s.points.size();
    jobs_.back().ops.push_back(op);
}

}  // namespace qv::testing
