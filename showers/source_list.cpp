#include "showers/source_list.h"

#include <string>

#include "astro/astro_constants.h"
#include "astro/transforms.h"
#include "showers/greek_names.h"
#include "display/palette.h"

namespace {

// Days of the year on which the antihelion source is shown grey.
constexpr int ANT_GREY_FIRST_DAY = 253, ANT_GREY_LAST_DAY = 339;

constexpr const char* LIST_HEADING = "Source              IMO  R.A. Dcl.   h";
constexpr int HEADING_ROW = 16, ANTIHELION_ROW = 17;
// Screen row = list_row + LIST_ROW_BASE.
constexpr int LIST_ROW_BASE = 19;
constexpr int NAME_COL = 2, CODE_COL = 22, NUMBERS_COL = 25;
constexpr const char* NUMBER_MASK = "#####";

// Clickable rows: from the first IMO row to the row above "Daytime Showers".
constexpr int CLICK_FIRST_ROW = 20, CLICK_END_ROW = 30, CLICK_END_COL = 40;

// Top bar: the stamp 352 pixels from the left over the cells of row 4
// (42 pixels below the top), the code at row 4, column 65.
constexpr int STAMP_BAR_LEFT = 352, STAMP_BAR_TOP = 42;
constexpr int BAR_ROW = 4, BAR_CODE_COL = 65;

void print_at(Display& d, int row, int col, const std::string& text) {
    locate(d, row, col);
    print_text(d, text);
}

// Altitude in degrees of a direction given in degrees.
float altitude_deg(float ra_deg, float dec_deg, const SourceListInput& in) {
    return equatorial_to_horizontal(1, ra_deg * DEG, dec_deg * DEG, in.local_sidereal_time,
                                    in.observer_latitude) *
           RAD;
}

void print_numbers(Display& d, int row, float ra_deg, float dec_deg, float alt_deg) {
    locate(d, row, NUMBERS_COL);
    print_using(d, NUMBER_MASK, ra_deg);
    print_using(d, NUMBER_MASK, dec_deg);
    print_using(d, NUMBER_MASK, alt_deg);
}

// The name at column 2 of `row` with its Greek glyph, in fg on the current
// background.
void print_name(Display& d, int row, const GreekName& g, const Picture& strip, Rgb fg) {
    set_fg(d, fg);
    print_at(d, row, NAME_COL, g.shown);
    if (g.position == 0) return;
    const int cell_col = NAME_COL + g.position - 1;  // the cell of name position j
    copy_greek_glyph(d, strip, g.glyph, 8 * (cell_col - 1), 14 * (row - 1), SOURCE_LIST_GLYPH, fg);
}

int group_heading_row(int normal, int tall_step, int tall) { return normal + tall_step * tall; }

}  // namespace

int tall_screen_of(int screen_h) { return screen_h >= TALL_SCREEN_MIN_HEIGHT ? 1 : 0; }

void assign_list_rows(RadiantTable& radiants, int tall_screen) {
    int others = 0, daytime = 0;
    const int count = radiants.active_count < ACTIVE_RADIANT_SLOTS ? radiants.active_count : ACTIVE_RADIANT_SLOTS;
    for (int k = 1; k <= count; ++k) {
        ActiveRadiant& s = radiants.slots[k];
        switch (s.kind) {
            case SHOWER_IMO: s.list_row = tall_screen + k; break;
            case SHOWER_OTHER: s.list_row = 8 + 2 * tall_screen + others++; break;
            case SHOWER_DAYTIME: s.list_row = 12 + 3 * tall_screen + daytime++; break;
            default: s.list_row = 0; break;  // a slot of no kind is not listed
        }
    }
}

int draw_source_list(Display& d, const SourceListInput& in, const ShowerTable& table, const RadiantTable& radiants,
                     const Picture& glyph_strip, Picture& selected_name_stamp) {
    const Rgb old_fg = d.fg, ground = d.bg;
    const int tall = tall_screen_of(in.screen_h);

    // The glyph strip one pixel in from the left edge, two down from the top.
    draw_picture(d, logical_x(d, 1), logical_y(d, 2), glyph_strip);

    set_fg(d, SOURCE_LIST_HEADING);
    print_at(d, HEADING_ROW, NAME_COL, LIST_HEADING);
    print_at(d, group_heading_row(19, 1, tall), NAME_COL, "IMO Showers");
    print_at(d, group_heading_row(26, 2, tall), NAME_COL, "Other Showers");
    print_at(d, group_heading_row(30, 3, tall), NAME_COL, "Daytime Showers");

    // The antihelion source.
    set_fg(d, SOURCE_LIST_ROW);
    print_at(d, ANTIHELION_ROW, NAME_COL, "Antihelion Source");
    const bool grey_season = in.day_of_year >= ANT_GREY_FIRST_DAY && in.day_of_year <= ANT_GREY_LAST_DAY;
    set_fg(d, grey_season ? ANTIHELION_GREY : ANTIHELION_PINK);
    print_at(d, ANTIHELION_ROW, CODE_COL, "ANT");
    set_fg(d, SOURCE_LIST_ROW);
    const float ant_alt = equatorial_to_horizontal(1, in.antihelion.ra, in.antihelion.dec, in.local_sidereal_time,
                                                   in.observer_latitude) *
                          RAD;
    print_numbers(d, ANTIHELION_ROW, in.antihelion.ra * RAD, in.antihelion.dec * RAD, ant_alt);

    const int count = radiants.active_count < ACTIVE_RADIANT_SLOTS ? radiants.active_count : ACTIVE_RADIANT_SLOTS;
    bool stamp_made = false;
    for (int k = 1; k <= count; ++k) {
        const ActiveRadiant& s = radiants.slots[k];
        if (s.list_row == 0 || s.shower < 1 || s.shower >= SHOWER_ROWS) continue;
        const ShowerRecord& rec = table.rows[s.shower];
        const int row = s.list_row + LIST_ROW_BASE;
        const bool selected = s.shower == in.selected_shower;
        const GreekName name = greek_name(rec.name);

        print_name(d, row, name, glyph_strip, selected ? SOURCE_LIST_SELECTED : SOURCE_LIST_ROW);
        set_fg(d, shower_colours[s.colour >= 0 && s.colour <= 9 ? s.colour : SHOWER_COLOUR_FALLBACK]);
        print_at(d, row, CODE_COL, rec.code);

        if (selected) {
            // The stamp: the name in 220,0,0 on the key colour, cut from
            // columns 2..20 of the name's own 14 pixel rows.
            set_bg(d, KEY_COLOUR);
            print_name(d, row, name, glyph_strip, SOURCE_LIST_STAMP);
            const int left = 8 * (NAME_COL - 1), top = 14 * (row - 1);
            selected_name_stamp = copy_block(d, logical_x(d, left), logical_y(d, top), logical_x(d, left + NAME_STAMP_W - 1),
                                             logical_y(d, top + NAME_STAMP_H - 1));
            stamp_made = true;
            set_bg(d, ground);
            print_name(d, row, name, glyph_strip, SOURCE_LIST_SELECTED);
        }

        set_fg(d, selected ? SOURCE_LIST_SELECTED : SOURCE_LIST_ROW);
        print_numbers(d, row, s.ra, s.dec, altitude_deg(s.ra, s.dec, in));
    }

    if (stamp_made) {
        draw_picture(d, logical_x(d, STAMP_BAR_LEFT), logical_y(d, STAMP_BAR_TOP), selected_name_stamp, PictureMode::Transparent);
        set_colours(d, SOURCE_LIST_STAMP, in.sky_colour);
        print_at(d, BAR_ROW, BAR_CODE_COL, table.rows[in.selected_shower].code);
    }
    set_colours(d, old_fg, ground);
    return tall;
}

int click_source_list(const RadiantTable& radiants, int row, int col, int tall_screen) {
    if (row < CLICK_FIRST_ROW || row >= CLICK_END_ROW + 3 * tall_screen || col >= CLICK_END_COL) return 0;
    const int count = radiants.active_count < ACTIVE_RADIANT_SLOTS ? radiants.active_count : ACTIVE_RADIANT_SLOTS;
    for (int k = 1; k <= count; ++k)
        if (radiants.slots[k].list_row == row - LIST_ROW_BASE) return radiants.slots[k].shower;
    return 0;
}
