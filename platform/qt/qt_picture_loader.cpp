#include "platform/qt/qt_picture_loader.h"

#include <QImage>
#include <QImageReader>
#include <QString>

#include "platform/errors.h"
#include "platform/io/files.h"

namespace qv::qt {

std::shared_ptr<const io::Picture> QtPictureLoader::load(const std::string& path) {
    const std::string native = io::nativePath(path);
    if (!io::fileExists(native)) throw EInvalidGraphic("Bilddatei nicht gefunden: " + path);
    QImageReader reader(QString::fromStdString(native));
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull())
        throw EInvalidGraphic("Bilddatei kann nicht gelesen werden: " + path + " (" +
                              reader.errorString().toStdString() + ")");
    image = image.convertToFormat(QImage::Format_ARGB32);
    auto picture = std::make_shared<io::Picture>();
    picture->width = image.width();
    picture->height = image.height();
    picture->source = path;
    picture->argb.resize(static_cast<std::size_t>(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        std::copy(row, row + image.width(),
                  picture->argb.begin() + static_cast<std::ptrdiff_t>(y) * image.width());
    }
    return picture;
}

}  // namespace qv::qt
