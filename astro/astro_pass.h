// The calculation phase of a pass over the astronomy records: the working
// time, the zone of the clock, and the bodies.
#pragma once

#include <string>

#include "astro/astro_state.h"
#include "display/display.h"

// Today's date (from the display layer's "mm-dd-yyyy") at 20:00:00.
void start_working_time(TimeControl& clock, const Display& d);
// The same from a date text "mm-dd-yyyy" (day = characters 4-5, month =
// characters 1-2, year = characters 7-10); a part that is no number
// reads as 0.
void start_working_time_from_text(TimeControl& clock, const std::string& mm_dd_yyyy);

// Swaps zone_offset with alt_zone_offset and zone_abbr with alt_zone_abbr;
// the clock fields stay, so the sky moves by an hour.
void toggle_daylight_saving(ObserverPlace& place);
// A locality became selected: its standard zone and the two abbreviations.
void select_zone_from_locality(ObserverPlace& place, int zone, const std::string& standard_abbr,
                               const std::string& summer_abbr);
// With no locality selected: latitude clamped to +-pi/2, local zone from the
// longitude (nearest whole hour), abbreviations "LOC" and "LOCS".
void set_local_zone(ObserverPlace& place);

// Normalises the working time and fills astro.time. With no stored
// locality in use (locality_selected false) the clock keeps the local zone
// first. The normalised fields are written back to work_time only on an
// ordinary pass (CALC_ORDINARY); a trial pass keeps its own scan time.
void update_derived_time(TimeControl& clock, ObserverPlace& place, bool locality_selected,
                         AstroState& astro);
// The calculation phase of a redraw, run on every pass (ordinary or
// trial): update_derived_time, the planets and the Sun's place from
// <data_root>/data/planet.dat (read once and kept), the solar longitude and
// the Moon's place. On an ordinary pass (CALC_ORDINARY) also the Sun's
// altitude and events and the Moon's altitude and age; a trial pass leaves
// these as the ordinary pass set them.
void compute_time_and_bodies(TimeControl& clock, ObserverPlace& place, bool locality_selected,
                             AstroState& astro, const std::string& data_root);
