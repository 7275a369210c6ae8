// Pixel buffers of several megabytes: sized and filled as asked whatever
// storage the huge-page request gave, and a buffer used again keeps its
// storage and takes the new fill everywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "display/large_pixels.h"

TEST(LargePixels, SizedAndFilledForSmallAndLargeBuffers) {
    const struct {
        std::size_t n;
        Rgb fill;
    } cases[] = {
        {0, rgb(1, 2, 3)},
        {7, rgb(255, 0, 255)},
        {(std::size_t(4) << 20) / sizeof(Rgb), 0},            // exactly two huge pages
        {(std::size_t(4) << 20) / sizeof(Rgb) - 1, rgb(9, 9, 9)},
        {std::size_t(1920) * 1080, 0},                        // a page
        {std::size_t(4000) * 620, rgb(255, 0, 255)},          // the panorama
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        std::vector<Rgb> v;
        assign_large_pixels(v, c.n, c.fill);
        ASSERT_EQ(v.size(), c.n);
        EXPECT_GE(v.capacity(), c.n);
        EXPECT_TRUE(std::all_of(v.begin(), v.end(), [&c](Rgb p) { return p == c.fill; }));
    }
}

TEST(LargePixels, ReusedBufferTakesTheNewSizeAndFill) {
    std::vector<Rgb> v;
    const std::size_t big = std::size_t(1920) * 1080;
    assign_large_pixels(v, big, rgb(10, 20, 30));
    const Rgb* storage = v.data();
    v[big - 1] = rgb(1, 1, 1);
    assign_large_pixels(v, big / 2, 0);  // smaller: same storage
    EXPECT_EQ(v.data(), storage);
    ASSERT_EQ(v.size(), big / 2);
    EXPECT_TRUE(std::all_of(v.begin(), v.end(), [](Rgb p) { return p == 0; }));
    assign_large_pixels(v, big, rgb(4, 5, 6));  // back to the full size
    ASSERT_EQ(v.size(), big);
    EXPECT_TRUE(std::all_of(v.begin(), v.end(), [](Rgb p) { return p == rgb(4, 5, 6); }));
    assign_large_pixels(v, big * 2, rgb(7, 8, 9));  // larger than the storage
    ASSERT_EQ(v.size(), big * 2);
    EXPECT_EQ(v.front(), rgb(7, 8, 9));
    EXPECT_EQ(v.back(), rgb(7, 8, 9));
}
