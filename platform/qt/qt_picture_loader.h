#pragma once
#include "platform/io/picture.h"

namespace qv::qt {

// Decodes JPEG and BMP (and whatever else Qt reads) into a picture; fails on a missing
// or undecodable file.
class QtPictureLoader : public io::PictureLoader {
public:
    std::shared_ptr<const io::Picture> load(const std::string& path) override;
};

}  // namespace qv::qt
