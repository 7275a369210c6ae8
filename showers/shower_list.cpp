#include "showers/shower_list.h"

#include <cmath>
#include <string>

#include "showers/greek_names.h"
#include "display/palette.h"

namespace {

// Window corners and close mark, pixels from the top-left corner.
constexpr int WIN_LEFT = 336, WIN_TOP = 62, WIN_RIGHT = 992, WIN_BOTTOM = 804;
constexpr int CLOSE_LEFT = 976, CLOSE_TOP = 68, CLOSE_RIGHT = 986, CLOSE_BOTTOM = 78;

constexpr int TITLE_ROW = 6, TEXT_COL = 44, SWITCH_COL = 50;
constexpr int PRINTED_CHARS = 80;
// Screen row of table row i: i + 7 for the heading and the IMO rows, i + 9
// below them (two rows for the switch and the lower block's heading).
constexpr int UPPER_ROW_OFFSET = 7, LOWER_ROW_OFFSET = 9;

constexpr int CLICK_FIRST_COL = 43, CLICK_LAST_COL = 124, CLOSE_COL = 123;

constexpr const char* DAYTIME_HEADING = "Daytime Shower             Activity    Max     Ls    Ra  Dc   Rate";

void print_at(Display& d, int row, int col, const std::string& text) {
    locate(d, row, col);
    print_text(d, text);
}

std::string first_chars(const std::string& s, int n) { return s.substr(0, std::size_t(n)); }

// Last table row the view reads, held to the table.
int last_listed(const ShowerTable& t, int lower_block) {
    return t.count_imo + t.count_other - (lower_block == LOWER_BLOCK_DAYTIME ? 0 : 1);
}

}  // namespace

void draw_shower_list(Display& d, const ShowerTable& t, int lower_block, const Picture& glyph_strip) {
    const Rgb old_fg = d.fg, old_bg = d.bg;
    const bool daytime = lower_block == LOWER_BLOCK_DAYTIME;

    fill_box(d, logical_x(d, WIN_LEFT), logical_y(d, WIN_TOP), logical_x(d, WIN_RIGHT), logical_y(d, WIN_BOTTOM), PANEL_GROUND_GREY);
    set_colours(d, PANEL_LABEL_INK, PANEL_GROUND_GREY);
    print_at(d, TITLE_ROW, TEXT_COL, "IMO List of Showers");

    for (int i = 0; i <= last_listed(t, lower_block); ++i) {
        int row = i + UPPER_ROW_OFFSET, source = i;
        if (i > t.count_imo) {
            row = i + LOWER_ROW_OFFSET;
            if (daytime) source = i + t.count_other;
        }
        // The daytime view would read past the table when count_daytime is
        // much shorter than count_other; those rows are left empty.
        if (source < 0 || source >= SHOWER_ROWS) continue;
        const Rgb colour = i % 2 == 1 ? SHOWER_LIST_ODD_ROW : SHOWER_LIST_EVEN_ROW;
        const std::string& text = t.rows[source].row_text;
        set_fg(d, i == 0 ? SHOWER_LIST_HEADING : colour);
        print_at(d, row, TEXT_COL, first_chars(text, PRINTED_CHARS));

        const GreekName g = greek_name(text);
        if (g.position == 0) continue;
        const int col = g.position + TEXT_COL - 1;
        set_fg(d, colour);
        print_at(d, row, col, "  ");
        copy_greek_glyph(d, glyph_strip, g.glyph, 8 * (col - 1), 14 * (row - 1), SHOWER_LIST_GLYPH, colour);
    }

    set_fg(d, SHOWER_LIST_HEADING);
    const std::string lower_heading = daytime ? DAYTIME_HEADING : first_chars(t.rows[0].row_text, PRINTED_CHARS);
    print_at(d, t.count_imo + LOWER_ROW_OFFSET, TEXT_COL, lower_heading);

    box(d, logical_x(d, WIN_LEFT), logical_y(d, WIN_TOP), logical_x(d, WIN_RIGHT), logical_y(d, WIN_BOTTOM), SHOWER_LIST_OUTLINE);
    set_colours(d, PANEL_LABEL_INK, SHOWER_LIST_SWITCH_GROUND);
    print_at(d, t.count_imo + 8, SWITCH_COL, "other/daytime");

    const double l = logical_x(d, CLOSE_LEFT), r = logical_x(d, CLOSE_RIGHT), top = logical_y(d, CLOSE_TOP), bottom = logical_y(d, CLOSE_BOTTOM);
    box(d, l, top, r, bottom, CLOSE_BOX_BRIGHT_BLUE);
    line(d, l, top, r, bottom, CLOSE_BOX_BRIGHT_BLUE);
    line(d, l, bottom, r, top, CLOSE_BOX_BRIGHT_BLUE);
    set_colours(d, old_fg, old_bg);
}

bool shower_list_contains(int px, int py) {
    return px >= WIN_LEFT && px <= WIN_RIGHT && py >= WIN_TOP && py <= WIN_BOTTOM;
}

ShowerListClick click_shower_list(const ShowerTable& t, int lower_block, int row, int col) {
    ShowerListClick c;
    if (col < CLICK_FIRST_COL || col > CLICK_LAST_COL) return c;
    if (row == TITLE_ROW && col == CLOSE_COL) {
        c.action = ShowerListAction::Close;
        return c;
    }
    if (row == t.count_imo + 8) {
        c.action = ShowerListAction::SwitchLowerBlock;
        return c;
    }
    int shower = 0;
    if (row >= 1 + UPPER_ROW_OFFSET && row <= t.count_imo + UPPER_ROW_OFFSET) shower = row - UPPER_ROW_OFFSET;
    else if (lower_block != LOWER_BLOCK_DAYTIME && row >= t.count_imo + 1 + LOWER_ROW_OFFSET &&
             row <= t.count_imo + t.count_other - 1 + LOWER_ROW_OFFSET)
        shower = row - LOWER_ROW_OFFSET;
    if (shower < 1 || shower >= SHOWER_ROWS) return c;
    const ShowerRecord& rec = t.rows[shower];
    c.action = ShowerListAction::SelectShower;
    c.shower = shower;
    c.day = int(std::nearbyint(rec.max_day));
    c.month = rec.max_month;
    return c;
}
