// The palette: every colour the program draws with, named once for what it
// is for. Colours worked out while drawing (the sky of the hour, blends,
// gradients, colours read from files) are not here; the shades they start
// from are. Some names share a shade on purpose (the grey of the tool
// panels, the black of the screen); others are equal only by chance and
// are kept apart so that one can change without the other. The key colour
// that transparent pictures skip belongs to the display (KEY_COLOUR).
#pragma once

#include "display/display.h"

// --- The screen and its plain text ------------------------------------------

// The black of the screen: the cleared page, the panel column under the
// tables, the menu bar and the ground of text written on them.
inline constexpr Rgb SCREEN_BLACK = rgb(0, 0, 0);
// Plain text: the ink a redraw leaves set (on SCREEN_BLACK) for what is
// written after it.
inline constexpr Rgb TEXT_GREY = rgb(150, 150, 150);
// Told apart from black by the flood fills: the all-sky view's ground
// outside the horizon, and the first fill that claims a star's disc.
inline constexpr Rgb NEAR_BLACK = rgb(1, 0, 0);
// The glyph strip as it reads when its picture is missing: no pixel sums
// to 303 or is dark.
inline constexpr Rgb GLYPH_STRIP_BLANK = rgb(255, 255, 255);

// --- The map by colour scheme -----------------------------------------------

inline constexpr Rgb STAR_INK = rgb(255, 255, 255);
inline constexpr Rgb STAR_INK_WHITE_CHART = rgb(0, 0, 0);
// The window around the all-sky disc.
inline constexpr Rgb ALLSKY_SURROUND = rgb(0, 0, 0);
inline constexpr Rgb MILKY_WAY_WHITE_CHART = rgb(240, 240, 240);
inline constexpr Rgb MILKY_WAY_BLACK_CHART = rgb(20, 30, 30);
// The all-sky disc's horizon circle and the compass letters around it.
inline constexpr Rgb ALLSKY_HORIZON_CIRCLE = rgb(0, 100, 0);
inline constexpr Rgb ALLSKY_COMPASS_LETTER = rgb(0, 150, 0);

// --- Grid, ecliptic and horizon ---------------------------------------------

inline constexpr Rgb GRID_LINE_GREY = rgb(100, 100, 100);
inline constexpr Rgb GRID_MERIDIAN_PEN_UP = rgb(100, 100, 150);
inline constexpr Rgb GRID_EQUATOR = rgb(90, 90, 130);
inline constexpr Rgb GRID_POLE_CROSS = rgb(90, 90, 130);
inline constexpr Rgb ECLIPTIC_LINE = rgb(200, 140, 0);
// The altitude mark of the zenith view (a circle at 60 degrees) and of the
// horizon view (a dashed line at 55 degrees).
inline constexpr Rgb ALTITUDE_MARK_GREY = rgb(80, 80, 80);
inline constexpr Rgb HORIZON_CIRCLE_GREEN = rgb(0, 150, 0);
inline constexpr Rgb REFRACTED_HORIZON_PEN_UP = rgb(0, 100, 0);
inline constexpr Rgb CARDINAL_TICK = rgb(255, 240, 0);
// The skyline of the panorama traced over the map.
inline constexpr Rgb SKYLINE_GREEN = rgb(0, 200, 0);
// The horizon line of the horizon view's panorama.
inline constexpr Rgb HORIZON_LINE_COLOUR = rgb(0, 100, 0);

// --- Constellations and limiting-magnitude areas ----------------------------

inline constexpr Rgb CONSTELLATION_FIGURE = rgb(255, 0, 0);
inline constexpr Rgb CONSTELLATION_BOUNDARY = rgb(0, 100, 100);
inline constexpr Rgb CONSTELLATION_NAME = rgb(0, 150, 150);
inline constexpr Rgb LM_AREA_OUTLINE = rgb(0, 0, 200);

// --- Sun, Moon and planets --------------------------------------------------

inline constexpr Rgb SUN_RIM = rgb(200, 100, 0);
inline constexpr Rgb SUN_BODY = rgb(255, 130, 0);
inline constexpr Rgb SUN_CORE = rgb(255, 200, 0);
// The Earth's shadow near a lunar eclipse: the umbra's and the penumbra's
// circles.
inline constexpr Rgb UMBRA_COLOUR = rgb(255, 0, 0);
inline constexpr Rgb PENUMBRA_COLOUR = rgb(0, 0, 255);
// The Moon: its rim, the dark part of the disc and the lit part.
inline constexpr Rgb MOON_RIM = rgb(131, 130, 130);
inline constexpr Rgb MOON_DARK = rgb(151, 150, 150);
inline constexpr Rgb MOON_LIT = rgb(250, 240, 100);
// Each planet's disc: outline and fill. Venus is a picture built at start
// from four circles in its rim colour. Saturn's outline is one step redder
// than Jupiter's so that neither outline stops the other's fill where the
// two discs overlap.
inline constexpr Rgb MERCURY_OUTLINE = rgb(200, 200, 0);
inline constexpr Rgb MERCURY_FILL = rgb(255, 255, 140);
inline constexpr Rgb VENUS_RIM = rgb(150, 120, 0);
inline constexpr Rgb VENUS_FILL = rgb(255, 255, 100);
inline constexpr Rgb MARS_OUTLINE = rgb(200, 0, 0);
inline constexpr Rgb MARS_FILL = rgb(255, 100, 100);
inline constexpr Rgb JUPITER_OUTLINE = rgb(200, 150, 0);
inline constexpr Rgb JUPITER_FILL = rgb(255, 255, 100);
inline constexpr Rgb SATURN_OUTLINE = rgb(201, 150, 0);
inline constexpr Rgb SATURN_FILL = rgb(255, 255, 80);
inline constexpr Rgb URANUS_OUTLINE = rgb(0, 100, 200);
inline constexpr Rgb URANUS_FILL = rgb(100, 200, 255);
inline constexpr Rgb NEPTUNE_OUTLINE = rgb(0, 200, 100);
inline constexpr Rgb NEPTUNE_FILL = rgb(100, 255, 200);

// --- Radiants and showers ---------------------------------------------------

// The ten colours a shower row may ask for by number (see shower_colours).
inline constexpr Rgb SHOWER_RED = rgb(255, 0, 0);
inline constexpr Rgb SHOWER_DARK_RED = rgb(180, 0, 0);
inline constexpr Rgb SHOWER_BLUE = rgb(0, 60, 250);
inline constexpr Rgb SHOWER_GREEN = rgb(0, 200, 0);
inline constexpr Rgb SHOWER_GOLD = rgb(220, 180, 0);
inline constexpr Rgb SHOWER_MAGENTA = rgb(200, 0, 200);
inline constexpr Rgb SHOWER_RUST = rgb(200, 70, 10);
inline constexpr Rgb SHOWER_TEAL = rgb(0, 200, 160);
inline constexpr Rgb SHOWER_GREY = rgb(120, 120, 120);
inline constexpr Rgb SHOWER_WHITE = rgb(250, 250, 250);
// The antihelion source, in its season and out of it (grey).
inline constexpr Rgb ANTIHELION_PINK = rgb(255, 150, 255);
inline constexpr Rgb ANTIHELION_GREY = rgb(120, 120, 120);
// The codes written beside the radiant circles.
inline constexpr Rgb RADIANT_LABEL_WHITE_CHART = rgb(100, 100, 100);
inline constexpr Rgb RADIANT_LABEL_DARK_SKY = rgb(230, 230, 230);

// --- The menu bar -----------------------------------------------------------

inline constexpr Rgb MENU_FRAME = rgb(100, 40, 0);
inline constexpr Rgb MENU_INK = rgb(200, 80, 20);
inline constexpr Rgb MENU_HOT_LETTER = rgb(250, 120, 20);
inline constexpr Rgb MENU_ITEM_ON = rgb(200, 0, 0);
inline constexpr Rgb MENU_ITEM_OFF = rgb(150, 150, 150);
// The date arrows, the time step and the arrow of its direction.
inline constexpr Rgb MENU_ARROW = rgb(0, 150, 0);
// The close box in the top-right corner; on a light sky (full screen) dark.
inline constexpr Rgb MENU_CLOSE_BOX = rgb(0, 150, 200);
inline constexpr Rgb MENU_CLOSE_BOX_LIGHT_SKY = rgb(0, 0, 100);

// --- The clock and readouts of the top bar ----------------------------------

inline constexpr Rgb CLOCK_INK = rgb(0, 200, 250);
inline constexpr Rgb CLOCK_INK_LIGHT_SKY = rgb(0, 0, 100);
// The date or time item the arrow keys change.
inline constexpr Rgb CLOCK_CHOSEN_ITEM = rgb(240, 50, 0);
inline constexpr Rgb CLOCK_UT_INK = rgb(255, 200, 0);
inline constexpr Rgb CLOCK_TONIGHT_INK = rgb(150, 80, 60);
// The coordinates under the pointer (and the glyphs alpha, delta, epsilon).
inline constexpr Rgb READOUT_GREY = rgb(150, 150, 150);
// The locality's name or coordinates (and the glyphs lambda, phi).
inline constexpr Rgb LOCALITY_GOLD = rgb(255, 200, 0);

// --- The tool panels (grey boxes) -------------------------------------------

// The ground of the grey panels: localities, ZHR and LM calculators,
// shower information, the shower list and the custom radiant's box.
inline constexpr Rgb PANEL_GROUND_GREY = rgb(200, 200, 200);
inline constexpr Rgb PANEL_OUTLINE_BLUE = rgb(0, 0, 255);
// The close boxes: two blues, each panel keeping its own.
inline constexpr Rgb CLOSE_BOX_BLUE = rgb(0, 0, 200);
inline constexpr Rgb CLOSE_BOX_BRIGHT_BLUE = rgb(0, 0, 220);
// Inks on the grey panels: fixed words, values worked out, values typed
// in, and the selected shower's code (or the request to select one).
inline constexpr Rgb PANEL_LABEL_INK = rgb(0, 0, 0);
inline constexpr Rgb PANEL_VALUE_BLUE = rgb(0, 0, 200);
inline constexpr Rgb PANEL_ENTRY_GREEN = rgb(0, 100, 0);
inline constexpr Rgb PANEL_SHOWER_RED = rgb(220, 0, 0);

// Shower information: units after a value, and the times of the maximum
// and of the radiant's rise, passages of 30 degrees and set.
inline constexpr Rgb INFO_UNIT_GREY = rgb(100, 100, 100);
inline constexpr Rgb INFO_TIME_GREEN = rgb(0, 100, 0);

// ZHR calculator: the result and its underline, and the item being typed.
inline constexpr Rgb ZHR_RESULT_RED = rgb(200, 0, 0);
// A rate worked out with the radiant below 20 degrees, and its words.
inline constexpr Rgb ZHR_RESULT_LOW_RADIANT = rgb(200, 100, 0);
inline constexpr Rgb ZHR_ENTRY_RED = rgb(220, 0, 0);

// LM calculator: the boxes of the area and count grids, the chosen cell,
// and the result.
inline constexpr Rgb LM_AREA_BOX = rgb(0, 0, 255);
inline constexpr Rgb LM_COUNT_BOX = rgb(200, 0, 0);
inline constexpr Rgb LM_MARKED_BOX = rgb(200, 0, 0);
inline constexpr Rgb LM_RESULT_RED = rgb(220, 0, 0);

// Localities: the main locality's row and circle, the other rows' values
// and circles, the Save button (and its flash) and the message row.
inline constexpr Rgb LOCALITY_MAIN_INK = rgb(180, 0, 0);
inline constexpr Rgb LOCALITY_VALUE_INK = rgb(0, 60, 0);
inline constexpr Rgb LOCALITY_MAIN_CIRCLE = rgb(220, 0, 0);
inline constexpr Rgb LOCALITY_OTHER_CIRCLE = rgb(150, 150, 150);
inline constexpr Rgb LOCALITY_SAVE_INK = rgb(200, 0, 0);
inline constexpr Rgb LOCALITY_SAVE_FLASH = rgb(0, 255, 0);
inline constexpr Rgb LOCALITY_MESSAGE_INK = rgb(200, 0, 0);
// A field being typed.
inline constexpr Rgb LOCALITY_TYPED_INK = rgb(0, 100, 0);
// The main locality's name written on the sky when the panel closes.
inline constexpr Rgb LOCALITY_CLOSED_NAME = rgb(255, 200, 0);

// The shower list: its switch row's ground, outline, heading, and the
// rows in turn green and blue.
inline constexpr Rgb SHOWER_LIST_SWITCH_GROUND = rgb(210, 210, 210);
inline constexpr Rgb SHOWER_LIST_OUTLINE = rgb(0, 0, 200);
inline constexpr Rgb SHOWER_LIST_HEADING = rgb(170, 0, 0);
inline constexpr Rgb SHOWER_LIST_ODD_ROW = rgb(0, 100, 0);
inline constexpr Rgb SHOWER_LIST_EVEN_ROW = rgb(0, 0, 170);

// The year at a glance: the strip's night ground, the Moon's day column
// from new (dark) to full (bright), a shower's activity and the selected
// shower's, the tick of a maximum, the working date's line.
inline constexpr Rgb YEAR_STRIP_GROUND = rgb(16, 16, 40);
inline constexpr Rgb YEAR_MOON_NEW = rgb(40, 40, 60);
inline constexpr Rgb YEAR_MOON_FULL = rgb(255, 255, 210);
inline constexpr Rgb YEAR_ACTIVITY = rgb(80, 200, 120);
inline constexpr Rgb YEAR_ACTIVITY_SELECTED = rgb(255, 60, 60);
inline constexpr Rgb YEAR_MAXIMUM_TICK = rgb(255, 255, 255);
inline constexpr Rgb YEAR_WORKING_DATE = rgb(255, 200, 0);
inline constexpr Rgb YEAR_MONTH_TICK = rgb(90, 90, 130);

// The watch log: the headings, the words that act when clicked (Save,
// New, VMDB, the period's arrows), the typed values, the count keys'
// digits, the edited value while typed, a refused entry's message and a
// done one's, the low-radiant warnings, and the magnitude mode's mark.
inline constexpr Rgb WATCH_HEADING_INK = rgb(170, 0, 0);
inline constexpr Rgb WATCH_WORD_INK = rgb(150, 0, 150);
inline constexpr Rgb WATCH_VALUE_INK = rgb(0, 0, 170);
inline constexpr Rgb WATCH_KEY_INK = rgb(0, 110, 0);
inline constexpr Rgb WATCH_TYPED_INK = rgb(0, 100, 0);
inline constexpr Rgb WATCH_REFUSAL_RED = rgb(200, 0, 0);
inline constexpr Rgb WATCH_DONE_INK = rgb(0, 90, 0);
inline constexpr Rgb WATCH_WARNING_INK = rgb(170, 80, 0);
inline constexpr Rgb WATCH_MAGNITUDE_MODE = rgb(220, 0, 0);

// The custom radiant's box: a refused entry, and the coordinates typed.
inline constexpr Rgb CUSTOM_REFUSAL_RED = rgb(200, 0, 0);
inline constexpr Rgb CUSTOM_ENTRY_INK = rgb(200, 0, 0);
inline constexpr Rgb CUSTOM_ENTRY_GROUND = rgb(200, 200, 200);

// --- The panels on black ----------------------------------------------------

// The list of the night's showers in the panel column.
inline constexpr Rgb SOURCE_LIST_HEADING = rgb(250, 120, 20);
inline constexpr Rgb SOURCE_LIST_ROW = rgb(150, 150, 150);
inline constexpr Rgb SOURCE_LIST_SELECTED = rgb(255, 0, 0);
// The selected shower's name as a stamp (for the panels) and its code in
// the top bar.
inline constexpr Rgb SOURCE_LIST_STAMP = rgb(220, 0, 0);

// Rise and set of the selected radiant.
inline constexpr Rgb RISE_SET_TITLE = rgb(250, 120, 20);
inline constexpr Rgb RISE_SET_LABEL = rgb(120, 120, 120);
inline constexpr Rgb RISE_SET_VALUE = rgb(200, 200, 200);
inline constexpr Rgb RISE_SET_LONGITUDE = rgb(255, 50, 0);
inline constexpr Rgb RISE_SET_LONGITUDE_RING = rgb(255, 50, 50);
inline constexpr Rgb RISE_SET_TIME_LINE = rgb(255, 240, 0);

// Lunar impacts.
inline constexpr Rgb IMPACTS_GROUND = rgb(0, 0, 0);
inline constexpr Rgb IMPACTS_OUTLINE = rgb(0, 0, 200);
inline constexpr Rgb IMPACTS_NO_SHOWER = rgb(200, 0, 0);
inline constexpr Rgb IMPACTS_TITLE = rgb(0, 150, 0);
inline constexpr Rgb IMPACTS_LABEL = rgb(150, 150, 150);
inline constexpr Rgb IMPACTS_MOON_UP = rgb(0, 150, 0);
inline constexpr Rgb IMPACTS_MOON_DOWN = rgb(240, 0, 0);
inline constexpr Rgb IMPACTS_POINT = rgb(180, 0, 0);
inline constexpr Rgb IMPACTS_BOUNDARY = rgb(0, 100, 0);

// The night chart: frame and labels, grid, the Moon's altitude bars, the
// dates, the longitude scale.
inline constexpr Rgb CHART_FRAME = rgb(150, 150, 150);
inline constexpr Rgb CHART_GRID = rgb(100, 100, 100);
inline constexpr Rgb CHART_MOON_BAR = rgb(255, 220, 0);
// Expected hourly rates on the chart: the selected source's, and (dimmer)
// the sum of every source and the sporadics; their scale label.
inline constexpr Rgb CHART_RATE_SELECTED = rgb(255, 255, 255);
inline constexpr Rgb CHART_RATE_TOTAL = rgb(140, 140, 140);
inline constexpr Rgb CHART_DATES = rgb(0, 200, 250);
inline constexpr Rgb CHART_LONGITUDE = rgb(250, 200, 0);
// The chart's sky from night through the twilights to day.
inline constexpr Rgb CHART_NIGHT = rgb(0, 0, 0);
inline constexpr Rgb CHART_ASTRONOMICAL_TWILIGHT = rgb(30, 30, 100);
inline constexpr Rgb CHART_NAUTICAL_TWILIGHT = rgb(0, 64, 128);
inline constexpr Rgb CHART_CIVIL_TWILIGHT = rgb(0, 128, 255);
inline constexpr Rgb CHART_DAY = rgb(0, 230, 250);

// --- Help -------------------------------------------------------------------

// The hot-key list: its ground, its heading, its lines, the key names and
// the last line.
inline constexpr Rgb HELP_KEY_LIST_GROUND = rgb(255, 200, 200);
inline constexpr Rgb HELP_KEY_LIST_HEADING = rgb(255, 0, 0);
inline constexpr Rgb HELP_KEY_LIST_INK = rgb(0, 0, 0);
inline constexpr Rgb HELP_KEY_NAME = rgb(0, 100, 0);
inline constexpr Rgb HELP_KEY_LIST_FOOT = rgb(0, 0, 200);
// The hints beside each part of the screen and the guides in the tool
// panels, and the words they write again in a colour of their own: keys,
// menu items, switched items, the form of an entry, names of a button
// or item.
inline constexpr Rgb HELP_HINT_GROUND = rgb(200, 200, 150);
inline constexpr Rgb HELP_HINT_INK = rgb(0, 0, 0);
inline constexpr Rgb HELP_KEY_GREEN = rgb(0, 80, 0);
inline constexpr Rgb HELP_COLOUR_KEY = rgb(0, 120, 0);
inline constexpr Rgb HELP_TONIGHT_GREY = rgb(80, 80, 80);
inline constexpr Rgb HELP_MENU_ITEM = rgb(140, 50, 10);
inline constexpr Rgb HELP_SWITCHED_ITEM = rgb(200, 0, 0);
inline constexpr Rgb HELP_FORMAT_BLUE = rgb(0, 0, 140);
inline constexpr Rgb HELP_ITEM_NAME_RED = rgb(100, 0, 0);
// The about panel: title and credits; the panorama's caption.
inline constexpr Rgb ABOUT_TITLE_RED = rgb(240, 0, 0);
inline constexpr Rgb ABOUT_CREDIT_GOLD = rgb(240, 200, 0);
inline constexpr Rgb ABOUT_CREDIT_GREEN = rgb(0, 160, 0);
inline constexpr Rgb ABOUT_CREDIT_GREY = rgb(150, 150, 150);
inline constexpr Rgb PANORAMA_CAPTION_GOLD = rgb(240, 200, 0);

// --- Notices ----------------------------------------------------------------

// What the data check found wrong, on a dark red ground.
inline constexpr Rgb NOTICE_INK = rgb(255, 200, 0);
inline constexpr Rgb NOTICE_GROUND = rgb(90, 0, 0);
// Preparing the horizon files: the message and its progress bar.
inline constexpr Rgb HORIZON_PREPARE_MESSAGE = rgb(255, 200, 0);
inline constexpr Rgb HORIZON_PREPARE_PROGRESS = rgb(0, 200, 250);
// Adjusting the horizon: the prompt, and a save that failed.
inline constexpr Rgb HORIZON_ADJUST_PROMPT_INK = rgb(255, 200, 0);
inline constexpr Rgb HORIZON_SAVE_FAILURE_INK = rgb(255, 80, 80);

// --- Benchmarks -------------------------------------------------------------

// Stand-ins for the map's circles and star discs in the drawing benchmark.
inline constexpr Rgb BENCH_CIRCLE = rgb(200, 200, 0);
inline constexpr Rgb BENCH_DISC = rgb(255, 255, 200);
