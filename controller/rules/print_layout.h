#pragma once
// Where the one-page brew record puts its title, its five charts and its footer, in printer
// device pixels.
#include <array>

namespace qv::controller::rules {

struct PrintDevice {
    int pageWidth = 0;  // physical width of the page
    int dpiX = 0;
    int dpiY = 0;
    int offsetX = 0;  // physical offsets of the printable area
    int offsetY = 0;
};

struct PagePoint {
    int x = 0;
    int y = 0;
    bool operator==(const PagePoint&) const = default;
};

struct PageRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const PageRect&) const = default;
};

struct ScreenSize {
    int width = 0;
    int height = 0;
};

// The page: half an inch of the horizontal resolution left, right and on top (the top too
// follows the horizontal resolution), shifted by the physical offsets.
PageRect pageRect(const PrintDevice& device);

// Where the title stands: a quarter inch in from the page's left edge, on its top.
PagePoint titlePosition(const PrintDevice& device);

struct PrintLayout {
    PageRect page;
    PagePoint title;
    std::array<PageRect, 5> charts{};
    PagePoint footer;
};

// Title at a quarter inch in from the page's left edge on its top; the charts at full width
// less 60 pixels, each keeping its screen aspect (rounded half to even), a tenth of an inch
// (horizontal resolution) apart; the footer a fifth of an inch (vertical resolution) below
// the last chart. `titleHeight` is the height of "Üy" in the title font.
PrintLayout layoutPrint(const PrintDevice& device, int titleHeight,
                        const std::array<ScreenSize, 5>& chartSizes);

}  // namespace qv::controller::rules
