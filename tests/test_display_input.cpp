// Input polling, line entry, pauses, the date and presenting, headless.
#include <gtest/gtest.h>

#include <cstdlib>

#include "display/backend.h"
#include "display/display.h"
#include "display/font_8x14.h"
#include "display/headless.h"

namespace {

class DisplayInput : public ::testing::Test {
protected:
    Display d;
    void SetUp() override { headless_attach(d, 160, 70); }  // 20 x 5 cells
    // The character shown in cell (row, col), judged by its ink pattern.
    bool shows(int row, int col, unsigned char ch) const {
        for (int r = 0; r < 14; ++r)
            for (int k = 0; k < 8; ++k) {
                const Rgb c = d.page[d.work_page][std::size_t(14 * (row - 1) + r) * d.w + 8 * (col - 1) + k];
                if ((c == d.fg) != bool((font_8x14[ch][r] >> (7 - k)) & 1)) return false;
            }
        return true;
    }
};

TEST_F(DisplayInput, PollKeyAndMouse) {
    EXPECT_EQ(poll_key(d), "");
    d.input.keys = {"a", std::string("\xFF") + char(72), "\x1B"};
    EXPECT_EQ(poll_key(d), "a");
    EXPECT_EQ(poll_key(d), "\xFF" "H");
    EXPECT_EQ(poll_key(d), "\x1B");
    EXPECT_EQ(poll_key(d), "");
    d.input.mouse_x = 12;
    d.input.mouse_y = 34;
    d.input.wheel = -3;
    d.input.buttons = 5;
    int x, y, wheel, buttons;
    poll_mouse(d, x, y, wheel, buttons);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 34);
    EXPECT_EQ(wheel, -3);
    EXPECT_EQ(buttons, 5);

    // A click pressed and released between two polls (latched by the
    // backend) reads as pressed once, then as released.
    d.input.buttons = 1;
    d.input.buttons_unpolled = 1;
    d.input.buttons_release_pending = 1;
    poll_mouse(d, x, y, wheel, buttons);
    EXPECT_EQ(buttons, 1);
    poll_mouse(d, x, y, wheel, buttons);
    EXPECT_EQ(buttons, 0);
}

TEST_F(DisplayInput, TodayDate) {
    d.today_override = "08-12-2024";
    EXPECT_EQ(today_date(d), "08-12-2024");
    d.today_override.clear();
    const std::string t = today_date(d);
    ASSERT_EQ(t.size(), 10u) << t;
    EXPECT_EQ(t[2], '-');
    EXPECT_EQ(t[5], '-');
    const int month = std::atoi(t.substr(0, 2).c_str()), day = std::atoi(t.substr(3, 2).c_str());
    EXPECT_TRUE(month >= 1 && month <= 12) << t;
    EXPECT_TRUE(day >= 1 && day <= 31) << t;
    EXPECT_GE(std::atoi(t.substr(6).c_str()), 2024) << t;
}

TEST_F(DisplayInput, HeadlessBackendPresentsAndSizes) {
    d.visible_dirty = true;
    const long before = d.presents;
    wait_retrace_and_show(d);
    EXPECT_EQ(d.presents, before + 1);
    EXPECT_FALSE(d.visible_dirty);
    pset(d, 0, 0, rgb(1, 1, 1));
    EXPECT_TRUE(d.visible_dirty);
    backend_pump(d, 1000);  // returns at once
    EXPECT_FALSE(d.visible_dirty);
    EXPECT_FALSE(backend_input_live(d));

    Display e;
    int w = 0, h = 0;
    EXPECT_TRUE(backend_desktop_size(e, w, h));
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
    e.w = 800;
    e.h = 600;
    EXPECT_TRUE(backend_desktop_size(e, w, h));
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
}

}  // namespace
