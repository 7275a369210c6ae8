// Copying a page into a window buffer with its own row pitch, enlarged n
// times: compared with enlarge_picture, the program's reference enlargement.
#include <gtest/gtest.h>

#include <algorithm>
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

// Bringing a window buffer that shows an earlier page up to date: the
// buffer ends as a full copy leaves it, and the rectangles reported cover
// every changed pixel, one per band of rows, inside that band.
TEST(PageBlit, ChangesOnlyBringTheTargetUpToDateAndCoverEveryChange) {
    struct Change {
        int x, y;
    };
    struct Case {
        const char* name;
        int w, h, pad;
        std::vector<Change> changes;
    };
    const int W = 150, H = 70;  // not a whole number of compare blocks or bands
    const Case cases[] = {
        {"no change", W, H, 0, {}},
        {"one pixel, top left", W, H, 0, {{0, 0}}},
        {"one pixel, bottom right", W, H, 3, {{W - 1, H - 1}}},
        {"both ends of a row", W, H, 0, {{0, 5}, {W - 1, 5}}},
        {"around block edges", W, H, 2, {{63, 31}, {64, 32}, {127, 33}, {128, 33}}},
        {"every band", W, H, 0, {{10, 0}, {20, 40}, {140, 69}, {75, 33}}},
        {"narrow page", 5, 3, 1, {{4, 1}, {0, 2}}},
        {"one column", 1, 40, 0, {{0, 39}}},
    };
    for (const Case& c : cases) {
        const Picture before = numbered_page(c.w, c.h);
        Picture after = before;
        for (const Change& ch : c.changes) after.px[std::size_t(ch.y * c.w + ch.x)] ^= 0x00FFFFFFu;
        const int stride = c.w + c.pad;
        std::vector<Rgb> target(std::size_t(stride) * std::size_t(c.h), UNTOUCHED);
        const PixelTarget t{target.data(), std::size_t(stride) * sizeof(Rgb), c.w, c.h};
        blit_page_scaled(before.px.data(), c.w, c.h, 1, t);
        std::vector<PixelRect> changed;
        blit_page_changes(after.px.data(), c.w, c.h, t, changed);
        for (int y = 0; y < c.h; ++y) {
            for (int x = 0; x < c.w; ++x)
                ASSERT_EQ(target[std::size_t(y * stride + x)], after.px[std::size_t(y * c.w + x)])
                    << c.name << " at " << x << "," << y;
            for (int x = c.w; x < stride; ++x) ASSERT_EQ(target[std::size_t(y * stride + x)], UNTOUCHED) << c.name;
        }
        EXPECT_EQ(changed.empty(), c.changes.empty()) << c.name;
        for (const PixelRect& r : changed) {
            EXPECT_LE(r.x0, r.x1) << c.name;
            EXPECT_LE(r.y0, r.y1) << c.name;
            EXPECT_EQ(r.y0 / CHANGE_BAND_ROWS, r.y1 / CHANGE_BAND_ROWS) << c.name << ": one band per rectangle";
            // No larger than the changes of its band.
            PixelRect tight;
            tight.x0 = c.w, tight.y0 = c.h;
            for (const Change& ch : c.changes)
                if (ch.y / CHANGE_BAND_ROWS == r.y0 / CHANGE_BAND_ROWS) {
                    tight.x0 = std::min<long long>(tight.x0, ch.x), tight.x1 = std::max<long long>(tight.x1, ch.x);
                    tight.y0 = std::min<long long>(tight.y0, ch.y), tight.y1 = std::max<long long>(tight.y1, ch.y);
                }
            EXPECT_TRUE(r.x0 == tight.x0 && r.x1 == tight.x1 && r.y0 == tight.y0 && r.y1 == tight.y1) << c.name;
        }
        for (const Change& ch : c.changes) {
            int covering = 0;
            for (const PixelRect& r : changed)
                covering += ch.x >= r.x0 && ch.x <= r.x1 && ch.y >= r.y0 && ch.y <= r.y1;
            EXPECT_EQ(covering, 1) << c.name << ": pixel " << ch.x << "," << ch.y;
        }
        // Again with nothing new: nothing to send.
        blit_page_changes(after.px.data(), c.w, c.h, t, changed);
        EXPECT_TRUE(changed.empty()) << c.name;
    }
}
