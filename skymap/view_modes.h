// Named values of the view fields of the application state besides the
// projection type (ProjectionType, skymap/projection.h): the lock target,
// the view family, the colour scheme and the constellation-name mode.
#pragma once

// lock_target: the object the view is tied to. The Lock menu lists them
// in this order; 5..11 are the planets Mercury..Neptune, body 1..7 of the
// body table.
enum LockTarget : int {
    LOCK_HORIZON = 1,
    LOCK_EQUATOR = 2,
    LOCK_SUN = 3,
    LOCK_MOON = 4,
    LOCK_MERCURY = 5,
    LOCK_VENUS = 6,
    LOCK_MARS = 7,
    LOCK_JUPITER = 8,
    LOCK_SATURN = 9,
    LOCK_URANUS = 10,
    LOCK_NEPTUNE = 11,
    LOCK_ANT = 12,      // the antihelion source
    LOCK_RADIANT = 13,  // the selected shower's radiant
};

// Index in the body table (1 Mercury .. 7 Neptune) of a planet lock target.
constexpr int locked_planet_body(int target) { return target - LOCK_MERCURY + 1; }

// view_family: horizontal while the view is locked to the horizon,
// equatorial for every other lock target.
enum ViewFamily : int {
    FAMILY_EQUATORIAL = -1,
    FAMILY_HORIZONTAL = +1,
};

// colour_scheme (1..4) and drawn_scheme. The C key and the "Colours" item
// step colour_scheme down; below SCHEME_WHITE_CHART it becomes
// SCHEME_PLAIN_GROUND, which is drawn as SCHEME_NATURAL_SKY without the
// horizon panorama (a base level of 240 and a plain green ground).
enum ColourScheme : int {
    SCHEME_WHITE_CHART = 1,   // white sky, black stars
    SCHEME_BLACK_CHART = 2,   // black sky
    SCHEME_NATURAL_SKY = 3,   // sky coloured by the Sun's altitude, panorama
    SCHEME_PLAIN_GROUND = 4,  // natural sky, green ground, no panorama
};

// con_names_mode: constellation names on the map. The "Con. Names" item
// steps it up; past CON_NAMES_FULL it comes back to CON_NAMES_NONE.
enum ConNamesMode : int {
    CON_NAMES_NONE = 0,
    CON_NAMES_ABBREVIATIONS = 1,
    CON_NAMES_FULL = 2,
};
