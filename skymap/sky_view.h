// The view of the sky map and its layer switches: what the user chooses
// with keys, menus and clicks, and what every redraw reads.
//
// Angles in radians (single precision); switches hold +1 (on) or -1 (off).
#pragma once

#include "astro/astro_constants.h"
#include "astro/switches.h"
#include "skymap/projection.h"
#include "skymap/view_modes.h"

struct SkyView {
    int projection = AllSky;    // a ProjectionType
    int zoom_level = 0;         // 0 and up
    int lock_target = LOCK_HORIZON;  // object the view is tied to
    int view_family = FAMILY_HORIZONTAL;  // +1 horizontal family (locked to the horizon), -1 equatorial
    float view_centre_lon = float(PI);  // central azimuth or right ascension
    float view_centre_lat = 0;  // altitude of the view axis or declination
    float map_scale = 500;      // projection scale
    float map_rotation = 0;     // turn of the gnomonic and all-sky pictures
    float allsky_rotation = 0;  // multiple of pi/2
    int map_origin_x = 0, map_origin_y = 0;
    float zone_centre_ra = 0, zone_centre_dec = 0;  // centre of the star zone read
    int zone_radius = 180;      // degrees, never below 10
    float star_limit_mag = 9.5f;
    float click_ra = 0, click_dec = 0;  // last map click
    float horizon_centre_az = 0, horizon_centre_alt = 0;
    int full_screen = SWITCH_OFF;  // +1: map only, panels hidden
};

struct MapLayers {
    int show_milky_way = SWITCH_OFF;
    int show_figures = SWITCH_ON;
    int show_boundaries = SWITCH_OFF;
    int con_names_mode = CON_NAMES_NONE;  // a ConNamesMode
    int show_grid = SWITCH_OFF;
    int show_horizon = SWITCH_ON;
    int show_lm_areas = SWITCH_OFF;
    int show_stars = SWITCH_ON;
    int colour_scheme = SCHEME_NATURAL_SKY;  // the ColourScheme the user chose
    int drawn_scheme = SCHEME_NATURAL_SKY;   // the scheme drawn (natural ground draws as natural sky)
    int panorama_on = FLAG_SET;  // FLAG_CLEAR while the panorama picture is not used
    int sky_colour[3] = {0, 0, 0};  // background of this redraw, 0..255
};
