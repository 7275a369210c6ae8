#include "showers/custom_radiant.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "display/palette.h"

namespace {

// Box corners, pixels from the window's top-left corner.
constexpr int BOX_LEFT = 326, BOX_TOP = 64, BOX_RIGHT = 552, BOX_BOTTOM = 146;
constexpr int TITLE_ROW = 6, RA_ROW = CUSTOM_RA_ROW, DEC_ROW = CUSTOM_DEC_ROW, MESSAGE_ROW = 10;
constexpr int LABEL_COL = 43;
constexpr int CLICK_FIRST_COL = 43, CLICK_LAST_COL = 51;
// Cells from column 43 to the box's right edge.
constexpr std::size_t MESSAGE_CHARS = 27;

constexpr float RA_MIN = 0, RA_MAX = 360, DEC_MIN = -90, DEC_MAX = 90;

void print_at(Display& d, int row, int col, const std::string& text) {
    locate(d, row, col);
    print_text(d, text);
}

std::string trimmed(const std::string& s) {
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return std::string();
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Why a typed pair is refused, or "" when both values are good.
std::string refusal(const std::string& ra_text, const std::string& dec_text, float& ra, float& dec) {
    if (!parse_degrees(ra_text, ra)) return "not a number: " + trimmed(ra_text);
    if (ra < RA_MIN || ra > RA_MAX) return "R.A. must be 0 to 360";
    if (!parse_degrees(dec_text, dec)) return "not a number: " + trimmed(dec_text);
    if (dec < DEC_MIN || dec > DEC_MAX) return "Decl. must be -90 to +90";
    return std::string();
}

}  // namespace

bool parse_degrees(const std::string& text, float& out) {
    const std::string t = trimmed(text);
    if (t.empty() || t.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    if (end != t.c_str() + t.size() || errno == ERANGE || !std::isfinite(v)) return false;
    const float f = float(v);
    if (!std::isfinite(f)) return false;
    out = f;
    return true;
}

void custom_radiant_redraw_step(CustomRadiantState& s) {
    if (s.panel_radiant != SWITCH_OFF) return;
    s.radiant_entered = FLAG_CLEAR;
    s.message.clear();
}

bool custom_radiant_box_shown(const CustomRadiantState& s) {
    return s.panel_radiant == SWITCH_ON && s.radiant_entered != FLAG_SET;
}

void draw_custom_radiant(Display& d, const CustomRadiantState& s, const ShowerTable& table) {
    if (!custom_radiant_box_shown(s)) return;
    const Rgb old_fg = d.fg, old_bg = d.bg;
    const ShowerRecord& rec = table.rows[custom_slot(table)];
    fill_box(d, logical_x(d, BOX_LEFT), logical_y(d, BOX_TOP), logical_x(d, BOX_RIGHT), logical_y(d, BOX_BOTTOM), PANEL_GROUND_GREY);
    set_colours(d, PANEL_LABEL_INK, PANEL_GROUND_GREY);
    print_at(d, TITLE_ROW, LABEL_COL, "Coordinates of Radiant");
    print_at(d, RA_ROW, LABEL_COL, "R.A. " + format_number(rec.ra));
    print_at(d, DEC_ROW, LABEL_COL, "Decl." + format_number(rec.dec));
    if (!s.message.empty()) {
        set_fg(d, CUSTOM_REFUSAL_RED);
        print_at(d, MESSAGE_ROW, LABEL_COL, s.message.substr(0, MESSAGE_CHARS));
    }
    set_colours(d, old_fg, old_bg);
}

bool custom_radiant_box_contains(const CustomRadiantState& s, int px, int py) {
    return custom_radiant_box_shown(s) && px >= BOX_LEFT && px <= BOX_RIGHT && py >= BOX_TOP && py <= BOX_BOTTOM;
}

CustomRadiantClick click_custom_radiant(CustomRadiantState& s, int row, int col) {
    if (!custom_radiant_box_shown(s) || col < CLICK_FIRST_COL || col > CLICK_LAST_COL)
        return CustomRadiantClick::NotTaken;
    if (row == RA_ROW || row == DEC_ROW) return CustomRadiantClick::TypeCoordinates;
    s.message.clear();
    s.radiant_entered = FLAG_SET;
    return CustomRadiantClick::Dismissed;
}

void enter_custom_radiant(CustomRadiantState& s, ShowerTable& table, const std::string& ra_text,
                          const std::string& dec_text) {
    float ra = 0, dec = 0;
    s.message = refusal(ra_text, dec_text, ra, dec);
    if (s.message.empty() && custom_slot(table) == 0) s.message = "showers.tab has no such row";
    if (s.message.empty()) {
        ShowerRecord& rec = table.rows[custom_slot(table)];
        rec.ra = ra;
        rec.dec = dec;
        s.radiant_entered = FLAG_SET;
    }
}
