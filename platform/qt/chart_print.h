#pragma once
// Qt Charts and Qt PrintSupport live in a module of their own (platform/qt/chart_print/),
// loaded when a chart is first shown or the printer first used: an idle program does not
// carry them, nor the print system's libraries they pull in. This is what the module gives;
// nothing here includes Qt Charts or Qt PrintSupport.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/io/printer.h"
#include "platform/ui/chart_model.h"
#include "platform/ui/dialogs.h"

class QWidget;

namespace qv::qt {

// A child widget that draws a chart model; it lays the chart out again on every resize.
class ChartSurface {
public:
    virtual QWidget& widget() = 0;
    virtual void setModel(ui::ChartModel model) = 0;

protected:
    ~ChartSurface() = default;  // owned by its parent widget
};

// Qt's printer: the system's printer, or a PDF file.
class PrinterDevice : public io::Printer {
public:
    // Qt's print dialog on this printer; true when the brewer chose to print.
    virtual bool runPrintDialog(const ui::PrintDialogRequest& request) = 0;
};

class ChartPrintModule {
public:
    // A surface as a child of `parent`, which owns it.
    virtual ChartSurface& makeChartSurface(QWidget& parent) = 0;
    // The system's default printer, or, given a path, every job into that PDF file (A4,
    // without margins).
    virtual std::unique_ptr<PrinterDevice> makePrinter(
        const std::optional<std::string>& pdfPath) = 0;

protected:
    ~ChartPrintModule() = default;  // the module's own, for the life of the process
};

// The module's file, in the install folder next to the programs.
inline constexpr const char* kChartPrintModuleFile = "libqv_chart_print.so";
// Its one exported function, `ChartPrintModule* qvChartPrintModule()`.
inline constexpr const char* kChartPrintModuleEntry = "qvChartPrintModule";

// The module already in the process (a test may link it), else the module file in the
// program's folder. Throws Exception naming the file and the loader's reason.
ChartPrintModule& loadChartPrintModule();
// The same for a module file `file` in `folder`.
ChartPrintModule& loadChartPrintModule(const std::string& file, const std::string& folder);

// Where a chart or a printer takes the module from (default: loadChartPrintModule()).
using ChartPrintModuleSource = std::function<ChartPrintModule&()>;

}  // namespace qv::qt
