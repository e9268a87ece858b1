/*
 * Construction only stores the path and module source; device() makes the printer once and hands
 * it out.
 */
#include "platform/qt/qt_printer.h"

#include <utility>

namespace qv::qt {

QtPrinter::QtPrinter() : QtPrinter(std::nullopt, {}) {}

QtPrinter::QtPrinter(const std::string& pdfPath) : QtPrinter(pdfPath, {}) {}

QtPrinter::QtPrinter(std::optional<std::string> pdfPath, ChartPrintModuleSource module)
    : pdfPath_(std::move(pdfPath)), module_(std::move(module)) {
    if (!module_) module_ = []() -> ChartPrintModule& { return loadChartPrintModule(); };
}

QtPrinter::~QtPrinter() = default;

PrinterDevice& QtPrinter::device() const {
    // When this throws, device_ stays empty, so the next call tries again.
    if (!device_) device_ = module_().makePrinter(pdfPath_);
    return *device_;
}

}  // namespace qv::qt
