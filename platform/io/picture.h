#pragma once
// A decoded picture and the service that loads one from a file. Loading a missing or
// broken file fails with EInvalidGraphic, so a caller can never show a stale picture as new.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv::io {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;  // row by row, 0xAARRGGBB
    std::string source;               // the file it came from
    bool empty() const { return width == 0 || height == 0; }
};

class PictureLoader {
public:
    virtual ~PictureLoader() = default;
    virtual std::shared_ptr<const Picture> load(const std::string& path) = 0;
};

}  // namespace qv::io
