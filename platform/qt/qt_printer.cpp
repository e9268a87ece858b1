#include "platform/qt/qt_printer.h"

namespace qv::qt {

QtPrinter::QtPrinter() = default;

QtPrinter::QtPrinter(const std::string& pdfPath) : pdfPath_(pdfPath) {}

QtPrinter::~QtPrinter() = default;

PrinterDevice& QtPrinter::device() const {
    if (!device_) device_ = loadChartPrintModule().makePrinter(pdfPath_);
    return *device_;
}

}  // namespace qv::qt
