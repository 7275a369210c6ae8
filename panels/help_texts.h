// The fixed texts of the help screen: the hot-key list, the hints next to
// each part of the screen, the about panel and the guides of the tool
// panels. Every text is printed as it stands, blanks included.
#pragma once

#include "display/display.h"
#include "display/palette.h"

// Where a text goes. A row counted from the bottom is floor(H/14) + row;
// a column after the menu bar is menu_col + col.
struct HelpText {
    int row;
    int col;
    const char* text;
    bool row_from_bottom = false;
    bool col_after_menu = false;
};

struct HotKeyLine {
    int row;
    const char* text;
    Rgb fg;
};

constexpr int HOT_KEY_COL = 19;
inline constexpr HotKeyLine HOT_KEY_LINES[] = {
    {27, "      Keyboard hot keys:                      ", HELP_KEY_LIST_HEADING},
    {28, "  M - turn on/off animation by unit of select ", HELP_KEY_LIST_INK},
    {29, "      date/time item (d m y h m s)            ", HELP_KEY_LIST_INK},
    {30, "  P - alternate increase by 1,2,5,10,30 unit  ", HELP_KEY_LIST_INK},
    {31, " Tab -reverse/normal motion of sky            ", HELP_KEY_LIST_INK},
    {32, "  N - change latitude  by 1 degree to north   ", HELP_KEY_LIST_INK},
    {33, "  S - change latitude  by 1 degree to south   ", HELP_KEY_LIST_INK},
    {34, "  W - change longitude by 1 degree to west    ", HELP_KEY_LIST_INK},
    {35, "  E - change longitude by 1 degree to east    ", HELP_KEY_LIST_INK},
    {36, "  R - set to predefined coordinates           ", HELP_KEY_LIST_INK},
    {37, " + -  change the zoom                         ", HELP_KEY_LIST_INK},
    {38, "  F - full screen without tables              ", HELP_KEY_LIST_INK},
    {39, "  C - alternate colors of screen              ", HELP_KEY_LIST_INK},
    {40, "  O - rotate view on sky (all sky projection) ", HELP_KEY_LIST_INK},
    {41, "  H - turn on/off this help                   ", HELP_KEY_LIST_INK},
    {42, "  D - turn on/off night mode: all in dim red  ", HELP_KEY_LIST_INK},
    {43, "  Y - year at a glance: maxima, Moon, rates   ", HELP_KEY_LIST_INK},
    {44, "  L - log a meteor watch: counts, ZHR, VMDB   ", HELP_KEY_LIST_INK},
    {45, " You may test the action of hot keys just now ", HELP_KEY_LIST_FOOT},
};

// The key names written again over their lines in the key colour.
inline constexpr HelpText HOT_KEY_NAMES[] = {
    {28, HOT_KEY_COL, "  M"}, {30, HOT_KEY_COL, "  P"},  {31, HOT_KEY_COL, " Tab"},
    {32, HOT_KEY_COL, "  N"}, {33, HOT_KEY_COL, "  S"},  {34, HOT_KEY_COL, "  W"},
    {35, HOT_KEY_COL, "  E"}, {36, HOT_KEY_COL, "  R"},  {37, HOT_KEY_COL, " + -"},
    {38, HOT_KEY_COL, "  F"}, {39, HOT_KEY_COL, "  C"},  {40, HOT_KEY_COL, "  O"},
    {41, HOT_KEY_COL, "  H"}, {42, HOT_KEY_COL, "  D"}, {43, HOT_KEY_COL, "  Y"}, {44, HOT_KEY_COL, "  L"},
};

inline constexpr HelpText SCREEN_HINTS[] = {
    {-15, 3, " Altitudes of Radiants ", true},
    {-8, 3, " Solar Longitude ", true},
    {-5, 3, " daylight, twilights, night ", true},
    {-3, 3, " Altitude of Moon ", true},
    {19, 21, " Select a Shower "},
    {14, 3, " Julian date      Local Sidereal Time "},
    {11, 23, " Solar Longitude "},
    {3, 1, " Use mouse or left right keys to select "},
    {4, 1, " Set by click on arrows or up down keys "},
    {5, 1, " Click on Time Abbr alternates DST time "},
    {6, 1, " Click on Tonight to set date to actual "},
    {4, -1, " Set view to All Sky projection ", false, true},
    {6, 9, " Display turns on/off some useful ", false, true},
    {7, 9, " attributes. Con. names have dual ", false, true},
    {8, 9, " action: 1-Lat. abb. 2-Lat. Names ", false, true},
    {9, 9, " Colour alternates 4 displ. forms ", false, true},
    {11, 22, " Lock center of view to an object", false, true},
    {13, 33, " Turn the sky with displayed time step  ", false, true},
    {14, 33, " according to selected item of date/time", false, true},
    {15, 33, " Change step - click on the value or P  ", false, true},
    {16, 33, " Reversal motion -click on arrow or Tab ", false, true},
    {18, 44, " Miscellaneous useful functions ", false, true},
};

// Hints for the projection shown (1 horizon, 2 zenith, 5 all sky; the
// last two for every projection but the all-sky one).
inline constexpr HelpText HORIZON_VIEW_HINT = {4, 40, " Click above the line for view to zenith ", false, true};
inline constexpr HelpText ZENITH_VIEW_HINT = {24, 20, " Click out of circle for view to horizon ", false, true};
inline constexpr HelpText ALL_SKY_HINTS[] = {
    {28, 10, " Click to the area to show this part of sky in horizontal view ", false, true},
    {43, 15, " Orientation of All Sky map may be changed by O key ", false, true},
};
inline constexpr HelpText MAP_HINTS[] = {
    {29, 10, "       Click to this area to obtain a new centre of window        ", false, true},
    {30, 10, " There is possible zoom the window using mouse roller or + - keys ", false, true},
};

// Words of the hints written again in a colour of their own.
struct Emphasis {
    HelpText at;
    Rgb fg;
};
inline constexpr Emphasis HINT_EMPHASIS[] = {
    {{3, 15, "left right"}, HELP_KEY_GREEN},
    {{4, 28, "up down "}, HELP_KEY_GREEN},
    {{6, 11, "Tonight"}, HELP_TONIGHT_GREY},
    {{4, 12, "All Sky", false, true}, HELP_MENU_ITEM},
    {{6, 10, "Display", false, true}, HELP_MENU_ITEM},
    {{11, 23, "Lock", false, true}, HELP_MENU_ITEM},
    {{13, 34, "Move", false, true}, HELP_MENU_ITEM},
    {{18, 45, "Misc", false, true}, HELP_MENU_ITEM},
    {{7, 22, "Con. names", false, true}, HELP_SWITCHED_ITEM},
    {{9, 10, "Colour", false, true}, HELP_SWITCHED_ITEM},
    {{9, 10, "C", false, true}, HELP_COLOUR_KEY},
    {{15, 70, "P", false, true}, HELP_KEY_GREEN},
    {{16, 69, "Tab", false, true}, HELP_KEY_GREEN},
};
inline constexpr Emphasis ALL_SKY_KEY = {{43, 61, "O", false, true}, HELP_KEY_GREEN};
inline constexpr Emphasis ZOOM_KEYS = {{30, 67, "+ -", false, true}, HELP_KEY_GREEN};

// About panel (all-sky view): the title and three credit lines naming the
// sources of the catalogues and series the program draws from.
constexpr int ABOUT_COL = 43;
inline constexpr const char ABOUT_TITLE[] = "Vespera ";  // and the version
inline constexpr const char ABOUT_CREDIT_STARS[] =
    " Stars: Hipparcos, Tycho-2 via d3-celestial, Stellarium (NOMAD: US Naval Observatory) ";
inline constexpr const char ABOUT_CREDIT_SHOWERS[] = " Showers: IMO 2027 ";  // at the right edge
inline constexpr const char ABOUT_CREDIT_SKY[] =
    " Figures, Milky Way: d3-celestial. Boundaries: IAU via Stellarium. Planets: Simon et al. 1994 ";
// The short credit ends at the right edge of the window.
constexpr int ABOUT_RIGHT_CREDIT_FROM_RIGHT = 21;
static_assert(sizeof(ABOUT_CREDIT_SHOWERS) - 1 <= ABOUT_RIGHT_CREDIT_FROM_RIGHT + 1);

// Caption of the horizon view's panorama, after the line that names the
// place and the photographer.
inline constexpr const char PANORAMA_CAPTION_2[] =
    " It is possible to replace it by your own horizon picture.                           ";
inline constexpr const char PANORAMA_CAPTION_3[] =
    " Specifications are described in Read_Me.txt file.                                   ";

// Guides of the tool panels.
inline constexpr HelpText LOCALITY_GUIDE[] = {
    {40, 48, " Data of localities may be edited after click on single items  "},
    {41, 48, " Use form  dd.mmss, negative for western long. / southern lat. "},
    {42, 48, " To select a locality click on a circle. It becomes to be red. "},
    {43, 48, " All data will be stored after  SAVE and red marked place will "},
    {44, 48, " stay as main locality for next start of  Vespera. Coordinates "},
    {45, 48, " may  be  continuously  changed by  W E N S  keys.  For return "},
    {46, 48, " to actual location click on appropriate circle in this menu.  "},
};
inline constexpr Emphasis LOCALITY_GUIDE_EMPHASIS[] = {
    {{41, 59, "dd.mmss"}, HELP_FORMAT_BLUE},
    {{43, 80, "SAVE"}, HELP_ITEM_NAME_RED},
    {{45, 84, "W E N S"}, HELP_KEY_GREEN},
};
inline constexpr HelpText SHOWER_LIST_GUIDE = {
    4, 43, " Choosing a shower sets the date to its maximum of this year   "};
// Column 69, or 64 with the narrow menu bar.
inline constexpr const char* const ZHR_GUIDE[] = {
    " Start of interval  is  given as actual working time on screen ",
    " therefore is  necessary  change them to obtain required date. ",
    " Input end of interval(form hh:mm) and other data (green items)",
    " If  LM is given in form area/count you may open LM calculator ",
    " and input the data. Value of LM will enter to Z-calc directly.",
};
constexpr int ZHR_GUIDE_ROW = 29;
inline constexpr const char LM_GUIDE[] = " After selection of area select count of stars ";
inline constexpr HelpText RADIANT_GUIDE[] = {
    {13, 42, " Input coordinates (in degrees) of a new radiant "},
    {14, 42, " Shower with this radiant will be marked as  XXX "},
    {15, 42, " and added to actual list without store on disc. "},
    {16, 42, " The radiant XXX will be deleted after new click "},
    {17, 42, " on item Radiant in menu Miscellaneous.          "},
};
inline constexpr Emphasis RADIANT_GUIDE_EMPHASIS[] = {
    {{17, 51, "radiant"}, HELP_ITEM_NAME_RED},
    {{17, 67, "Misc"}, HELP_MENU_ITEM},
};
inline constexpr HelpText INFO_GUIDE = {27, 42, " Basic information about selected Shower "};
// Below the year at a glance's window (its last row counted from the
// bottom of the screen).
inline constexpr HelpText YEAR_GUIDE = {
    -1, 44, " Year at a glance: click a shower for the best hour of its night of maximum ", true};
// Below the watch log (the bottom row of the screen).
inline constexpr HelpText WATCH_GUIDE = {
    -1, 44, " Watch log: click a value to type it; 1-9, 0 count meteors, Backspace takes one back ", true};
inline constexpr HelpText IMPACTS_GUIDE[] = {
    {43, 58, " Conditions of Lunar impacts for particles of selected shower. "},
    {44, 58, " Points are plotted for distance of 100 km within particles.   "},
};
