// The rise and set table in the upper part of the left panel column: the
// Moon's and the Sun's rise and set, their altitudes, the Moon's age, the
// solar longitude (J2000), the Julian date and the local sidereal time.
#pragma once

#include <string>

#include "state/app_state.h"

// The table's texts exactly as printed.
struct RiseSetTexts {
    std::string moon_rise, moon_set;  // "hh:mm" or "  -  "
    std::string moon_altitude;        // "###"
    std::string moon_age;             // "###.#"
    std::string sun_rise, sun_set;    // "hh:mm" or "  -  " (both dashes together)
    std::string sun_altitude;         // "###"
    std::string solar_longitude;      // "####.###"
    std::string julian_date;          // "########.####"
    std::string sidereal_time;        // "hh:mm:ss LST"
};
RiseSetTexts rise_set_texts(const AstroState& a);

// Draws the table (not in full-screen mode); the moonrise and moonset are
// those the night chart's scan found earlier in the redraw.
void draw_rise_set_panel(Display& d, const ShownState& st);
