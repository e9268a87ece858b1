/*
 * Checks the print geometry against numbers worked out by hand. A call gets the page's width,
 * resolutions and offsets, a height to leave free above the charts, and five chart sizes; it
 * returns the page frame, title, charts and footer. The charts are stacked, so a wrong height in
 * one moves everything below it.
 */
#include "controller/rules/print_layout.h"

#include <gtest/gtest.h>

using namespace qv::controller::rules;

namespace {
const std::array<ScreenSize, 5> kCharts = {
    {{769, 393}, {769, 25}, {769, 25}, {769, 25}, {769, 25}}};
}

TEST(PrintLayout, WorkedExampleAt96Dpi) {
    for (const int h : {0, 29}) {
        const PrintLayout l = layoutPrint({816, 96, 96, 0, 0}, h, kCharts);
        EXPECT_EQ(l.page.left, 48);
        EXPECT_EQ(l.page.right, 768);
        EXPECT_EQ(l.page.top, 48);
        EXPECT_EQ(l.title, (PagePoint{72, 48}));
        EXPECT_EQ(l.charts[0], (PageRect{48, 72 + h, 708, 409 + h}));
        // The charts are 660 wide, so a strip is 660 * 25 / 769 = 21.46 -> 21 high. The gap is a
        // tenth of an inch, 9.6 cut to 9; the last chart ends at 409 + 4 * 30 = 529.
        for (int i = 1; i < 5; ++i) {
            EXPECT_EQ(l.charts[i].bottom - l.charts[i].top, 21);
            EXPECT_EQ(l.charts[i].top, l.charts[i - 1].bottom + 9);
        }
        EXPECT_EQ(l.charts[4].bottom, 529 + h);
        EXPECT_EQ(l.footer, (PagePoint{72, 548 + h}));
    }
}

TEST(PrintLayout, OffsetsAndUnequalResolutions) {
    // 600 x 400 dpi: the top margin and the gaps follow the horizontal resolution, the
    // footer's distance the vertical one.
    const PrintLayout l = layoutPrint({4960, 600, 400, 100, 50}, 120, kCharts);
    EXPECT_EQ(l.page, (PageRect{400, 350, 4760, 50}));
    EXPECT_EQ(l.title, (PagePoint{550, 350}));
    EXPECT_EQ(l.charts[0].top, 350 + 120 + 150);
    // The charts stop 60 units short of the page's right edge, as they do at 96 dpi (768 - 708).
    EXPECT_EQ(l.charts[0].right, 4700);
    // 4300 * 393 / 769 = 2197.53 -> 2198; 4300 * 25 / 769 = 139.79 -> 140
    EXPECT_EQ(l.charts[0].bottom - l.charts[0].top, 2198);
    EXPECT_EQ(l.charts[1].top, l.charts[0].bottom + 60);
    EXPECT_EQ(l.charts[1].bottom - l.charts[1].top, 140);
    EXPECT_EQ(l.footer.y, l.charts[4].bottom + 80);
}

TEST(PrintLayout, AspectRoundsHalfToEven) {
    // width 100: 100 * 5 / 8 = 62.5 -> 62; 100 * 7 / 8 = 87.5 -> 88
    const PrintLayout l =
        layoutPrint({320, 160, 160, 0, 0}, 0, {{{8, 5}, {8, 7}, {8, 5}, {8, 7}, {8, 1}}});
    EXPECT_EQ(l.charts[0].right - l.charts[0].left, 100);
    EXPECT_EQ(l.charts[0].bottom - l.charts[0].top, 62);
    EXPECT_EQ(l.charts[1].bottom - l.charts[1].top, 88);
}
