/*
 * Places the parts of the printed page from top to bottom, starting from the page rectangle. A
 * running y carries each chart's lower edge on to the next, so a taller title or chart pushes
 * everything below it down, the footer included.
 */
#include "controller/rules/print_layout.h"

#include "platform/text/rules.h"

namespace qv::controller::rules {

PageRect pageRect(const PrintDevice& d) {
    const int half = d.dpiX / 2;
    // The device gives no page height, so bottom ends up as the vertical offset alone; the layout
    // takes nothing from it.
    PageRect r{half, half, d.pageWidth - half, 0};
    r.left += d.offsetX;
    r.right += d.offsetX;
    r.top += d.offsetY;
    r.bottom += d.offsetY;
    return r;
}

PagePoint titlePosition(const PrintDevice& device) {
    const PageRect page = pageRect(device);
    return {page.left + device.dpiX / 4, page.top};
}

PrintLayout layoutPrint(const PrintDevice& device, int titleHeight,
                        const std::array<ScreenSize, 5>& chartSizes) {
    PrintLayout layout;
    layout.page = pageRect(device);
    const int quarter = device.dpiX / 4;
    layout.title = titlePosition(device);
    int y = layout.page.top + titleHeight + quarter;
    const int left = layout.page.left;
    const int right = layout.page.right - 60;
    for (std::size_t i = 0; i < chartSizes.size(); ++i) {
        // Converted before multiplying, so the division keeps its fraction; the screen width must
        // not be 0. A width of 4300 for an 860 by 200 chart gives a height of 1000.
        const long double h =
            static_cast<long double>(right - left) * chartSizes[i].height / chartSizes[i].width;
        PageRect& r = layout.charts[i];
        r = {left, y, right, y + static_cast<int>(text::roundHalfEven(h))};
        y = r.bottom + device.dpiX / 10;
    }
    layout.footer = {layout.page.left + quarter, layout.charts.back().bottom + device.dpiY / 5};
    return layout;
}

}  // namespace qv::controller::rules
