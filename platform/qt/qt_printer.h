#pragma once
// Qt's printer behind the layer's printer: the system's printer, or a PDF file.
#include <QPainter>
#include <QPrinter>
#include <memory>
#include <string>

#include "platform/io/printer.h"

namespace qv::qt {

class QtPrinter : public io::Printer, private io::PrinterCanvas {
public:
    // The system's default printer; the print dialog may choose another.
    QtPrinter();
    // Every job goes to this PDF file, A4, without margins.
    explicit QtPrinter(const std::string& pdfPath);
    ~QtPrinter() override;

    QPrinter& qprinter() { return printer_; }

    void setPortrait() override;
    void beginDoc() override;
    void endDoc() override;
    bool printing() const override { return painter_.isActive(); }
    io::PrinterCaps caps() const override;
    io::PrinterCanvas& canvas() override { return *this; }

private:
    void textOut(int x, int y, const std::string& utf8) override;
    int textHeight(const std::string& utf8) override;
    void drawChart(const ui::ChartModel& chart, const io::PrinterRect& rect) override;
    QFont qfont() const;

    mutable QPrinter printer_;
    QPainter painter_;
};

}  // namespace qv::qt
