// The dispatch chain driven through the headless display: for each rule
// and each key, the effect on the state, the pass result and the order in
// which the rules are tried. Window 1280 x 800, so the menu bar starts at
// text column 71 and the all-sky disc (radius 344) is centred on pixel
// (800, 436).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "state/app_settings.h"
#include "settings/settings_file.h"
#include "tests/test_menu_support.h"

using menu_test::act;
using menu_test::Program;
using menu_test::result_name;
using menu_test::run_script;

namespace {

using Setup = std::function<void(AppState&)>;
using Check = std::function<void(const AppState&)>;

// One row of a table-driven chain test: a label for failure traces, an optional setup applied to a
// fresh state, an optional script of earlier events, one action whose pass result is compared, and
// an optional check of the state afterwards.
struct ChainCase {
    const char* name;
    Setup setup;         // state before the passes (may be empty)
    const char* before;  // script run first (may be empty)
    const char* action;  // one event: the pass under test
    // Compared by name through result_name, so a mismatch prints two readable result names instead
    // of two enum values.
    PassResult expect;
    // Runs after the action and only if set; a nullptr in a table row leaves this std::function
    // empty and the check is skipped.
    Check check;
};

// Each case gets its own Program, so nothing one case changes can leak into the next. The steps
// run in a fixed order (setup, earlier script, the single action, result compare, check), and the
// check sees the state only after the action's pass.
void run_cases(const std::vector<ChainCase>& cases) {
    for (const ChainCase& c : cases) {
        // Tags every failure inside this iteration with the case name, since all cases share the
        // same few source lines.
        SCOPED_TRACE(c.name);
        Program p;
        // An empty std::function tests false, so rows that pass nullptr for setup keep the default
        // state.
        if (c.setup) c.setup(p.st);
        // Both a null pointer and an empty string skip the script; checking the pointer first
        // keeps the dereference from reading through null.
        if (c.before && *c.before) run_script(p.st, c.before);
        const PassResult r = act(p.st, c.action);
        // EXPECT_STREQ on the names rather than EXPECT_EQ on the enums, so the failure message
        // shows which result came back.
        EXPECT_STREQ(result_name(r), result_name(c.expect));
        if (c.check) c.check(p.st);
    }
}

// A quarter turn in radians, cast once to float so it matches the float rotation fields exactly;
// used as a starting all-sky rotation and as the rotation expected after the o key.
constexpr float QUARTER = float(PI / 2);

// Two stored localities, the first marked main and selected.
void two_localities(AppState& st) {
    // The tests below expect this locality to come back as latitude 50 degrees and longitude 14.5
    // degrees (longitude is compared after multiplying by 15), with CET as the zone shown; the
    // last field is the main mark that the R tests read as loc_main.
    st.look.settings.localities[1] = {"Alpha", 14.30f, 50.0f, zone_of_hours(1), "CET", "CEST", 1};
    // The second locality has its main mark at 0, so before any R only locality 1 is marked.
    st.look.settings.localities[2] = {"Beta", -17.30f, 28.45f, zone_of_hours(0), "WET", "WEST", 0};
    // Makes locality 1 the selected one, so the place, zone names and offsets the key tests start
    // from are Alpha's.
    apply_locality_as_selected(st, 1);
}

}  // namespace

// The close box, the step value and the step direction arrow, and their
// skip when a submenu is shown and the pointer was below the bar on the
// previous pass.
TEST(DispatchChain, CloseBoxStepValueAndDirectionArrow) {
    // The close box takes a click within the top-right corner: x 1277 quits, x 1254 (25 px in from
    // the last pixel 1279) is idle. In the skip case the earlier script leaves the pointer on row
    // 20 with submenu 2 open, and the close box click then ends idle with that submenu still open.
    // The step value at row 2 columns 110 and 111 advances the magnitude and keeps the sign: 1
    // goes to 2, and -30 wraps to -1. The arrow at column 110 of row 1 negates the step, 1 to -1.
    run_cases({
        {"close box ends the program", nullptr, "move 1277 5", "click 1277 5", PassResult::Quit, nullptr},
        {"close box corner bounds: 25 px from the right edge is outside", nullptr, "move 1254 5",
         "click 1254 5", PassResult::Idle, nullptr},
        {"close box not taken on a pass that jumps to the hit-test",
         [](AppState& st) { st.ui.open_menu = 2; }, "cell 20 50", "click 1277 5", PassResult::Idle,
         [](const AppState& st) { EXPECT_EQ(st.ui.open_menu, 2); }},
        {"step value cycles 1 -> 2", nullptr, "cell 2 110", "clickcell 2 110", PassResult::Redraw,
         [](const AppState& st) { EXPECT_EQ(st.look.clock.time_step, 2); }},
        {"step value keeps the sign: -30 -> -1", [](AppState& st) { st.look.clock.time_step = -30; }, "cell 2 111",
         "clickcell 2 111", PassResult::Redraw, [](const AppState& st) { EXPECT_EQ(st.look.clock.time_step, -1); }},
        {"direction arrow reverses the step", nullptr, "cell 1 110", "clickcell 1 110", PassResult::Redraw,
         [](const AppState& st) { EXPECT_EQ(st.look.clock.time_step, -1); }},
        // With a submenu shown and the pointer below the bar on the
        // previous pass, the click on the step value is not taken; the
        // hit-test finds item 4 (Move) under it instead.
        {"step value skipped on a jumped pass", [](AppState& st) { st.ui.open_menu = 2; }, "cell 20 110",
         "clickcell 2 110", PassResult::Redraw,
         [](const AppState& st) {
             // Unchanged at 1: the step value rule was passed over on this pass.
             EXPECT_EQ(st.look.clock.time_step, 1);
             // Column 110 lies in item 4's columns (100 to 110), so Move toggled animation on.
             EXPECT_EQ(st.look.clock.animate, 1);
             // Choosing Move closes the submenu that was shown before the pass.
             EXPECT_EQ(st.ui.open_menu, 0);
         }},
    });
}

// The menu hit-test and every item of the menu bar.
TEST(DispatchChain, MenuBarItems) {
    // With menu_col 71, the bar spans columns 67 to 154, 88 columns for 8 items, so each item is
    // 11 columns wide: item 1 is 67..77, item 2 starts at 78, and item 8 is 144..154. The All Sky
    // row starts from a zoomed, locked, rotated view with submenu 2 shown, to show that one click
    // sets each of those back.
    run_cases({
        {"All Sky", [](AppState& st) {
             // A zoomed, locked, rotated conical view, so the check can see each field reset by
             // one click.
             st.look.view.projection = 3, st.look.view.zoom_level = 2, st.look.view.lock_target = 4, st.look.view.allsky_rotation = QUARTER;
             st.ui.open_menu = 2;
         },
         "cell 2 71", "clickcell 2 71", PassResult::Redraw,
         [](const AppState& st) {
             // Projection 5 is the default view in this file (the panel-column map click keeps
             // it), so All Sky returns to the start view and also clears rotation to exactly 0.
             EXPECT_EQ(st.look.view.projection, 5);
             EXPECT_EQ(st.look.view.zoom_level, 0);
             EXPECT_EQ(st.look.view.lock_target, 1);
             EXPECT_EQ(st.look.view.view_family, 1);
             EXPECT_EQ(st.look.view.allsky_rotation, 0.0f);
             EXPECT_EQ(st.ui.open_menu, 0);
         }},
        {"Display opens its submenu", nullptr, "cell 2 82", "clickcell 2 82", PassResult::Redraw,
         [](const AppState& st) { EXPECT_EQ(st.ui.open_menu, 2); }},
        {"Lock opens its submenu", nullptr, "cell 2 94", "clickcell 2 94", PassResult::Redraw,
         [](const AppState& st) { EXPECT_EQ(st.ui.open_menu, 3); }},
        {"Move toggles animation and closes the submenu", [](AppState& st) { st.ui.open_menu = 3; }, "cell 2 105",
         "clickcell 2 105", PassResult::Redraw,
         [](const AppState& st) {
             // Animation is off by default here, so the toggle lands on 1.
             EXPECT_EQ(st.look.clock.animate, 1);
             EXPECT_EQ(st.ui.open_menu, 0);
         }},
        {"Misc opens its submenu", nullptr, "cell 2 115", "clickcell 2 115", PassResult::Redraw,
         [](const AppState& st) { EXPECT_EQ(st.ui.open_menu, 5); }},
        {"Locality opens the panel", [](AppState& st) { st.ui.open_menu = 5; }, "cell 2 124", "clickcell 2 124",
         PassResult::Redraw,
         [](const AppState& st) {
             // The Locality item opens the panel and also closes the Misc submenu it was chosen
             // from.
             EXPECT_EQ(st.ui.panel_locality, 1);
             EXPECT_EQ(st.ui.open_menu, 0);
         }},
        {"Full", [](AppState& st) { st.ui.open_menu = 2; }, "cell 2 138", "clickcell 2 138", PassResult::Redraw,
         [](const AppState& st) {
             // Full switches full_screen on and closes the Display submenu shown in setup.
             EXPECT_EQ(st.look.view.full_screen, 1);
             EXPECT_EQ(st.ui.open_menu, 0);
         }},
        {"Help keeps the submenu open", [](AppState& st) { st.ui.open_menu = 5; }, "cell 2 147", "clickcell 2 147",
         PassResult::Redraw,
         [](const AppState& st) {
             // Of the items tested here, only Help leaves the submenu that was shown (5) as it
             // was.
             EXPECT_EQ(st.ui.help_on, 1);
             EXPECT_EQ(st.ui.open_menu, 5);
         }},
        {"Display clicked again leaves its submenu open", [](AppState& st) { st.ui.open_menu = 2; }, "cell 2 82",
         "clickcell 2 82", PassResult::Redraw, [](const AppState& st) { EXPECT_EQ(st.ui.open_menu, 2); }},
        // The hit-test counts columns menu_col-4 .. menu_col+83 to items 1..8.
        {"first column of item 1 (menu_col - 4)", [](AppState& st) { st.look.view.projection = 2; }, "cell 2 67",
         "clickcell 2 67", PassResult::Redraw, [](const AppState& st) { EXPECT_EQ(st.look.view.projection, 5); }},
        {"column left of item 1 continues the chain", [](AppState& st) { st.look.view.projection = 2; }, "cell 2 66",
         "clickcell 2 66", PassResult::Idle,
         [](const AppState& st) {
             // Projection 2 kept shows no item took the click; menu_hit 0 records that column 66
             // is left of item 1.
             EXPECT_EQ(st.look.view.projection, 2);
             EXPECT_EQ(st.ui.menu_hit, 0);
         }},
        {"item 2 starts at menu_col + 7", nullptr, "cell 2 78", "clickcell 2 78", PassResult::Redraw,
         [](const AppState& st) { EXPECT_EQ(st.ui.open_menu, 2); }},
        {"last column of item 8 (menu_col + 83)", nullptr, "cell 2 154", "clickcell 2 154", PassResult::Redraw,
         [](const AppState& st) { EXPECT_EQ(st.ui.help_on, 1); }},
        {"column right of item 8 continues the chain", nullptr, "cell 2 155", "clickcell 2 155",
         PassResult::Idle,
         [](const AppState& st) {
             // help_on stays at its default -1, and menu_hit 9 records a column one past item 8.
             EXPECT_EQ(st.ui.help_on, -1);
             EXPECT_EQ(st.ui.menu_hit, 9);
         }},
    });
}

// The three submenus, decided by the item last crossed on row 2.
TEST(DispatchChain, DisplaySubmenuRows) {
    // One Display submenu row: its row number, a reader for the field it changes, and the field's
    // value before and after one click.
    struct Row {
        int row;
        std::function<int(const AppState&)> field;
        int before, after;
    };
    // The on/off layers toggle between -1 and 1; con_names_mode steps 0 to 1; colour_scheme counts
    // down, 3 to 2; the last row changes night_mode in the settings, not the layers.
    const Row rows[] = {
        {4, [](const AppState& s) { return s.look.layers.show_milky_way; }, -1, 1},
        {5, [](const AppState& s) { return s.look.layers.show_figures; }, 1, -1},
        {6, [](const AppState& s) { return s.look.layers.show_boundaries; }, -1, 1},
        {7, [](const AppState& s) { return s.look.layers.con_names_mode; }, 0, 1},
        {8, [](const AppState& s) { return s.look.layers.show_grid; }, -1, 1},
        {9, [](const AppState& s) { return s.look.layers.show_horizon; }, 1, -1},
        {10, [](const AppState& s) { return s.look.layers.show_lm_areas; }, -1, 1},
        {11, [](const AppState& s) { return s.look.layers.colour_scheme; }, 3, 2},
        {12, [](const AppState& s) { return s.look.settings.night_mode; }, -1, 1},
    };
    // A fresh Program per row, so each row starts from the defaults its before value names.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        Program p;
        p.st.ui.open_menu = 2;
        // Checks the default first, so a changed default shows up here and not as a wrong toggle
        // result.
        EXPECT_EQ(r.field(p.st), r.before);
        // Crossing column 82 on row 2 marks item 2 (Display, columns 78 to 88) as the item last
        // crossed; the pointer then moves to the row under test in submenu column 85.
        run_script(p.st, "cell 2 82\ncell " + std::to_string(r.row) + " 85");
        EXPECT_EQ(act(p.st, "clickcell " + std::to_string(r.row) + " 85"), PassResult::Redraw);
        EXPECT_EQ(r.field(p.st), r.after);
        // Each of rows 4 to 12 closes the submenu after acting.
        EXPECT_EQ(p.st.ui.open_menu, 0);
    }
}

// Edge rows of the Display submenu and how menu_hit, set when row 2 is crossed, decides which
// submenu a click goes to.
TEST(DispatchChain, SubmenuEdgeRows) {
    run_cases({
        // Names: 2 clicks past the last name wrap at the redraw.
        {"Con. Names three times comes back to none", [](AppState& st) { st.look.layers.con_names_mode = 2; },
         "cell 2 82\ncell 7 85", "clickcell 7 85", PassResult::Redraw,
         [](const AppState& st) { EXPECT_EQ(st.look.layers.con_names_mode, 0); }},
        {"Colours below 1 comes back as 4", [](AppState& st) { st.look.layers.colour_scheme = 1; },
         "cell 2 82\ncell 11 85", "clickcell 11 85", PassResult::Redraw,
         [](const AppState& st) {
             // Counting down from 1 wraps to 4, the top of the range the Colours row cycles
             // through.
             EXPECT_EQ(st.look.layers.colour_scheme, 4);
             // panorama_on is read as 0 after the wrap.
             EXPECT_EQ(st.look.layers.panorama_on, 0);
         }},
        // A Display row outside 4..12 changes nothing and the chain goes
        // on: here to the map click, which leaves the all-sky view.
        {"Display row 13 falls through to the map click", [](AppState& st) { st.ui.open_menu = 2; },
         "cell 2 82\ncell 13 85", "clickcell 13 85", PassResult::Redraw,
         [](const AppState& st) {
             // Submenu 2 stays shown and the all-sky view is left, so the map click took the pass.
             EXPECT_EQ(st.ui.open_menu, 2);
             EXPECT_NE(st.look.view.projection, 5);
             // show_figures keeps its default 1, so row 13 did not act as any Display row.
             EXPECT_EQ(st.look.layers.show_figures, 1);
         }},
        // The submenu acts on the item last crossed on row 2, shown or not.
        {"menu_hit acts without the submenu shown", nullptr, "cell 2 82\ncell 8 100", "clickcell 8 100",
         PassResult::Redraw,
         [](const AppState& st) {
             // Grid turned on from -1 even though the submenu was not shown, because menu_hit
             // still named Display.
             EXPECT_EQ(st.look.layers.show_grid, 1);
             // The all-sky view stays, so the click ended in the submenu rule and never reached
             // the map click.
             EXPECT_EQ(st.look.view.projection, 5);
         }},
        // Every redraw clears menu_hit: after one, a click on a submenu row
        // beside the shown items is a map click...
        {"a redraw in between clears menu_hit", [](AppState& st) { st.ui.open_menu = 2; },
         "cell 2 82\nkey p\ncell 5 100", "clickcell 5 100", PassResult::Redraw,
         [](const AppState& st) {
             // show_figures is still 1 and the view left all-sky: with menu_hit cleared by the key
             // p redraw, the click at column 100 went to the map.
             EXPECT_EQ(st.look.layers.show_figures, 1);
             EXPECT_NE(st.look.view.projection, 5);
         }},
        // ...but a click on a shown item still acts on it.
        {"a shown item acts after a redraw", [](AppState& st) { st.ui.open_menu = 2; },
         "cell 2 82\nkey p\ncell 5 85", "clickcell 5 85", PassResult::Redraw,
         [](const AppState& st) {
             // At column 85, inside the shown items, row 5 still toggles figures off after the
             // redraw.
             EXPECT_EQ(st.look.layers.show_figures, -1);
             EXPECT_EQ(st.look.view.projection, 5);
             EXPECT_EQ(st.ui.open_menu, 0);
         }},
    });
}

// Submenu items chosen while the sky moves, and after wheel turns over the
// menu: every animation step and every zoom step redraws, and a redraw
// clears menu_hit, yet the chosen item acts and the view stays.
TEST(DispatchChain, SubmenuItemsActWhileTheSkyMovesOrTheWheelTurns) {
    // Animation on from the start, so idle passes between the script's events advance the time and
    // redraw.
    const auto animate = [](AppState& st) { st.look.clock.animate = 1; };
    // Horizon view (projection 1) with animation, a view where wheel turns on the map would zoom.
    const auto horizon_view_animated = [](AppState& st) { st.look.view.projection = 1, st.look.clock.animate = 1; };
    // Builds one check per expected projection: grid on, submenu closed, the projection the case
    // started in and zoom 0, so no animation step or wheel turn moved the view.
    const auto grid_on_view_kept = [](int projection) {
        return [projection](const AppState& st) {
            EXPECT_EQ(st.look.layers.show_grid, 1);
            EXPECT_EQ(st.ui.open_menu, 0);
            EXPECT_EQ(st.look.view.projection, projection);
            EXPECT_EQ(st.look.view.zoom_level, 0);
        };
    };
    // Each script opens a submenu from row 2, moves onto an item and lets idle passes or wheel
    // turns happen before the final click.
    run_cases({
        {"Display > Grid with animation on", animate, "clickcell 2 82\nidle 2\ncell 8 85\nidle 2",
         "clickcell 8 85", PassResult::Redraw, grid_on_view_kept(5)},
        {"Lock > Sun with animation on", animate, "clickcell 2 94\ncell 6 93\nidle 1", "clickcell 6 93",
         PassResult::Redraw,
         [](const AppState& st) {
             // Row 6 of Lock gives target 3 in the conical projection, as in the Lock row table
             // below.
             EXPECT_EQ(st.look.view.lock_target, 3);
             EXPECT_EQ(st.look.view.projection, 3);
             EXPECT_EQ(st.ui.open_menu, 0);
         }},
        {"Misc > ZHR calc. with animation on", animate, "clickcell 2 115\ncell 6 115\nidle 1", "clickcell 6 115",
         PassResult::Redraw,
         [](const AppState& st) {
             // Row 6 of Misc opens the ZHR panel; the all-sky projection 5 is kept.
             EXPECT_EQ(st.ui.panel_zhr, 1);
             EXPECT_EQ(st.look.view.projection, 5);
         }},
        {"a wheel turn over the bar is no zoom step in the submenu", [](AppState& st) { st.look.view.projection = 1; },
         "clickcell 2 82\nwheel 2\ncell 8 85", "clickcell 8 85", PassResult::Redraw, grid_on_view_kept(1)},
        {"a wheel turn over the bar, with animation on", horizon_view_animated,
         "clickcell 2 82\nwheel -3\ncell 8 85\nidle 1", "clickcell 8 85", PassResult::Redraw, grid_on_view_kept(1)},
        {"a wheel turn over the shown items is no zoom step", horizon_view_animated,
         "clickcell 2 82\ncell 8 85\nwheel 1\nidle 1", "clickcell 8 85", PassResult::Redraw, grid_on_view_kept(1)},
    });
    // Turns over the menu are dropped, not kept for the map; turns on the
    // map still zoom at once.
    Program p;
    // Horizon view, where a wheel turn on the map is a zoom step.
    p.st.look.view.projection = 1;
    // Five turns in all (2, 1, -1, 2, net 4) are made over the bar or the shown items.
    run_script(p.st, "clickcell 2 82\nwheel 2\ncell 9 85\nwheel 1\nwheel -1\nwheel 2");
    // Moving onto the map makes no step from those turns.
    EXPECT_EQ(act(p.st, "cell 30 100"), PassResult::Idle);
    EXPECT_EQ(p.st.look.view.zoom_level, 0);
    // One turn on the map zooms at once.
    EXPECT_EQ(act(p.st, "wheel 1"), PassResult::Redraw);
    EXPECT_EQ(p.st.look.view.zoom_level, 1);
    // Zoom 1 from the horizon view gives the gnomonic projection 4.
    EXPECT_EQ(p.st.look.view.projection, 4);
}

// Lock submenu rows, reached by crossing Lock on row 2 (item 3, columns 89 to 99).
TEST(DispatchChain, LockSubmenuRows) {
    // Row 4 Horizon: gnomonic at zoom 1; rows 5..15 targets 2..12 conical.
    const struct {
        // Submenu row clicked, lock target expected, projection expected.
        int row, target, projection;
    } rows[] = {{4, 1, 4}, {5, 2, 3}, {6, 3, 3}, {7, 4, 3}, {8, 5, 3}, {14, 11, 3}, {15, 12, 3}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        Program p;
        p.st.ui.open_menu = 3;
        // A nonzero map rotation present before the click.
        p.st.look.view.map_rotation = 0.5f;
        run_script(p.st, "cell 2 94\ncell " + std::to_string(r.row) + " 93");
        EXPECT_EQ(act(p.st, "clickcell " + std::to_string(r.row) + " 93"), PassResult::Redraw);
        EXPECT_EQ(p.st.look.view.lock_target, r.target);
        EXPECT_EQ(p.st.look.view.zoom_level, 1);
        EXPECT_EQ(p.st.look.view.projection, r.projection);
        // Only the Horizon target (1) puts the view in family 1; every other target listed gives
        // family -1.
        EXPECT_EQ(p.st.look.view.view_family, r.target == 1 ? 1 : -1);
        EXPECT_EQ(p.st.ui.open_menu, 0);
    }
    // Row 16 follows the same row-minus-3 pattern, but only when a shower is selected.
    run_cases({
        {"Radiant (row 16) with a shower selected", [](AppState& st) {
             st.ui.open_menu = 3;
             // A selected shower is what lets row 16 lock.
             st.look.selected_shower = 1;
         },
         "cell 2 94\ncell 16 93", "clickcell 16 93", PassResult::Redraw,
         [](const AppState& st) {
             // Target 13 is 16 minus 3.
             EXPECT_EQ(st.look.view.lock_target, 13);
             EXPECT_EQ(st.look.view.projection, 3);
         }},
        // Without a selected shower row 16 does not lock, but the conical
        // view at zoom 1 is kept and the chain goes on (here: a map click,
        // which at zoom 1 in the horizontal family keeps the projection).
        {"row 16 without a shower keeps zoom 1 and the conical view", [](AppState& st) { st.ui.open_menu = 3; },
         "cell 2 94\ncell 16 93", "clickcell 16 93", PassResult::Redraw,
         [](const AppState& st) {
             // No lock was taken, yet zoom 1 and the conical projection are set, and submenu 3
             // stays open because no Lock item finished the pass.
             EXPECT_EQ(st.look.view.lock_target, 1);
             EXPECT_EQ(st.look.view.zoom_level, 1);
             EXPECT_EQ(st.look.view.projection, 3);
             EXPECT_EQ(st.ui.open_menu, 3);
         }},
        // The same on a row far below the list, in the panel column where
        // no later rule takes the click: the pass ends idle.
        {"row 40 in the panel column: zoom 1 conical, then idle", [](AppState& st) {
             // Column 10 lies in the panel column, where the map click does not act.
             st.ui.open_menu = 3;
         },
         "cell 2 94\ncell 40 10", "clickcell 40 10", PassResult::Idle,
         [](const AppState& st) {
             // The view change made before the lock was refused remains even though the pass ends
             // idle.
             EXPECT_EQ(st.look.view.zoom_level, 1);
             EXPECT_EQ(st.look.view.projection, 3);
             EXPECT_EQ(st.look.view.lock_target, 1);
         }},
    });
}

// Misc submenu rows 4 to 11 each switch one panel on, reached by crossing Misc on row 2 (item 5,
// columns 111 to 121).
TEST(DispatchChain, MiscSubmenuRows) {
    using Field = int& (*)(AppState&);
    const struct {
        int row;
        // A plain function pointer; the captureless lambdas below convert to it and return a
        // reference into the given state.
        Field field;
    } rows[] = {{4, [](AppState& s) -> int& { return s.ui.panel_showers; }},
                {5, [](AppState& s) -> int& { return s.ui.panel_info; }},
                {6, [](AppState& s) -> int& { return s.ui.panel_zhr; }},
                {7, [](AppState& s) -> int& { return s.ui.panel_lm; }},
                {8, [](AppState& s) -> int& { return s.look.custom_radiant.panel_radiant; }},
                {9, [](AppState& s) -> int& { return s.ui.panel_impacts; }},
                {10, [](AppState& s) -> int& { return s.ui.panel_year; }},
                {11, [](AppState& s) -> int& { return s.ui.panel_watch; }}};
    // A fresh Program per row, so every panel starts off and only the clicked row's panel is
    // expected at 1.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        Program p;
        p.st.ui.open_menu = 5;
        run_script(p.st, "cell 2 115\ncell " + std::to_string(r.row) + " 115");
        EXPECT_EQ(act(p.st, "clickcell " + std::to_string(r.row) + " 115"), PassResult::Redraw);
        EXPECT_EQ(r.field(p.st), 1);
        // Each of these rows closes the submenu after opening its panel.
        EXPECT_EQ(p.st.ui.open_menu, 0);
    }
    // Row 12 is no item: nothing toggles, the submenu stays, the chain goes
    // on to the map click.
    Program p;
    // Row 12, one below the last item.
    p.st.ui.open_menu = 5;
    run_script(p.st, "cell 2 115\ncell 12 115");
    EXPECT_EQ(act(p.st, "clickcell 12 115"), PassResult::Redraw);
    // The submenu is still shown, no panel switched on, and the view left all-sky, so the map
    // click took the pass.
    EXPECT_EQ(p.st.ui.open_menu, 5);
    EXPECT_EQ(p.st.ui.panel_showers, -1);
    EXPECT_NE(p.st.look.view.projection, 5);
}

// The date and time fields on row 2.
TEST(DispatchChain, DateAndTimeFields) {
    // Row 2 column to the time field selected by a click; step_item 1 is the day and 6 the second,
    // as the Left and Right wrap cases show.
    const struct {
        int col, step_item;
    } cols[] = {{2, 1}, {3, 1}, {5, 2}, {7, 2}, {9, 3}, {13, 3}, {16, 4}, {17, 4}, {19, 5}, {20, 5}, {22, 6}, {23, 6},
                {15, 3}, {30, 3}};
    for (const auto& c : cols) {
        SCOPED_TRACE(c.col);
        Program p;
        // Every column starts from field 3, so columns 15 and 30 show only that the click redraws
        // and leaves the field at 3, whether set again or kept.
        p.st.look.clock.step_item = 3;
        EXPECT_EQ(act(p.st, "clickcell 2 " + std::to_string(c.col)), PassResult::Redraw);
        EXPECT_EQ(p.st.look.clock.step_item, c.step_item);
    }
    // Column 26 of row 2 swaps the shown zone name with its alternate.
    run_cases({
        {"zone abbreviation toggles summer time", two_localities, nullptr, "clickcell 2 26", PassResult::Redraw,
         [](const AppState& st) {
             // CET and CEST trade places and the offsets trade too, 60 minutes becoming 120.
             EXPECT_EQ(st.look.place.zone_abbr, "CEST");
             EXPECT_EQ(st.look.place.alt_zone_abbr, "CET");
             EXPECT_EQ(st.look.place.zone_offset.minutes, 120);
             EXPECT_EQ(st.look.place.alt_zone_offset.minutes, 60);
             // The hour, which the Down and row-3 cases show starts at 22, is unchanged by the
             // swap.
             EXPECT_EQ(st.look.clock.work_time[4], 22);
         }},
    });
}

// The keys, in their order.
TEST(DispatchChain, Keys) {
    // Keys tried one per pass from the default state unless a setup says otherwise; lowercase and
    // uppercase letters are each tested where a case names them.
    run_cases({
        {"Escape ends the program", nullptr, nullptr, "key Escape", PassResult::Quit, nullptr},
        {"Escape in the horizon adjustment leaves the mode", [](AppState& st) { st.ui.horizon_adjust = 1; }, nullptr,
         "key Escape", PassResult::Redraw, [](const AppState& st) { EXPECT_EQ(st.ui.horizon_adjust, 0); }},
        {"f", nullptr, nullptr, "key f", PassResult::Redraw, [](const AppState& st) { EXPECT_EQ(st.look.view.full_screen, 1); }},
        {"F", [](AppState& st) { st.look.view.full_screen = 1; }, nullptr, "key F", PassResult::Redraw,
         [](const AppState& st) { EXPECT_EQ(st.look.view.full_screen, -1); }},
        {"+ from the all-sky view gives the gnomonic view at zoom 1", nullptr, nullptr, "key +", PassResult::Redraw,
         [](const AppState& st) {
             // From the all-sky view, + goes to zoom 1 and the gnomonic projection 4.
             EXPECT_EQ(st.look.view.zoom_level, 1);
             EXPECT_EQ(st.look.view.projection, 4);
         }},
        {"+ at zoom 1 in the equatorial family gives zoom 2, gnomonic on the last click",
         [](AppState& st) {
             // Equatorial family at zoom 1 in the conical view, with a last click at RA 1.25 and
             // Dec 0.5.
             st.look.view.lock_target = 2, st.look.view.view_family = -1, st.look.view.zoom_level = 1, st.look.view.projection = 3;
             st.look.view.click_ra = 1.25f, st.look.view.click_dec = 0.5f;
         },
         nullptr, "key +", PassResult::Redraw,
         [](const AppState& st) {
             // The zone centre is copied from the last click coordinates, exactly.
             EXPECT_EQ(st.look.view.zoom_level, 2);
             EXPECT_EQ(st.look.view.projection, 4);
             EXPECT_EQ(st.look.view.zone_centre_ra, 1.25f);
             EXPECT_EQ(st.look.view.zone_centre_dec, 0.5f);
         }},
        {"+ in the equatorial family at zoom 0 gives the conical view",
         [](AppState& st) { st.look.view.lock_target = 2, st.look.view.view_family = -1, st.look.view.projection = 5; }, nullptr, "key +",
         PassResult::Redraw, [](const AppState& st) { EXPECT_EQ(st.look.view.projection, 3); }},
        {"- at zoom 0, pointer low in the sky: horizon view", nullptr, "move 800 736", "key -", PassResult::Redraw,
         [](const AppState& st) {
             // The pointer at (800, 736) is 300 px below the disc centre (800, 436), inside radius
             // 344 and near the rim, which gives the horizon view 1.
             EXPECT_EQ(st.look.view.zoom_level, 0);
             EXPECT_EQ(st.look.view.projection, 1);
         }},
        {"- at zoom 0, pointer at the zenith: zenith view", nullptr, "move 800 436", "key -", PassResult::Redraw,
         [](const AppState& st) { EXPECT_EQ(st.look.view.projection, 2); }},
        {"- in the equatorial family at zoom 0 keeps the projection",
         [](AppState& st) { st.look.view.lock_target = 2, st.look.view.view_family = -1, st.look.view.projection = 3; }, nullptr, "key -",
         PassResult::Redraw, [](const AppState& st) { EXPECT_EQ(st.look.view.projection, 3); }},
        {"N leaves the locality", two_localities, nullptr, "key N", PassResult::Redraw,
         [](const AppState& st) {
             // N leaves the stored locality: nothing selected, locality 1 kept as previous.
             EXPECT_EQ(st.look.settings.selected_locality, 0);
             EXPECT_EQ(st.look.settings.previous_locality, 1);
             // RAD turns the stored radians into degrees: 50 plus a one-degree step north gives
             // 51.
             EXPECT_NEAR(st.look.place.observer_latitude * RAD, 51.0, 1e-4);
             // Without a locality the shown zone name is LOC.
             EXPECT_EQ(st.look.place.zone_abbr, "LOC");
         }},
        {"s", two_localities, nullptr, "key s", PassResult::Redraw,
         [](const AppState& st) { EXPECT_NEAR(st.look.place.observer_latitude * RAD, 49.0, 1e-4); }},
        {"w", two_localities, nullptr, "key w", PassResult::Redraw,
         [](const AppState& st) { EXPECT_NEAR(st.look.place.observer_longitude * 15, 13.5, 1e-4); }},
        {"E", two_localities, nullptr, "key E", PassResult::Redraw,
         [](const AppState& st) { EXPECT_NEAR(st.look.place.observer_longitude * 15, 15.5, 1e-4); }},
        {"n at the pole is mended to 90 degrees", [](AppState& st) { st.look.place.observer_latitude = float(PI / 2); },
         nullptr, "key n", PassResult::Redraw,
         [](const AppState& st) { EXPECT_FLOAT_EQ(st.look.place.observer_latitude, float(PI / 2)); }},
        {"h", nullptr, nullptr, "key h", PassResult::Redraw, [](const AppState& st) { EXPECT_EQ(st.ui.help_on, 1); }},
        {"d", nullptr, nullptr, "key d", PassResult::Redraw,
         [](const AppState& st) { EXPECT_EQ(st.look.settings.night_mode, SWITCH_ON); }},
        {"D after d", [](AppState& st) { st.look.settings.night_mode = SWITCH_ON; }, nullptr, "key D",
         PassResult::Redraw, [](const AppState& st) { EXPECT_EQ(st.look.settings.night_mode, SWITCH_OFF); }},
        {"c", nullptr, nullptr, "key c", PassResult::Redraw,
         [](const AppState& st) { EXPECT_EQ(st.look.layers.colour_scheme, 2); }},
        {"Tab", nullptr, nullptr, "key Tab", PassResult::Redraw,
         [](const AppState& st) { EXPECT_EQ(st.look.clock.time_step, -1); }},
        {"o in the all-sky view", nullptr, nullptr, "key o", PassResult::Redraw,
         [](const AppState& st) { EXPECT_FLOAT_EQ(st.look.view.allsky_rotation, QUARTER); }},
        {"O outside the all-sky view does nothing", [](AppState& st) { st.look.view.projection = 2; }, nullptr, "key O",
         PassResult::Idle, [](const AppState& st) { EXPECT_EQ(st.look.view.allsky_rotation, 0.0f); }},
        {"Ctrl+F1 in the horizon view starts the adjustment", [](AppState& st) { st.look.view.projection = 1; }, nullptr,
         "key Ctrl+F1", PassResult::Idle, [](const AppState& st) { EXPECT_EQ(st.ui.horizon_adjust, 1); }},
        {"arrows in the horizon adjustment move the picture, not the time",
         [](AppState& st) { st.look.view.projection = 1, st.ui.horizon_adjust = 1; }, nullptr, "key Left", PassResult::Redraw,
         [](const AppState& st) {
             // The picture moves one step left, while step_item stays at its default 5 instead of
             // dropping to 4 as plain Left does.
             EXPECT_EQ(st.look.settings.horizon_dx, -1);
             EXPECT_EQ(st.look.clock.step_item, 5);
             EXPECT_EQ(st.ui.horizon_adjust, 1);
         }},
        {"other keys in the horizon adjustment go on down the chain",
         [](AppState& st) { st.look.view.projection = 1, st.ui.horizon_adjust = 1; }, nullptr, "key p", PassResult::Redraw,
         [](const AppState& st) {
             // p still reaches the step value rule and doubles the step, while the adjustment
             // stays on.
             EXPECT_EQ(st.look.clock.time_step, 2);
             EXPECT_EQ(st.ui.horizon_adjust, 1);
         }},
        {"Ctrl+F1 in the all-sky view does nothing", nullptr, nullptr, "key Ctrl+F1", PassResult::Idle,
         [](const AppState& st) { EXPECT_EQ(st.ui.horizon_adjust, 0); }},
        {"p", nullptr, nullptr, "key p", PassResult::Redraw, [](const AppState& st) { EXPECT_EQ(st.look.clock.time_step, 2); }},
        {"Left", nullptr, nullptr, "key Left", PassResult::Redraw,
         [](const AppState& st) { EXPECT_EQ(st.look.clock.step_item, 4); }},
        {"Left from the day wraps to the second", [](AppState& st) { st.look.clock.step_item = 1; }, nullptr, "key Left",
         PassResult::Redraw, [](const AppState& st) { EXPECT_EQ(st.look.clock.step_item, 6); }},
        {"Right from the second wraps to the day", [](AppState& st) { st.look.clock.step_item = 6; }, nullptr, "key Right",
         PassResult::Redraw, [](const AppState& st) { EXPECT_EQ(st.look.clock.step_item, 1); }},
        {"Up adds one minute", nullptr, nullptr, "key Up", PassResult::Redraw,
         [](const AppState& st) { EXPECT_EQ(st.look.clock.work_time[5], 1); }},
        {"Down borrows from the hour", nullptr, nullptr, "key Down", PassResult::Redraw,
         [](const AppState& st) {
             // Down from 22:00 with the minute selected borrows an hour: 21:59.
             EXPECT_EQ(st.look.clock.work_time[4], 21);
             EXPECT_EQ(st.look.clock.work_time[5], 59);
         }},
        {"an unknown key is ignored", nullptr, nullptr, "key x", PassResult::Idle, nullptr},
    });
}

// M toggles animation without ending the chain: a map click on the same
// pass is still taken, and with nothing else the idle end animates.
TEST(DispatchChain, AnimationKeyDoesNotEndTheChain) {
    run_cases({
        {"M alone: the idle end advances the time", nullptr, nullptr, "key m", PassResult::Redraw,
         [](const AppState& st) {
             // Animation on, and the idle end of the same pass advances the minute by the step of
             // 1.
             EXPECT_EQ(st.look.clock.animate, 1);
             EXPECT_EQ(st.look.clock.work_time[5], 1);
         }},
        {"M twice on one run stops again", [](AppState& st) { st.look.clock.animate = 1; }, nullptr, "key M", PassResult::Idle,
         [](const AppState& st) { EXPECT_EQ(st.look.clock.animate, -1); }},
    });
    // One pass with both a queued key and a click.
    Program p;
    run_script(p.st, "move 800 736");
    // Queuing m in the input before act puts the key and the click on the same pass.
    p.st.disp.input.keys.push_back("m");
    EXPECT_EQ(act(p.st, "click 800 736"), PassResult::Redraw);
    // The key toggled animation on and the chain went on to the click.
    EXPECT_EQ(p.st.look.clock.animate, 1);
    EXPECT_EQ(p.st.look.view.projection, 1);  // the click on the same pass recentred the view
}

// R returns to a stored locality; what it applies depends on what is selected, previous and
// marked.
TEST(DispatchChain, ReturnToLocality) {
    run_cases({
        // Nothing to go back to: the marked locality is applied again.
        {"R before any W, E, N or S", two_localities, nullptr, "key r", PassResult::Redraw,
         [](const AppState& st) {
             // Locality 1 is applied again, longitude back to 14.5 degrees and zone CET.
             EXPECT_EQ(st.look.settings.selected_locality, 1);
             EXPECT_NEAR(st.look.place.observer_longitude * 15, 14.5, 1e-4);
             EXPECT_EQ(st.look.place.zone_abbr, "CET");
         }},
        {"N then R returns to the stored place", two_localities, "key N\nkey N", "key R", PassResult::Redraw,
         [](const AppState& st) {
             // Two steps north moved the latitude to 52; R restores 50 and Alpha's zone with its
             // 60-minute offset.
             EXPECT_EQ(st.look.settings.selected_locality, 1);
             EXPECT_NEAR(st.look.place.observer_latitude * RAD, 50.0, 1e-4);
             EXPECT_EQ(st.look.place.zone_abbr, "CET");
             EXPECT_EQ(st.look.place.zone_offset.minutes, 60);
         }},
        // R marks the locality it returns to; with two marks the higher
        // index is applied.
        // R marks the locality it returns to, without clearing other
        // marks; with two marks the higher index is applied.
        {"R marks the previous locality as main", [](AppState& st) {
             // Locality 2 is selected without being marked, while locality 1 keeps the mark from
             // two_localities.
             two_localities(st);
             apply_locality_as_selected(st, 2);  // selected, but not marked
         },
         "key e", "key r", PassResult::Redraw,
         [](const AppState& st) {
             // Locality 1 keeps its earlier mark and locality 2 gains one, so two are marked.
             EXPECT_EQ(st.look.settings.localities[1].loc_main, 1);
             EXPECT_EQ(st.look.settings.localities[2].loc_main, 1);
             // Of the two marked, index 2 is the one applied, with its zone WET.
             EXPECT_EQ(st.look.settings.selected_locality, 2);
             EXPECT_EQ(st.look.place.zone_abbr, "WET");
         }},
        {"R with no locality anywhere stays on free coordinates", nullptr, "key n", "key r", PassResult::Redraw,
         [](const AppState& st) {
             // After n the latitude is 1 degree with no locality stored, and R leaves it there.
             EXPECT_EQ(st.look.settings.selected_locality, 0);
             EXPECT_NEAR(st.look.place.observer_latitude * RAD, 1.0, 1e-4);
         }},
    });
}

// The date arrows and "Tonight".
TEST(DispatchChain, DateArrowsAndTonight) {
    // Row 1 column 2 is the up arrow and row 3 column 3 the down arrow; each steps the selected
    // time field by one.
    run_cases({
        {"up arrow", nullptr, nullptr, "clickcell 1 2", PassResult::Redraw,
         [](const AppState& st) { EXPECT_EQ(st.look.clock.work_time[5], 1); }},
        {"down arrow on the day", [](AppState& st) { st.look.clock.step_item = 1; }, nullptr, "clickcell 3 3", PassResult::Redraw,
         [](const AppState& st) { EXPECT_EQ(st.look.clock.work_time[1], 11); }},
        {"Tonight", [](AppState& st) {
             // Day, month, year and hour are moved away from the values Tonight sets, so each
             // field shows its own reset.
             st.look.clock.work_time[1] = 3, st.look.clock.work_time[2] = 5, st.look.clock.work_time[3] = 2024, st.look.clock.work_time[4] = 4;
         },
         nullptr, "clickcell 3 11", PassResult::Redraw,
         [](const AppState& st) {
             // Index 0 is filled only so the array lines up with work_time; the loop compares
             // indices 1 to 6.
             const int expect[7] = {0, 12, 12, 2026, 20, 0, 0};
             for (int i = 1; i <= 6; ++i) EXPECT_EQ(st.look.clock.work_time[i], expect[i]) << i;
         }},
        {"column 12 of row 3 is not Tonight", nullptr, nullptr, "clickcell 3 12", PassResult::Idle,
         [](const AppState& st) { EXPECT_EQ(st.look.clock.work_time[4], 22); }},
    });
}

// The map click, and the panel column it leaves alone.
TEST(DispatchChain, MapClick) {
    // The map click takes pixels from x 320 rightwards; the panel column left of it is idle unless
    // full screen makes it map.
    run_cases({
        {"in the panel column nothing happens", nullptr, nullptr, "click 319 436", PassResult::Idle,
         [](const AppState& st) { EXPECT_EQ(st.look.view.projection, 5); }},
        {"first pixel right of the panel column recentres", nullptr, nullptr, "click 320 436", PassResult::Redraw,
         [](const AppState& st) { EXPECT_NE(st.look.view.projection, 5); }},
        {"in full-screen mode the panel column is map", [](AppState& st) { st.look.view.full_screen = 1; }, nullptr,
         "click 100 436", PassResult::Redraw, [](const AppState& st) { EXPECT_NE(st.look.view.projection, 5); }},
        {"near the horizon: horizon view on the clicked azimuth", nullptr, "move 800 736", "click 800 736",
         PassResult::Redraw,
         [](const AppState& st) {
             // 300 px below centre inside radius 344 is near the horizon: horizon view centred a
             // quarter turn up on the clicked azimuth.
             EXPECT_EQ(st.look.view.projection, 1);
             EXPECT_FLOAT_EQ(st.look.view.view_centre_lat, float(PI / 4));
             EXPECT_FLOAT_EQ(st.look.view.view_centre_lon, st.look.view.horizon_centre_az);
         }},
        {"near the zenith: zenith view", nullptr, "move 800 440", "click 800 440", PassResult::Redraw,
         [](const AppState& st) { EXPECT_EQ(st.look.view.projection, 2); }},
        {"on row 2 a click is no map click", nullptr, nullptr, "clickcell 2 156", PassResult::Idle,
         [](const AppState& st) { EXPECT_EQ(st.look.view.projection, 5); }},
    });
}

// The wheel, and the turns it keeps for later.
TEST(DispatchChain, Wheel) {
    // Wheel turns zoom only outside the all-sky view and off the top rows; turns made in the
    // all-sky view wait.
    run_cases({
        {"does nothing in the all-sky view and keeps the turn", nullptr, "move 800 436", "wheel 3", PassResult::Idle,
         [](const AppState& st) {
             // No zoom, and last_wheel stays 0 while the turn waits.
             EXPECT_EQ(st.look.view.zoom_level, 0);
             EXPECT_EQ(st.ui.last_wheel, 0);
         }},
        {"does nothing on the top rows", [](AppState& st) { st.look.view.projection = 1; }, "cell 2 60", "wheel 1",
         PassResult::Idle, [](const AppState& st) { EXPECT_EQ(st.look.view.zoom_level, 0); }},
        {"up in the horizon view: gnomonic at zoom 1", [](AppState& st) { st.look.view.projection = 1; }, "cell 30 100",
         "wheel 1", PassResult::Redraw,
         [](const AppState& st) {
             // One turn up from the horizon view gives zoom 1 in the gnomonic projection, and
             // last_wheel records the turn of 1.
             EXPECT_EQ(st.look.view.zoom_level, 1);
             EXPECT_EQ(st.look.view.projection, 4);
             EXPECT_EQ(st.ui.last_wheel, 1);
         }},
        {"down from zoom 2", [](AppState& st) { st.look.view.projection = 4, st.look.view.zoom_level = 2; }, "cell 30 100", "wheel -1",
         PassResult::Redraw, [](const AppState& st) { EXPECT_EQ(st.look.view.zoom_level, 1); }},
        // Turns made in the all-sky view wait; the first pass on which the
        // rule applies makes one step in their direction.
        {"a pending turn of 3 makes one step later", nullptr, "move 800 436\nwheel 3\nclick 800 736",
         "move 800 736", PassResult::Redraw,
         [](const AppState& st) {
             // Three pending turns give a single step, zoom 0 to 1, with last_wheel then reading
             // 3.
             EXPECT_EQ(st.look.view.zoom_level, 1);
             EXPECT_EQ(st.ui.last_wheel, 3);
         }},
        {"a pending turn survives a visit to the menu bar", nullptr,
         "move 800 436\nwheel 3\ncell 2 60\nclick 800 736", "move 800 736", PassResult::Redraw,
         [](const AppState& st) { EXPECT_EQ(st.look.view.zoom_level, 1); }},
        {"a pending turn still waits while the all-sky view is shown",
         [](AppState& st) { st.look.view.zoom_level = 3; }, "move 800 436\nwheel -2", "move 800 437", PassResult::Idle,
         [](const AppState& st) { EXPECT_EQ(st.look.view.zoom_level, 3); }},
        {"+ discards the pending turns", nullptr, "move 800 436\nwheel 5", "key +", PassResult::Redraw,
         [](const AppState& st) {
             // + zooms from the all-sky view to 1 as in the key test; last_wheel reads 5
             // afterwards.
             EXPECT_EQ(st.look.view.zoom_level, 1);
             EXPECT_EQ(st.ui.last_wheel, 5);
         }},
    });
    // After "+" the pending turns are gone: no further step.
    Program p;
    // Five turns wait in the all-sky view, then + zooms in.
    run_script(p.st, "move 800 436\nwheel 5\nkey +");
    // A later move on the map makes no step, so the five turns were dropped by +.
    EXPECT_EQ(act(p.st, "move 800 500"), PassResult::Idle);
    EXPECT_EQ(p.st.look.view.zoom_level, 1);
}

// The idle end and the order of the last areas: nothing matched.
TEST(DispatchChain, IdleEnd) {
    // Nothing on this pass matches any rule.
    Program p;
    // With animation off the idle end has nothing to do.
    EXPECT_EQ(act(p.st, "move 600 300"), PassResult::Idle);
    p.st.look.clock.animate = 1;
    // A 30-minute step with the minute field selected by default.
    p.st.look.clock.time_step = 30;
    EXPECT_EQ(act(p.st, "move 600 300"), PassResult::Redraw);
    // 0 plus 30 gives minute 30.
    EXPECT_EQ(p.st.look.clock.work_time[5], 30);
    EXPECT_EQ(act(p.st, "move 600 300"), PassResult::Redraw);
    // 30 plus 30 is 60, which carries into the hour: 22 becomes 23 and the minute returns to 0.
    EXPECT_EQ(p.st.look.clock.work_time[4], 23);
    EXPECT_EQ(p.st.look.clock.work_time[5], 0);
}
