// No handler waits: a click is not taken twice within the click pause, by
// its time stamp, while the loop goes on answering; a typed line is a state
// of the main loop, so the animation runs on while it waits, Escape
// cancels it, Enter hands it on and the close box still ends the program.
#include <gtest/gtest.h>

#include <string>

#include "state/input_pauses.h"
#include "state/typed_line.h"
#include "display/input_codes.h"
#include "tests/locality_fixture.h"

using locality_test::make_data_root;
using locality_test::Session;

namespace {

// The mouse held on text cell (row, col), pixels from the top-left.
void hold_on_cell(Display& d, int row, int col) {
    d.input.mouse_x = (col - 1) * 8 + 4;
    d.input.mouse_y = (row - 1) * 14 + 7;
    d.input.buttons = MOUSE_LEFT;
}

struct Typing : ::testing::Test {
    std::filesystem::path root = make_data_root(locality_test::FIVE_LOCALITIES);
    void TearDown() override { std::filesystem::remove_all(root); }
};

}  // namespace

TEST(TypedLine, KeysEditFinishOrCancel) {
    const struct {
        const char* key;
        TypedKey result;
        const char* text;  // afterwards, from "ab"
    } cases[] = {
        {"c", TypedKey::Edited, "abc"},   {"\b", TypedKey::Edited, "a"},     {"\r", TypedKey::Finished, "ab"},
        {"\x1B", TypedKey::Cancelled, "ab"}, {"\t", TypedKey::Ignored, "ab"}, {"\xFF" "K", TypedKey::Ignored, "ab"},
        {"\x7F", TypedKey::Ignored, "ab"},
    };
    for (const auto& c : cases) {
        TypedLine t;
        t.purpose = TypedFor::ZhrValue;
        t.text = "ab";
        EXPECT_EQ(type_key(t, c.key), c.result) << c.key;
        EXPECT_EQ(t.text, c.text) << c.key;
    }
    TypedLine full;
    full.text.assign(TYPED_LINE_MOST, 'x');
    EXPECT_EQ(type_key(full, "y"), TypedKey::Ignored);
    EXPECT_EQ(full.text.size(), TYPED_LINE_MOST);
    TypedLine empty;
    EXPECT_EQ(type_key(empty, "\b"), TypedKey::Ignored);
}

// The step value beside the date (row 2, menu column + 39) cycles 1, 2, 5
// on each click taken. Held down, the button is taken once per pause; the
// passes between go on with the rest of the input (N moves the place).
TEST_F(Typing, RepeatedClickInsideThePauseIsIgnoredWhileTheLoopRuns) {
    Session s(root, "2026-08-12T22:00:00");
    AppState& st = s.st;
    Display& d = st.disp;
    ASSERT_EQ(st.look.clock.time_step, 1);
    d.input.headless_ms = 10000;
    hold_on_cell(d, 2, st.ui.menu_col + 39);
    d.input.buttons = 0;
    run_pass(st);  // the pointer comes to the cell
    hold_on_cell(d, 2, st.ui.menu_col + 39);
    run_pass(st);
    EXPECT_EQ(st.look.clock.time_step, 2);

    d.input.headless_ms += CLICK_PAUSE_MS / 2;
    const float lat = st.look.place.observer_latitude;
    d.input.keys.push_back("n");
    hold_on_cell(d, 2, st.ui.menu_col + 39);
    EXPECT_NE(run_pass(st), PassResult::Quit);
    EXPECT_EQ(st.look.clock.time_step, 2) << "the same click taken twice";
    EXPECT_GT(st.look.place.observer_latitude, lat) << "the key of that pass was not answered";

    d.input.headless_ms += CLICK_PAUSE_MS;
    hold_on_cell(d, 2, st.ui.menu_col + 39);
    run_pass(st);
    EXPECT_EQ(st.look.clock.time_step, 5);
}

// Locality 1's name is typed at row 18 (the panel at row 16, column 64).
TEST_F(Typing, TheAnimationRunsOnAndEscapeCancels) {
    Session s(root, "2026-08-12T22:00:00");
    AppState& st = s.st;
    Display& d = st.disp;
    d.input.headless_input_live = true;  // a person at the keyboard: the line waits
    s.script("clickcell 2 127\nclickcell 18 67\n");
    ASSERT_EQ(st.ui.panel_locality, SWITCH_ON);
    ASSERT_TRUE(typing(st.ui.typed));
    EXPECT_EQ(st.ui.typed.purpose, TypedFor::LocalityField);
    st.look.clock.animate = SWITCH_ON;  // as M pressed before the click would have it

    const int minute = st.look.clock.work_time[TIME_MINUTE];
    const long shown = d.presents;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(run_pass(st), PassResult::Redraw);
    EXPECT_NE(st.look.clock.work_time[TIME_MINUTE], minute) << "the animation stopped for the typed line";
    EXPECT_EQ(d.presents, shown + 3);
    EXPECT_TRUE(typing(st.ui.typed));

    for (const char* k : {"X", "Y"}) d.input.keys.push_back(k);
    run_pass(st);
    EXPECT_EQ(st.ui.typed.text, "XY");
    d.input.keys.push_back("\x1B");
    EXPECT_NE(run_pass(st), PassResult::Quit) << "Escape in a typed line ends the program";
    EXPECT_FALSE(typing(st.ui.typed));
    EXPECT_EQ(st.look.settings.localities[1].loc_name, "Home");
    EXPECT_EQ(st.look.clock.animate, SWITCH_ON);

    // Enter hands the text on.
    st.look.clock.animate = SWITCH_OFF;  // panel clicks wait while the sky turns
    s.script("clickcell 18 67\n");
    ASSERT_TRUE(typing(st.ui.typed));
    for (const char* k : {"N", "e", "w", "\r"}) d.input.keys.push_back(k);
    run_pass(st);
    EXPECT_FALSE(typing(st.ui.typed));
    EXPECT_EQ(st.look.settings.localities[1].loc_name, "New");
}

TEST_F(Typing, TheCloseBoxEndsTheProgramDuringATypedLine) {
    Session s(root, "2026-08-12T22:00:00");
    AppState& st = s.st;
    Display& d = st.disp;
    d.input.headless_input_live = true;
    s.script("clickcell 2 127\nclickcell 18 67\n");
    ASSERT_TRUE(typing(st.ui.typed));
    d.input.headless_ms += 10 * CLICK_PAUSE_MS;
    d.input.mouse_x = st.ui.screen_w - 3, d.input.mouse_y = 3, d.input.buttons = MOUSE_LEFT;
    EXPECT_EQ(run_pass(st), PassResult::Quit);
}

// A click inside an open panel goes to that panel: away from its close mark
// it does nothing, and the map under the panel does not take it.
TEST(PanelClicks, InsideAnOpenPanelIsNotAMapClick) {
    struct Case {
        const char* name;
        void (*open)(AppState&);
        int row_offset, col_offset;  // from the panel's title row and column
        int (*row)(const AppState&);
        int (*col)(const AppState&);
    };
    const Case cases[] = {
        {"shower information", [](AppState& st) { st.ui.panel_info = SWITCH_ON; }, 5, 5,
         [](const AppState& st) { return st.ui.info_panel_row; }, [](const AppState& st) { return st.ui.info_panel_col; }},
        {"lunar impacts", [](AppState& st) { st.ui.panel_impacts = SWITCH_ON; }, 20, 20,
         [](const AppState& st) { return st.ui.impacts_panel_row; },
         [](const AppState& st) { return st.ui.impacts_panel_col; }},
        // The list of showers' window spans pixels 336..992 x 62..804;
        // the custom radiant's box 326..552 x 64..146 (text row 7, column 70).
        {"list of showers", [](AppState& st) { st.ui.panel_showers = SWITCH_ON; }, 40, 100,
         [](const AppState&) { return 0; }, [](const AppState&) { return 0; }},
        {"custom radiant", [](AppState& st) { st.look.custom_radiant.panel_radiant = SWITCH_ON; }, 7, 66,
         [](const AppState&) { return 0; }, [](const AppState&) { return 0; }},
        {"ZHR calculator", [](AppState& st) { st.ui.panel_zhr = SWITCH_ON; }, 3, 5,
         [](const AppState& st) { return st.ui.zhr_panel_row; }, [](const AppState& st) { return st.ui.zhr_panel_col; }},
        {"LM calculator", [](AppState& st) { st.ui.panel_lm = SWITCH_ON; }, 1, 5,
         [](const AppState& st) { return st.ui.lm_panel_row; }, [](const AppState& st) { return st.ui.lm_panel_col; }},
        {"localities", [](AppState& st) { st.ui.panel_locality = SWITCH_ON; }, 21, 1,
         [](const AppState& st) { return st.ui.loc_panel_row; }, [](const AppState& st) { return st.ui.loc_panel_col; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        menu_test::Program p;
        AppState& st = p.st;
        // The horizon view: a click anywhere on its map turns it.
        st.look.view.projection = HorizonView;
        c.open(st);
        redraw(st);
        const SkyView before = st.look.view;
        const int row = c.row(st) + c.row_offset, col = c.col(st) + c.col_offset;
        menu_test::act(st, "move " + std::to_string((col - 1) * 8 + 4) + " " + std::to_string((row - 1) * 14 + 7));
        EXPECT_EQ(menu_test::act(st, "click " + std::to_string((col - 1) * 8 + 4) + " " +
                                         std::to_string((row - 1) * 14 + 7)),
                  PassResult::Idle);
        EXPECT_EQ(st.look.view.projection, before.projection);
        EXPECT_EQ(st.look.view.view_centre_lon, before.view_centre_lon);
        EXPECT_EQ(st.look.view.horizon_centre_az, before.horizon_centre_az);
        EXPECT_EQ(st.look.view.horizon_centre_alt, before.horizon_centre_alt);
        EXPECT_EQ(st.look.view.zoom_level, before.zoom_level);
    }
}
