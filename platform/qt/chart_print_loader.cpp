/*
 * Brings the chart and print module into the process and returns the object its entry function
 * gives, taking a copy that is already loaded before the file in the folder.
 */
#include <dlfcn.h>

#include <QCoreApplication>

#include "platform/errors.h"
#include "platform/qt/chart_print.h"

namespace qv::qt {
namespace {

std::string loaderError() {
    // dlerror() forgets the reason once it has returned it, so it is asked only once per failure.
    const char* const reason = ::dlerror();
    return reason ? reason : "unbekannter Fehler";
}

}  // namespace

ChartPrintModule& loadChartPrintModule() {
    return loadChartPrintModule(kChartPrintModuleFile,
                                QCoreApplication::applicationDirPath().toStdString());
}

ChartPrintModule& loadChartPrintModule(const std::string& file, const std::string& folder) {
    // The handle is never closed: surfaces and printers of the module live until the end.
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
    const std::string path = folder + "/" + file;
    // RTLD_NOW resolves the module's functions on loading, so a missing one is reported here and
    // not in the middle of a print job.
    if (!handle) handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        throw Exception("Das Modul für Diagramme und Druck (" + path +
                        ") konnte nicht geladen werden: " + loaderError());
    using Entry = ChartPrintModule* (*)();
    const auto entry = reinterpret_cast<Entry>(::dlsym(handle, kChartPrintModuleEntry));
    if (!entry)
        throw Exception("Das Modul für Diagramme und Druck (" + path +
                        ") ist unvollständig: " + loaderError());
    return *entry();
}

}  // namespace qv::qt
