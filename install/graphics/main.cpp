// Draws the pictures of the install folder at build time: qv_graphics_gen <install folder>
#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>

#include "pictures.h"

int main(int argc, char* argv[]) {
    // Painting text needs a GUI application, but the build machine may have no display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 2) {
        err << "usage: qv_graphics_gen <install folder>\n";
        return 2;
    }
    const QStringList failed = qv::graphics::writeAll(args.at(1));
    for (const QString& problem : failed) {
        err << "qv_graphics_gen: " << problem << '\n';
    }
    return failed.isEmpty() ? 0 : 1;
}
