#pragma once
#include <cstdint>
#include <list>
#include <string>

#include "platform/io/picture.h"

namespace qv::qt {

// Decodes JPEG and BMP (and whatever else Qt reads) into a picture; fails on a missing
// or undecodable file. The file is looked at on every load, but a file unchanged since its
// last decoding (same size and modification time) is not decoded again: the thermometer is
// reloaded every second and mostly shows the same picture.
class QtPictureLoader : public io::PictureLoader {
public:
    std::shared_ptr<const io::Picture> load(const std::string& path) override;

private:
    struct Cached {
        std::string path;
        std::int64_t size;
        std::int64_t mtimeNs;
        std::shared_ptr<const io::Picture> picture;
    };
    static constexpr std::size_t kCacheSize = 8;
    std::list<Cached> cache_;  // most recent first
};

}  // namespace qv::qt
