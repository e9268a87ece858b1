#pragma once
// The printer as the programs use it: the device figures of its page, a print job, and a
// canvas with a font, text output, text height and a chart drawn into a rectangle. All
// measures are device pixels, text places the top-left corner of the text.
#include <string>

#include "platform/ui/chart_model.h"

namespace qv::io {

struct PrinterFont {
    std::string name = "Arial";
    int size = 10;  // points
    bool bold = false;
    bool underline = false;
    bool operator==(const PrinterFont&) const = default;
};

struct PrinterRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const PrinterRect&) const = default;
};

// The device capabilities that a page layout reads.
struct PrinterCaps {
    int physicalWidth = 0;  // the whole sheet
    int physicalHeight = 0;
    int dpiX = 0;  // pixels per inch
    int dpiY = 0;
    int offsetX = 0;  // from the sheet's edge to the printable area
    int offsetY = 0;
};

class PrinterCanvas {
public:
    virtual ~PrinterCanvas() = default;
    PrinterFont font;  // used by the next text output and text height
    virtual void textOut(int x, int y, const std::string& utf8) = 0;
    virtual int textHeight(const std::string& utf8) = 0;
    // The chart as the view shows it, scaled into the rectangle.
    virtual void drawChart(const ui::ChartModel& chart, const PrinterRect& rect) = 0;
};

class Printer {
public:
    virtual ~Printer() = default;
    virtual void setPortrait() = 0;
    // Throws when no job can be started; the canvas draws on the job's page.
    virtual void beginDoc() = 0;
    // Sends the page; throws when it could not be sent.
    virtual void endDoc() = 0;
    virtual bool printing() const = 0;
    virtual PrinterCaps caps() const = 0;
    virtual PrinterCanvas& canvas() = 0;
};

}  // namespace qv::io
