// The source list of the left panel: the antihelion source and every
// radiant active on the working date, grouped into IMO, other and daytime
// showers with right ascension, declination and altitude in degrees; the
// place where a shower is selected, and the maker of the selected shower's
// name stamp that the tool panels put into their titles.
//
// Text rows and columns count from 1 at the top-left (cells of 8 x 14
// pixels). Windows at least 769 pixels high ("tall") move the groups down.
#pragma once

#include "display/display.h"
#include "showers/radiant_table.h"
#include "showers/shower_table.h"

constexpr int TALL_SCREEN_MIN_HEIGHT = 769;
// The selected shower's name: columns 2..20 of its source-list row.
constexpr int NAME_STAMP_W = 152, NAME_STAMP_H = 14;

// Everything the list reads besides the tables and pictures.
struct SourceListInput {
    int screen_h = 0;               // window height, pixels
    int selected_shower = 0;        // row of the shower table, 0 for none
    AntihelionSource antihelion;    // centre in radians, as the last radiant pass placed it
    int day_of_year = 0;            // working date, month_offset count (no leap day)
    float local_sidereal_time = 0;  // radians
    float observer_latitude = 0;    // radians, north positive
    Rgb sky_colour = 0;             // background of the cursor readout in the top bar
};

// 1 when the window is at least 769 pixels high, else 0.
int tall_screen_of(int screen_h);

// Row offset of every slot 1..active_count in the list, written into
// list_row: IMO k -> tall + k; other -> 8 + 2 tall + (other slots before);
// daytime -> 12 + 3 tall + (daytime slots before). The screen row is
// list_row + 19. Rows are not limited: a long group runs into the next
// heading.
void assign_list_rows(RadiantTable& radiants, int tall_screen);

// Draws the list on the work page (the glyph strip at the top-left corner,
// heading, group headings, antihelion row, one row per active radiant at
// its list_row, as assign_list_rows set it for the window's height). Texts
// are printed on the text background in
// force when it is called. When the selected shower is listed its name is
// copied into `selected_name_stamp` (152 x 14, 220,0,0 on the key colour)
// and the stamp and the code go into the top bar at row 4, columns 45 and
// 65; otherwise the stamp is left as it was. The text colours are put back
// as they were. Returns tall_screen (1 for windows of 769 pixels or more).
int draw_source_list(Display& d, const SourceListInput& in, const ShowerTable& table, const RadiantTable& radiants,
                     const Picture& glyph_strip, Picture& selected_name_stamp);

// A left click on text row `row`, column `col`: rows 20 to 29 + 3 tall
// (above the "Daytime Showers" heading) and columns below 40 select the
// slot whose list_row is row - 19. Returns that slot's shower, or 0 when
// the click selects nothing (the selection then stays as it was).
int click_source_list(const RadiantTable& radiants, int row, int col, int tall_screen);
