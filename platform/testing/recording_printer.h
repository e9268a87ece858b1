#pragma once
// A printer that records what a print job draws, for tests: its device figures are set by
// the test and every text height is the one the test gives.
#include <string>
#include <vector>

#include "platform/io/printer.h"

namespace qv::testing {

class RecordingPrinter : public io::Printer, private io::PrinterCanvas {
public:
    struct Op {
        enum Kind { Text, Chart } kind = Text;
        int x = 0;
        int y = 0;
        std::string text;  // the text, or the first series' title of a chart
        io::PrinterFont font;
        io::PrinterRect rect;
        std::size_t points = 0;  // all series' points of a chart
    };
    struct Job {
        bool portrait = false;
        bool ended = false;
        std::vector<Op> ops;
    };

    io::PrinterCaps deviceCaps{816, 1056, 96, 96, 0, 0};
    int heightOfText = 29;
    bool failBegin = false;

    void setPortrait() override { portrait_ = true; }
    void beginDoc() override;
    void endDoc() override;
    bool printing() const override { return printing_; }
    io::PrinterCaps caps() const override { return deviceCaps; }
    io::PrinterCanvas& canvas() override { return *this; }

    const std::vector<Job>& jobs() const { return jobs_; }

private:
    void textOut(int x, int y, const std::string& utf8) override;
    int textHeight(const std::string&) override { return heightOfText; }
    void drawChart(const ui::ChartModel& chart, const io::PrinterRect& rect) override;

    bool portrait_ = false;
    bool printing_ = false;
    std::vector<Job> jobs_;
};

}  // namespace qv::testing
