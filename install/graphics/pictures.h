#pragma once
// All pictures of the install folder's Graphics directory, written in one run.
#include <QString>
#include <QStringList>

namespace qv::graphics {

// Writes every picture below the directory and returns the files that could not be written.
QStringList writeAll(const QString& graphicsDir);

}  // namespace qv::graphics
