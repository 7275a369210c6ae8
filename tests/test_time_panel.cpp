// The date and time panel: fields, chosen field, UT line and "tonight".
#include <gtest/gtest.h>

#include "app/main_loop.h"
#include "app/render_script.h"
#include "tests/headless_options.h"
#include "panels/time_panel.h"

namespace {

struct Panel {
    AppState st;
    Panel(const char* at, int step_item) {
        render_startup(st, headless_options("/nonexistent-vespera-data", 1280, 800, at));
        st.look.clock.step_item = step_item;
        run_pass(st);
    }
    ~Panel() { shutdown(st); }
    // Pixels of a colour in the pixel box x0..x1, y0..y1 (top-left origin).
    int count(Rgb c, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) n += st.disp.page[1][std::size_t(y * st.disp.w + x)] == c;
        return n;
    }
    // Pixels of a colour in text cells (row, c0..c1).
    int in_cells(Rgb c, int row, int c0, int c1) const {
        return count(c, (c0 - 1) * 8, (row - 1) * 14, c1 * 8 - 1, row * 14 - 1);
    }
};

const Rgb CHOSEN = rgb(240, 50, 0), PANEL = rgb(0, 200, 250), UT = rgb(255, 200, 0), TONIGHT = rgb(150, 80, 60);

}  // namespace

TEST(TimePanel, UtHourWrapsIntoTheDay) {
    const struct {
        int clock, zone, ut;
    } cases[] = {{21, -5, 2}, {0, 1, 23}, {23, -2, 1}, {12, 0, 12}, {5, 14, 15}};
    for (const auto& c : cases) EXPECT_EQ(ut_hour(c.clock, c.zone), c.ut) << c.clock << " " << c.zone;
}

TEST(TimePanel, ChosenFieldIsHighlighted) {
    // Columns of the fields on row 2: day 2-3, month 5-7, year 10-13, hour
    // 16-17, minute 19-20, second 22-23.
    const int cols[7][2] = {{0, 0}, {2, 3}, {5, 7}, {10, 13}, {16, 17}, {19, 20}, {22, 23}};
    for (int item = 1; item <= 6; ++item) {
        Panel p("2026-12-12T21:10:45", item);
        for (int other = 1; other <= 6; ++other) {
            const int chosen = p.in_cells(CHOSEN, 2, cols[other][0], cols[other][1]);
            const int plain = p.in_cells(PANEL, 2, cols[other][0], cols[other][1]);
            if (other == item) {
                EXPECT_GT(chosen, 0) << item;
                EXPECT_EQ(plain, 0) << item;
            } else {
                EXPECT_EQ(chosen, 0) << item << " " << other;
                EXPECT_GT(plain, 0) << item << " " << other;
            }
        }
    }
}

TEST(TimePanel, TonightShowsOnlyAwayFromToday) {
    // The UT line starts 34 pixels below the top; "tonight" 32 pixels in.
    Panel today("2026-12-12T21:10:00", 5);
    EXPECT_EQ(today.count(TONIGHT, 32, 34, 32 + 7 * 8, 34 + 13), 0);
    EXPECT_GT(today.count(UT, 15 * 8, 34, 26 * 8, 34 + 13), 0);
    Panel other("2026-12-14T21:10:00", 5);
    EXPECT_GT(other.count(TONIGHT, 32, 34, 32 + 7 * 8, 34 + 13), 0);
}
