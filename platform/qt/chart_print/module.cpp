// The module's one exported entry (all else is built with hidden visibility).
#include "platform/qt/chart_print.h"
#include "platform/qt/chart_print/chart_view.h"
#include "platform/qt/chart_print/printer_device.h"

namespace qv::qt {
namespace {

class Module final : public ChartPrintModule {
public:
    ChartSurface& makeChartSurface(QWidget& parent) override { return makeChartView(parent); }
    std::unique_ptr<PrinterDevice> makePrinter(const std::optional<std::string>& pdfPath) override {
        return makePrinterDevice(pdfPath);
    }
};

}  // namespace
}  // namespace qv::qt

extern "C" __attribute__((visibility("default"))) qv::qt::ChartPrintModule* qvChartPrintModule() {
    static qv::qt::Module module;  // stateless: it only makes the module's objects
    return &module;
}
