#pragma once
// Qt's printer behind the layer's printer: the system's printer, or a PDF file. The printer
// itself lives in the chart module (chart_print.h), loaded on the first use, so a program that
// never prints does not load Qt's print support.
#include <memory>
#include <optional>
#include <string>

#include "platform/io/printer.h"
#include "platform/qt/chart_print.h"

namespace qv::qt {

class QtPrinter final : public io::Printer {
public:
    // The system's default printer; the print dialog may choose another.
    QtPrinter();
    // Every job goes to this PDF file, A4, without margins.
    explicit QtPrinter(const std::string& pdfPath);
    // Either of the above, with the module taken from `module`.
    QtPrinter(std::optional<std::string> pdfPath, ChartPrintModuleSource module);
    ~QtPrinter() override;

    // Each throws Exception when the module cannot be loaded.
    void setPortrait() override { device().setPortrait(); }
    void beginDoc() override { device().beginDoc(); }
    void endDoc() override { device().endDoc(); }
    bool printing() const override { return device_ && device_->printing(); }
    io::PrinterCaps caps() const override { return device().caps(); }
    io::PrinterCanvas& canvas() override { return device().canvas(); }
    // Qt's print dialog on this printer; true when the brewer chose to print.
    bool runPrintDialog(const ui::PrintDialogRequest& request) {
        return device().runPrintDialog(request);
    }

private:
    PrinterDevice& device() const;

    std::optional<std::string> pdfPath_;
    ChartPrintModuleSource module_;
    mutable std::unique_ptr<PrinterDevice> device_;  // made on the first use
};

}  // namespace qv::qt
