// Copying a page into a window buffer with its own row pitch, enlarged n
// times: compared with enlarge_picture, the program's reference enlargement.
#include <gtest/gtest.h>

#include <vector>

#include "app/frame_stats.h"
#include "display/page_blit.h"

namespace {

Picture numbered_page(int w, int h) {
    Picture p = make_picture(w, h);
    for (int i = 0; i < w * h; ++i) p.px[std::size_t(i)] = rgb(i & 255, (i >> 8) & 255, (7 * i) & 255);
    return p;
}

constexpr Rgb UNTOUCHED = 0xDEADBEEF;

}  // namespace

TEST(PageBlit, MatchesEnlargementForEachScaleAndPitch) {
    struct Case {
        int w, h, n, pad;  // page size, scale, extra pixels per target row
    };
    const Case cases[] = {{7, 5, 1, 0}, {7, 5, 1, 3}, {7, 5, 2, 0}, {7, 5, 2, 5}, {5, 3, 3, 1}, {1, 1, 4, 0}};
    for (const Case& c : cases) {
        const Picture page = numbered_page(c.w, c.h);
        const Picture big = enlarge_picture(page, c.n);
        const int tw = c.w * c.n, th = c.h * c.n, stride = tw + c.pad;
        std::vector<Rgb> target(std::size_t(stride) * std::size_t(th), UNTOUCHED);
        blit_page_scaled(page.px.data(), c.w, c.h, c.n,
                         {target.data(), std::size_t(stride) * sizeof(Rgb), tw, th});
        for (int y = 0; y < th; ++y) {
            for (int x = 0; x < tw; ++x)
                ASSERT_EQ(target[std::size_t(y * stride + x)], big.px[std::size_t(y * tw + x)])
                    << c.w << "x" << c.h << " n=" << c.n << " at " << x << "," << y;
            // The padding at the end of each target row is not written.
            for (int x = tw; x < stride; ++x) ASSERT_EQ(target[std::size_t(y * stride + x)], UNTOUCHED);
        }
    }
}

TEST(PageBlit, ClipsToASmallerTargetAndLeavesTheRestOfALargerOne) {
    const Picture page = numbered_page(6, 4);
    const Picture big = enlarge_picture(page, 2);  // 12 x 8
    // Smaller: 5 x 3 of the enlarged page.
    std::vector<Rgb> small(5 * 3, UNTOUCHED);
    blit_page_scaled(page.px.data(), 6, 4, 2, {small.data(), 5 * sizeof(Rgb), 5, 3});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(small[std::size_t(y * 5 + x)], big.px[std::size_t(y * 12 + x)]);
    // Larger: 14 x 10; outside the 12 x 8 enlarged page nothing changes.
    std::vector<Rgb> large(14 * 10, UNTOUCHED);
    blit_page_scaled(page.px.data(), 6, 4, 2, {large.data(), 14 * sizeof(Rgb), 14, 10});
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 14; ++x) {
            const Rgb want = (x < 12 && y < 8) ? big.px[std::size_t(y * 12 + x)] : UNTOUCHED;
            EXPECT_EQ(large[std::size_t(y * 14 + x)], want) << x << "," << y;
        }
}

TEST(FrameStats, WantedOnlyForOne) {
    EXPECT_TRUE(frame_stats_wanted("1"));
    for (const char* v : {static_cast<const char*>(nullptr), "", "0", "yes", "11"})
        EXPECT_FALSE(frame_stats_wanted(v)) << (v ? v : "(unset)");
}

TEST(FrameStats, RateAndTimePerFrame) {
    EXPECT_EQ(frame_stats_text(500, 10.0, 0.5, "window surface"),
              "vespera: animation: 500 frames in 10.00 s: 50.0 per second; showing a frame 1.00 ms "
              "(window surface)\n");
    // No animation ran: no division by zero.
    EXPECT_EQ(frame_stats_text(0, 0.0, 0.0, "renderer"),
              "vespera: animation: 0 frames in 0.00 s: 0.0 per second; showing a frame 0.00 ms (renderer)\n");
}
