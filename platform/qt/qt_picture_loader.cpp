/*
 * Turns picture files into 32-bit pixels, keeping recent results in a list ordered by use. A load
 * stats the file, then looks up its native path and decodes only if no entry matches; a failure
 * throws EInvalidGraphic and adds no entry.
 */
#include "platform/qt/qt_picture_loader.h"

#include <sys/stat.h>

#include <QImage>
#include <QImageReader>
#include <QString>

#include "platform/errors.h"
#include "platform/io/files.h"
#include "platform/text/bounds.h"

namespace qv::qt {

std::shared_ptr<const io::Picture> QtPictureLoader::load(const std::string& path) {
    const std::string native = io::nativePath(path);
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        throw EInvalidGraphic("Bilddatei nicht gefunden: " + text::shownText(path));
    // Read before decoding, so an entry for a file rewritten meanwhile won't match next time; 2 s
    // and 5 ns give 2000000005.
    const std::int64_t mtimeNs = std::int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
    for (auto it = cache_.begin(); it != cache_.end(); ++it) {
        if (it->path != native) continue;
        if (it->size == st.st_size && it->mtimeNs == mtimeNs) {
            cache_.splice(cache_.begin(), cache_, it);
            return cache_.front().picture;
        }
        // Erasing invalidates the iterator, so the loop must end here.
        cache_.erase(it);
        break;
    }
    QImageReader reader(QString::fromStdString(native));
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull())
        throw EInvalidGraphic("Bilddatei kann nicht gelesen werden: " + text::shownText(path) +
                              " (" + reader.errorString().toStdString() + ")");
    // The row copy needs one 32-bit value per pixel, whatever the file's format.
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
    cache_.push_front({native, st.st_size, mtimeNs, picture});
    // Drops the entry longest unused; callers holding its picture keep it alive.
    if (cache_.size() > kCacheSize) cache_.pop_back();
    return picture;
}

}  // namespace qv::qt
