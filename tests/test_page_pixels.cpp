// Page storage: a page is black everywhere when made, whether its storage
// is fresh from the kernel (large pages, never written before) or reused
// after drawing, and whatever sizes come before it; pages copy and read
// back like any vector.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "display/headless.h"
#include "display/display.h"
#include "display/page_pixels.h"

namespace {

bool all_black(const PagePixels& v) {
    return std::all_of(v.begin(), v.end(), [](Rgb p) { return p == 0; });
}

}  // namespace

TEST(PagePixels, BlackWhenMadeFreshOrReusedAtAnySize) {
    // Small (heap), two huge pages exactly and one pixel short, a full HD
    // page, and growing again after shrinking.
    const std::size_t sizes[] = {0,
                                 7,
                                 (std::size_t(4) << 20) / sizeof(Rgb),
                                 (std::size_t(4) << 20) / sizeof(Rgb) - 1,
                                 std::size_t(1920) * 1080,
                                 std::size_t(640) * 480,
                                 std::size_t(2561) * 1441};
    PagePixels v;
    for (const std::size_t n : sizes) {
        SCOPED_TRACE(n);
        assign_page_pixels(v, n);
        ASSERT_EQ(v.size(), n);
        EXPECT_TRUE(all_black(v));
        std::fill(v.begin(), v.end(), rgb(200, 100, 50));  // drawn on before the next size
    }
}

TEST(PagePixels, CopiesAndGrowsLikeAVector) {
    PagePixels a, b;
    const std::size_t n = std::size_t(1920) * 1080;
    assign_page_pixels(a, n);
    a[0] = rgb(1, 2, 3);
    a[n - 1] = rgb(4, 5, 6);
    b = a;
    EXPECT_EQ(b, a);
    PagePixels c(a.begin(), a.end());
    EXPECT_EQ(c.back(), rgb(4, 5, 6));
    c.push_back(rgb(7, 8, 9));  // regrowth keeps the pixels
    EXPECT_EQ(c.front(), rgb(1, 2, 3));
    EXPECT_EQ(c[n - 1], rgb(4, 5, 6));
    EXPECT_EQ(c[n], rgb(7, 8, 9));
}

TEST(PagePixels, DisplayMadeAgainAfterDrawingStartsBlack) {
    Display d;
    headless_attach(d, 1920, 1080);
    for (auto& page : d.page) std::fill(page.begin(), page.end(), rgb(255, 255, 255));
    display_init(d, 1280, 720);  // smaller: storage reused
    for (const auto& page : d.page) {
        ASSERT_EQ(page.size(), std::size_t(1280) * 720);
        EXPECT_TRUE(all_black(page));
    }
    for (auto& page : d.page) std::fill(page.begin(), page.end(), rgb(255, 255, 255));
    display_init(d, 2560, 1440);  // larger: fresh storage
    for (const auto& page : d.page) {
        ASSERT_EQ(page.size(), std::size_t(2560) * 1440);
        EXPECT_TRUE(all_black(page));
    }
}
