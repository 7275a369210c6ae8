// The help screen read back from the shown page: the general help with no
// tool panel open (hot keys, hints, about panel, panorama caption), the
// guides of open panels, and nothing at all in full-screen mode.
// Window 1920 x 1080: 77 text rows, 240 columns, menu bar at column 71.
#include <gtest/gtest.h>

#include <string>

#include "app/command_line.h"
#include "state/version.h"
#include "skymap/horizon_set.h"
#include "tests/test_menu_support.h"

using menu_test::Program;
using menu_test::text_at;

namespace {

constexpr Rgb BLACK = rgb(0, 0, 0);
constexpr Rgb GROUND = rgb(200, 200, 150);
constexpr Rgb PINK = rgb(255, 200, 200);
constexpr int MC = 71;     // menu_col
constexpr int ROWS = 77;   // floor and nearest of H/14
constexpr int COLS = 240;  // W/8

struct Screen : menu_test::Program {
    Screen() : Program(1920, 1080) {}
};

void show_help(menu_test::Program& p, void (*change)(AppState&)) {
    p.st.ui.help_on = 1;
    if (change) change(p.st);
    redraw(p.st);
}

}  // namespace

TEST(HelpScreen, HotKeyListWithKeyNamesInGreen) {
    Screen p;
    show_help(p, nullptr);
    const Display& d = p.st.disp;
    EXPECT_TRUE(text_at(d, 1, 27, 19, "      Keyboard hot keys:                      ", rgb(255, 0, 0), PINK));
    EXPECT_TRUE(text_at(d, 1, 28, 19, "  M", rgb(0, 100, 0), PINK));
    EXPECT_TRUE(text_at(d, 1, 28, 22, " - turn on/off animation by unit of select ", BLACK, PINK));
    EXPECT_TRUE(text_at(d, 1, 29, 19, "      date/time item (d m y h m s)            ", BLACK, PINK));
    EXPECT_TRUE(text_at(d, 1, 31, 19, " Tab", rgb(0, 100, 0), PINK));
    EXPECT_TRUE(text_at(d, 1, 37, 19, " + -", rgb(0, 100, 0), PINK));
    EXPECT_TRUE(text_at(d, 1, 41, 19, "  H", rgb(0, 100, 0), PINK));
    EXPECT_TRUE(text_at(d, 1, 42, 19, "  D", rgb(0, 100, 0), PINK));
    EXPECT_TRUE(text_at(d, 1, 42, 22, " - turn on/off night mode: all in dim red  ", BLACK, PINK));
    EXPECT_TRUE(text_at(d, 1, 43, 19, "  Y", rgb(0, 100, 0), PINK));
    EXPECT_TRUE(text_at(d, 1, 43, 22, " - year at a glance: maxima, Moon, rates   ", BLACK, PINK));
    EXPECT_TRUE(text_at(d, 1, 44, 19, "  L", rgb(0, 100, 0), PINK));
    EXPECT_TRUE(text_at(d, 1, 44, 22, " - log a meteor watch: counts, ZHR, VMDB   ", BLACK, PINK));
    EXPECT_TRUE(text_at(d, 1, 45, 19, " You may test the action of hot keys just now ", rgb(0, 0, 200), PINK));
}

TEST(HelpScreen, HintsAndTheirEmphasis) {
    Screen p;
    show_help(p, nullptr);
    const Display& d = p.st.disp;
    EXPECT_TRUE(text_at(d, 1, ROWS - 15, 3, " Altitudes of Radiants ", BLACK, GROUND));
    EXPECT_TRUE(text_at(d, 1, ROWS - 3, 3, " Altitude of Moon ", BLACK, GROUND));
    EXPECT_TRUE(text_at(d, 1, 14, 3, " Julian date      Local Sidereal Time ", BLACK, GROUND));
    EXPECT_TRUE(text_at(d, 1, 3, 1, " Use mouse or ", BLACK, GROUND));
    EXPECT_TRUE(text_at(d, 1, 3, 15, "left right", rgb(0, 80, 0), GROUND));
    EXPECT_TRUE(text_at(d, 1, 6, 11, "Tonight", rgb(80, 80, 80), GROUND));
    EXPECT_TRUE(text_at(d, 1, 4, MC - 1, " Set view to ", BLACK, GROUND));
    EXPECT_TRUE(text_at(d, 1, 4, MC + 12, "All Sky", rgb(140, 50, 10), GROUND));
    EXPECT_TRUE(text_at(d, 1, 7, MC + 22, "Con. names", rgb(200, 0, 0), GROUND));
    EXPECT_TRUE(text_at(d, 1, 9, MC + 10, "C", rgb(0, 120, 0), GROUND));
    EXPECT_TRUE(text_at(d, 1, 9, MC + 11, "olour", rgb(200, 0, 0), GROUND));
    // "Move" is written over the first word of the animation hint.
    EXPECT_TRUE(text_at(d, 1, 13, MC + 33, " ", BLACK, GROUND));
    EXPECT_TRUE(text_at(d, 1, 13, MC + 34, "Move", rgb(140, 50, 10), GROUND));
    EXPECT_TRUE(text_at(d, 1, 13, MC + 38, " the sky with displayed time step  ", BLACK, GROUND));
    EXPECT_TRUE(text_at(d, 1, 15, MC + 70, "P", rgb(0, 80, 0), GROUND));
    EXPECT_TRUE(text_at(d, 1, 16, MC + 69, "Tab", rgb(0, 80, 0), GROUND));
    EXPECT_TRUE(text_at(d, 1, 18, MC + 45, "Misc", rgb(140, 50, 10), GROUND));
}

// Per projection: which hints, which key emphasis, the about panel only in
// the all-sky view and the panorama caption only in the horizon view with
// scheme 3.
TEST(HelpScreen, ProjectionHintsAboutPanelAndCaption) {
    const std::string map_hint = "       Click to this area to obtain a new centre of window        ";
    const std::string allsky_hint = " Click to the area to show this part of sky in horizontal view ";
    const std::string caption_2 = " It is possible to replace it by your own horizon picture.                           ";
    const struct {
        int projection, scheme;
        bool allsky, zenith_hint, horizon_hint, caption;
    } cases[] = {
        {5, 3, true, false, false, false}, {1, 3, false, false, true, true}, {1, 2, false, false, true, false},
        {1, 4, false, false, true, false}, {2, 3, false, true, false, false}, {4, 3, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.projection) + "/" + std::to_string(c.scheme));
        Screen p;
        p.st.look.view.projection = c.projection;
        p.st.look.layers.colour_scheme = c.scheme;
        show_help(p, nullptr);
        const Display& d = p.st.disp;
        EXPECT_EQ(text_at(d, 1, 28, MC + 10, allsky_hint, BLACK, GROUND), c.allsky);
        EXPECT_EQ(text_at(d, 1, 43, MC + 61, "O", rgb(0, 80, 0), GROUND), c.allsky);
        EXPECT_EQ(text_at(d, 1, 29, MC + 10, map_hint, BLACK, GROUND), !c.allsky);
        EXPECT_EQ(text_at(d, 1, 30, MC + 67, "+ -", rgb(0, 80, 0), GROUND), !c.allsky);
        EXPECT_EQ(text_at(d, 1, 24, MC + 20, " Click out of circle for view to horizon ", BLACK, GROUND),
                  c.zenith_hint);
        EXPECT_EQ(text_at(d, 1, 4, MC + 40, " Click above the line for view to zenith ", BLACK, GROUND),
                  c.horizon_hint);
        // About panel: the title in red, three credit lines.
        EXPECT_EQ(text_at(d, 1, ROWS - 5, 43, "Vespera " + std::string(program_version()), rgb(240, 0, 0), BLACK), c.allsky);
        EXPECT_EQ(text_at(d, 1, ROWS - 3, 43, " Stars: ", rgb(240, 200, 0), BLACK), c.allsky);
        EXPECT_EQ(text_at(d, 1, ROWS - 3, COLS - 21, " Showers:", rgb(0, 160, 0), BLACK), c.allsky);
        EXPECT_EQ(text_at(d, 1, ROWS - 1, 43, " Figures, ", rgb(150, 150, 150), BLACK), c.allsky);
        // Panorama caption.
        EXPECT_EQ(text_at(d, 1, ROWS - 5, 43, HORIZON_CREDIT, rgb(240, 200, 0), BLACK), c.caption);
        EXPECT_EQ(text_at(d, 1, ROWS - 4, 43, caption_2, rgb(240, 200, 0), BLACK), c.caption);
    }
}

TEST(HelpScreen, NothingInFullScreenOrWithHelpOff) {
    Screen p;
    p.st.look.view.full_screen = 1;
    redraw(p.st);
    const PagePixels without = p.st.disp.page[1];
    show_help(p, nullptr);
    EXPECT_TRUE(p.st.disp.page[1] == without);
    // Help off again: the next redraw has none of it.
    p.st.look.view.full_screen = -1;
    p.st.ui.help_on = -1;
    redraw(p.st);
    const PagePixels off = p.st.disp.page[1];
    show_help(p, nullptr);
    EXPECT_FALSE(p.st.disp.page[1] == off);
    p.st.ui.help_on = -1;
    redraw(p.st);
    EXPECT_TRUE(p.st.disp.page[1] == off);
}

// With a tool panel open only the guides of the open panels are written.
TEST(HelpScreen, PanelGuidesReplaceTheGeneralHelp) {
    const std::string zhr = " Start of interval  is  given as actual working time on screen ";
    const std::string lm = " After selection of area select count of stars ";
    const std::string showers = " Choosing a shower sets the date to its maximum of this year   ";
    {
        Screen p;
        show_help(p, [](AppState& st) { st.ui.panel_zhr = 1, st.ui.panel_lm = 1, st.ui.panel_info = 1; });
        const Display& d = p.st.disp;
        EXPECT_FALSE(text_at(d, 1, 27, 19, "      Keyboard hot keys:", rgb(255, 0, 0), PINK));
        EXPECT_FALSE(text_at(d, 1, ROWS - 5, 43, "Vespera " + std::string(program_version()), rgb(240, 0, 0), BLACK));
        EXPECT_FALSE(text_at(d, 1, 4, MC - 1, " Set view to ", BLACK, GROUND));
        EXPECT_TRUE(text_at(d, 1, 29, 69, zhr, BLACK, GROUND));
        EXPECT_TRUE(text_at(d, 1, 27, 118, lm, BLACK, GROUND));
        EXPECT_TRUE(text_at(d, 1, 27, 42, " Basic information about selected Shower ", BLACK, GROUND));
    }
    {
        Program p(1024, 768);  // the narrow menu bar moves two guides
        show_help(p, [](AppState& st) { st.ui.panel_zhr = 1, st.ui.panel_lm = 1; });
        EXPECT_TRUE(text_at(p.st.disp, 1, 29, 64, zhr, BLACK, GROUND));
        EXPECT_TRUE(text_at(p.st.disp, 1, 52, 76, lm, BLACK, GROUND));
    }
    {
        // The shower-list guide has no colour of its own: after the
        // locality guide it comes out in that guide's last colour.
        Screen p;
        show_help(p, [](AppState& st) { st.ui.panel_locality = 1, st.ui.panel_showers = 1; });
        const Display& d = p.st.disp;
        EXPECT_TRUE(text_at(d, 1, 41, 48, " Use form  ", BLACK, GROUND));
        EXPECT_TRUE(text_at(d, 1, 41, 59, "dd.mmss", rgb(0, 0, 140), GROUND));
        EXPECT_TRUE(text_at(d, 1, 43, 80, "SAVE", rgb(100, 0, 0), GROUND));
        EXPECT_TRUE(text_at(d, 1, 45, 84, "W E N S", rgb(0, 80, 0), GROUND));
        EXPECT_TRUE(text_at(d, 1, 4, 43, showers, rgb(0, 80, 0), GROUND));
    }
    {
        Screen p;
        show_help(p, [](AppState& st) { st.ui.panel_showers = 1, st.look.custom_radiant.panel_radiant = 1, st.ui.panel_impacts = 1; });
        const Display& d = p.st.disp;
        EXPECT_TRUE(text_at(d, 1, 4, 43, showers, BLACK, GROUND));
        EXPECT_TRUE(text_at(d, 1, 13, 42, " Input coordinates (in degrees) of a new radiant ", BLACK, GROUND));
        EXPECT_TRUE(text_at(d, 1, 17, 42, " on item ", BLACK, GROUND));
        EXPECT_TRUE(text_at(d, 1, 17, 51, "radiant", rgb(100, 0, 0), GROUND));
        EXPECT_TRUE(text_at(d, 1, 17, 67, "Misc", rgb(140, 50, 10), GROUND));
        // The impacts guide follows the radiant guide's last colour.
        EXPECT_TRUE(text_at(d, 1, 43, 58, " Conditions of Lunar impacts for particles of selected shower. ",
                            rgb(140, 50, 10), GROUND));
    }
    {
        // The watch log's guide on the bottom row.
        Screen p;
        show_help(p, [](AppState& st) { st.ui.panel_watch = 1; });
        EXPECT_TRUE(text_at(p.st.disp, 1, ROWS - 1, 44,
                            " Watch log: click a value to type it; 1-9, 0 count meteors, Backspace takes one back ",
                            BLACK, GROUND));
        EXPECT_FALSE(text_at(p.st.disp, 1, 27, 19, "      Keyboard hot keys:", rgb(255, 0, 0), PINK));
    }
}

// Between redraws no cursor readout is drawn while help is on.
TEST(HelpScreen, NoCursorReadoutWhileHelpIsOn) {
    Screen p;
    menu_test::run_script(p.st, "key h\nmove 700 400\nmove 720 420");
    EXPECT_EQ(p.st.ui.readout_x, 0);
    EXPECT_EQ(p.st.ui.readout_y, 0);
}

// One version everywhere: the project's, in --version of both programs and
// in the about panel (checked above against program_version()).
TEST(Version, OneValueFromTheBuild) {
    EXPECT_STREQ(program_version(), VESPERA_PROJECT_VERSION);
    EXPECT_EQ(version_text(ProgramKind::Window), "vespera " VESPERA_PROJECT_VERSION "\n");
    EXPECT_EQ(version_text(ProgramKind::Render), "vespera-render " VESPERA_PROJECT_VERSION "\n");
}
