#pragma once
// The module's printer: Qt's printer with a painter for the job under way.
#include <memory>
#include <optional>
#include <string>

#include "platform/qt/chart_print.h"

namespace qv::qt {

std::unique_ptr<PrinterDevice> makePrinterDevice(const std::optional<std::string>& pdfPath);

}  // namespace qv::qt
