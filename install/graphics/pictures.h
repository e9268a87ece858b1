#pragma once
// All pictures of the install folder's Graphics folder, written in one run.
#include <QString>
#include <QStringList>

namespace qv::graphics {

// Writes every picture below the install folder and returns what went wrong, one text each.
QStringList writeAll(const QString& installDir);

}  // namespace qv::graphics
