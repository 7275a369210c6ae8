// The radiant pass: which showers are active on the working date, where
// their radiants stand, and where the antihelion source lies. Pure
// computation; the markers are drawn by the sky map from its result.
//
// Solar longitude: the Sun's ecliptic longitude, from its right ascension
// and declination (J2000.0) and the obliquity, in degrees 0..360; the
// shower table's max_lambda is on the same scale.
//
// Antihelion source: a broad source centred on the ecliptic 192 deg of
// longitude from the Sun (latitude 0). It is placed only at zoom levels
// up to ANTIHELION_MAX_ZOOM; above that it keeps the place of the last
// pass that computed it. It is pink, and grey from day 253 to day 339 of
// the (common-year) day count, the season of the Taurids.
//
// Active showers: every shower row 1..N, the custom-radiant row only while
// the custom radiant is switched on. A row is active when start_doy <=
// day_of_year <= end_doy, or, for a period over the year end (start_doy >
// end_doy), when day_of_year >= start_doy or day_of_year <= end_doy. Its
// radiant moves from the place at maximum by the daily drift times the
// days from the maximum, counted as f * (solar longitude - max_lambda)
// with f = 1.015 - 0.035 cos(pi * max_doy / 182.5) days per degree (the
// Sun's apparent motion is slower in July than in January). The longitude
// difference is taken on the circle, in -180..180 degrees, so a shower
// whose maximum lies near 0 degrees keeps its track across the March
// equinox; the right ascension is brought into 0..360 degrees and the
// declination held to -90..+90. For a period within one year the Perseids
// ("PER") drift 1.46 deg/day in right ascension before the maximum and 1.2
// after it, the Southern Taurids ("STA") 0.68 before it; these drifts are
// written into the shower's row and stay there.
//
// Tracked showers: a shower with a radiant track (tracks.tab, Table 6 of
// the IMO calendar) takes its radiant from the track at the solar
// longitude (radiant_tracks.h: linear between the track's points, the end
// segments' slope beyond them); the drift above, and the special drifts,
// apply to the showers without a track.
//
// Active radiants fill the slots 1, 2, ... in the order of the table
// (IMO, other, daytime). Colour: the row's colour; the selected shower
// SELECTED_SHOWER_COLOUR; a daytime shower DAYTIME_SHOWER_COLOUR (and the
// sky map draws no marker for it). A selected shower that is no longer
// active is deselected; the antihelion source (SELECTED_ANTIHELION,
// showers/antihelion_record.h) stays selected all year.
#pragma once

#include "display/display.h"
#include "showers/antihelion_record.h"
#include "showers/radiant_table.h"
#include "showers/radiant_tracks.h"
#include "showers/shower_table.h"

// Highest zoom level at which the antihelion source is placed and drawn.
constexpr int ANTIHELION_MAX_ZOOM = 4;
// Days of the year on which the antihelion source is drawn grey.
constexpr int ANTIHELION_GREY_FIRST_DAY = 253;
constexpr int ANTIHELION_GREY_LAST_DAY = 339;
// Ecliptic longitude of the antihelion centre east of the Sun, degrees.
constexpr float ANTIHELION_ELONGATION_DEG = 192.0f;

// Entries of shower_colours used instead of the row's own colour.
constexpr int SELECTED_SHOWER_COLOUR = 0;
constexpr int DAYTIME_SHOWER_COLOUR = 8;

struct RadiantPassInput {
    float sun_ra = 0, sun_dec = 0;   // the Sun, radians, J2000.0
    float obliquity = 0;             // radians
    int day_of_year = 0;             // working date, 1..365 (no leap day)
    int zoom_level = 0;
    bool custom_radiant_on = false;  // include the custom-radiant row
    int selected_shower = 0;         // shower row, SELECTED_ANTIHELION, 0 for none
    const RadiantTracks* tracks = nullptr;  // the radiant tracks; none: drift only
};

struct RadiantPassResult {
    float solar_longitude = 0;   // degrees, 0..360
    int selected_shower = 0;     // the input's, or 0 when it is not active
    int selected_slot = 0;       // its slot in the active table, 0 for none
    bool antihelion_placed = false;  // antihelion recomputed on this pass
    // The antihelion centre on the working date at any zoom, radians
    // (the place of a selected antihelion source).
    float antihelion_ra = 0, antihelion_dec = 0;
};

// Rebuilds `active` from an empty table and, at zoom levels up to
// ANTIHELION_MAX_ZOOM, `antihelion` (otherwise it is left as it was).
// Writes the special drifts of "PER" and "STA" into `table`.
RadiantPassResult radiant_pass(ShowerTable& table, const RadiantPassInput& in,
                               RadiantTable& active, AntihelionSource& antihelion);

// The radiant of one shower row at solar longitude lambda (degrees), as
// the pass places it, without writing into the row: from its track when
// `tracks` holds one, else drifted from the place at maximum (with the
// Perseids' and Southern Taurids' special drifts for a period within one
// year). ra in 0..360 and dec in -90..90, degrees (J2000.0).
void shower_radiant_at(const ShowerRecord& r, float lambda, const RadiantTracks* tracks, float& ra, float& dec);
