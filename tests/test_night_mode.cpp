// Night mode in the main loop: the page drawn keeps the program's colours
// on page 2, the page shown is the same in night colours after every
// redraw and after what passes draw between redraws (the readouts, a
// typed line); off again, the page is shown as drawn.
#include <gtest/gtest.h>

#include <string>

#include "display/night_colours.h"
#include "panels/readouts.h"
#include "tests/test_menu_support.h"

using menu_test::act;
using menu_test::Program;

namespace {

// Pixels of the shown page that are not the drawn page's in night colours.
long long pixels_not_night(const Display& d) {
    long long wrong = 0;
    for (std::size_t i = 0; i < d.page[NIGHT_SHOWN_PAGE].size(); ++i)
        wrong += d.page[NIGHT_SHOWN_PAGE][i] != night_colour(d.page[NIGHT_DRAWN_PAGE][i]);
    return wrong;
}

bool has_colour(const PagePixels& page) {
    for (Rgb c : page)
        if (rgb_g(c) != 0 || rgb_b(c) != 0) return true;
    return false;
}

// The readout rows of a page.
PagePixels readout_rows(const Display& d, int page) {
    const auto& px = d.page[page];
    return PagePixels(px.begin() + std::ptrdiff_t(READOUTS_TOP_PIXEL_ROW) * d.w,
                      px.begin() + std::ptrdiff_t(READOUTS_BOTTOM_PIXEL_ROW + 1) * d.w);
}

}  // namespace

TEST(NightMode, ShownPageIsTheDrawnPageInNightColours) {
    Program p;
    AppState& st = p.st;
    const Display& d = st.disp;
    ASSERT_EQ(act(st, "key d"), PassResult::Redraw);
    EXPECT_EQ(d.visible_page, NIGHT_SHOWN_PAGE);
    EXPECT_EQ(d.work_page, NIGHT_DRAWN_PAGE);
    EXPECT_TRUE(has_colour(d.page[NIGHT_DRAWN_PAGE]));
    EXPECT_EQ(pixels_not_night(d), 0);

    // The pointer's readouts, drawn between redraws, reach the shown page.
    act(st, "cell 30 100");
    const PagePixels before = readout_rows(d, NIGHT_SHOWN_PAGE);
    EXPECT_EQ(act(st, "cell 40 130"), PassResult::Idle);
    EXPECT_NE(readout_rows(d, NIGHT_SHOWN_PAGE), before) << "the readouts did not change on the shown page";
    EXPECT_EQ(pixels_not_night(d), 0);

    // So does a line typed into the locality panel, a key at a time.
    st.disp.input.headless_input_live = true;  // more keys may come: the line stays open
    act(st, "clickcell 2 127");
    act(st, "clickcell 26 67");
    ASSERT_TRUE(typing(st.ui.typed));
    const PagePixels shown = d.page[NIGHT_SHOWN_PAGE];
    st.disp.input.keys.push_back("Z");  // a key, not a whole line: no Enter
    act(st, "idle 1");
    ASSERT_TRUE(typing(st.ui.typed));
    EXPECT_NE(d.page[NIGHT_SHOWN_PAGE], shown) << "the typed line did not reach the shown page";
    EXPECT_EQ(pixels_not_night(d), 0);
    act(st, "key Escape");

    // Off: the drawn page is shown as it is (exchanged onto the shown page,
    // whose night picture is left behind on page 2).
    ASSERT_EQ(act(st, "key D"), PassResult::Redraw);
    EXPECT_EQ(d.visible_page, 1);
    EXPECT_TRUE(has_colour(d.page[d.visible_page]));
    EXPECT_FALSE(has_colour(d.page[2]));
}
