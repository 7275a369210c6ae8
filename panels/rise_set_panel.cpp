#include "panels/rise_set_panel.h"

#include <cmath>

#include "astro/notation.h"
#include "astro/sun_moon.h"
#include "astro/transforms.h"
#include "display/palette.h"

namespace {

const char* const NO_EVENT = "  -  ";
// Hour of the search result that means "no event on the working date".
constexpr int NO_EVENT_HOUR = 24;

void print_at(Display& d, int row, int col, const std::string& text) {
    locate(d, row, col);
    print_text(d, text);
}

std::string moon_event(int hour, int minute) {
    return hour >= NO_EVENT_HOUR ? NO_EVENT : format_hh_mm(float(hour + minute / 60.0));
}

}  // namespace

RiseSetTexts rise_set_texts(const AstroState& a) {
    RiseSetTexts t;
    t.moon_rise = moon_event(a.moonrise_hour, a.moonrise_minute);
    t.moon_set = moon_event(a.moonset_hour, a.moonset_minute);
    t.moon_altitude = format_using("###", nearest(a.moon_altitude_deg));
    t.moon_age = format_using("###.#", a.moon_age);
    const float rise = a.sun_event_times[4], set = a.sun_event_times[5];
    // "t >= 0" is false for the undefined time of an event that does not
    // happen (polar day and night).
    const bool both = rise >= 0 && set >= 0 && rise < 24 && set < 24;
    t.sun_rise = both ? format_hh_mm(rise) : NO_EVENT;
    t.sun_set = both ? format_hh_mm(set) : NO_EVENT;
    t.sun_altitude = format_using("###", nearest(a.sun_altitude_deg));
    t.solar_longitude = format_using("####.###", a.solar_longitude);
    t.julian_date = format_using("########.####", a.time.julian_date);
    t.sidereal_time = format_hh_mm_ss(float(12 * double(a.time.local_sidereal_time) / PI)) + " LST";
    return t;
}

void draw_rise_set_panel(Display& d, const ShownState& st) {
    // The moonrise and moonset come from the night chart's scan, drawn
    // just before this table in the same redraw.
    if (st.look.view.full_screen == SWITCH_ON) return;
    const RiseSetTexts t = rise_set_texts(st.calc.astro);
    const Rgb old_fg = d.fg, old_bg = d.bg;
    set_colours(d, RISE_SET_TITLE, SCREEN_BLACK);
    print_at(d, 5, 2, "Moon");
    print_at(d, 9, 2, "Sun");
    set_fg(d, RISE_SET_LABEL);
    print_at(d, 6, 2, "   rise   set     h     age");
    print_at(d, 10, 2, "   rise   set     h    long.(J2000)");
    set_fg(d, RISE_SET_VALUE);
    print_at(d, 7, 4, t.moon_rise + "  " + t.moon_set);
    print_at(d, 7, 18, t.moon_altitude);
    print_at(d, 7, 24, t.moon_age);
    print_at(d, 11, 4, t.sun_rise + "  " + t.sun_set);
    print_at(d, 11, 18, t.sun_altitude);
    set_fg(d, RISE_SET_LONGITUDE);
    print_at(d, 11, 27, t.solar_longitude);
    set_fg(d, RISE_SET_TIME_LINE);
    print_at(d, 13, 2, "JD");
    print_at(d, 13, 4, t.julian_date);
    print_at(d, 13, 25, t.sidereal_time);

    // Degree rings after the altitudes and the longitude; a small "d"
    // after the Moon's age.
    circle(d, logical_x(d, 163), logical_y(d, 87), 2, RISE_SET_VALUE);
    circle(d, logical_x(d, 163), logical_y(d, 143), 2, RISE_SET_VALUE);
    circle(d, logical_x(d, 275), logical_y(d, 143), 2, RISE_SET_LONGITUDE_RING);
    circle(d, logical_x(d, 227), logical_y(d, 90), 2, RISE_SET_VALUE);
    line(d, logical_x(d, 229), logical_y(d, 86), logical_x(d, 229), logical_y(d, 92), RISE_SET_VALUE);
    set_colours(d, old_fg, old_bg);
}
