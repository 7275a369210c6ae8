// Texts and places of the menu bar and its three submenus, shared by the
// drawing and the click handling.
#pragma once

#include "skymap/view_modes.h"

// The bar, printed at text row 2 from column menu_col. Item k (1..8) is
// found by the hit-test nearest((column - menu_col + 10) / 11).
inline constexpr const char MENU_BAR_TEXT[] =
    "All Sky    Display     Lock       Move      Misc     Locality      Full     Help";
static_assert(sizeof(MENU_BAR_TEXT) - 1 == 80);

// Bar items, the values of menu_hit; open_menu holds MENU_NONE or one of
// the three items that open a submenu (Display, Lock, Misc).
enum MenuItem : int {
    MENU_NONE = 0,
    MENU_ALL_SKY = 1,
    MENU_DISPLAY = 2,
    MENU_LOCK = 3,
    MENU_MOVE = 4,
    MENU_MISC = 5,
    MENU_LOCALITY = 6,
    MENU_FULL = 7,
    MENU_HELP = 8,
};

// Submenus hang below the bar from text row 4; their first column is
// menu_col plus these offsets.
constexpr int SUBMENU_FIRST_ROW = 4;
constexpr int DISPLAY_MENU_COL = 9, LOCK_MENU_COL = 20, MISC_MENU_COL = 41;

// Display submenu, rows 4..12.
enum DisplayMenuRow : int {
    DISPLAY_MILKY_WAY = SUBMENU_FIRST_ROW,
    DISPLAY_FIGURES,
    DISPLAY_BOUNDARIES,
    DISPLAY_CON_NAMES,
    DISPLAY_GRID,
    DISPLAY_HORIZON,
    DISPLAY_LM_AREAS,
    DISPLAY_COLOURS,
    DISPLAY_NIGHT,  // night mode: the whole window in dim reds
};
inline constexpr int DISPLAY_MENU_ROWS = DISPLAY_NIGHT - SUBMENU_FIRST_ROW + 1;
inline constexpr const char* const DISPLAY_MENU_ITEMS[DISPLAY_MENU_ROWS] = {
    " Milky Way ", " Constel.  ", " Boundaries", " Con. Names",
    " Grid      ", " Horizon   ", " LM areas  ", " Colours   ", " Night     "};

// Misc submenu, rows 4..11.
enum MiscMenuRow : int {
    MISC_SHOWER_LIST = SUBMENU_FIRST_ROW,
    MISC_SHOWER_INFO,
    MISC_ZHR_CALC,
    MISC_LM_CALC,
    MISC_RADIANT,
    MISC_IMPACTS,
    MISC_YEAR,
    MISC_WATCH,
};
inline constexpr const char* const MISC_MENU_ITEMS[8] = {
    " Shw. List ", " Shw. Info ", " ZHR calc. ", " LM calc. ", " Radiant   ", " Impacts   ", " Year      ",
    " Watch     "};
// The last row of the Misc submenu.
inline constexpr int MISC_LAST_ROW = MISC_WATCH;

// Lock submenu: rows 4..15 hold lock targets 1..12 (Horizon .. ANT), row
// 16 target 13 (Radiant) only while a shower is selected.
constexpr int LOCK_MENU_BLANK = 9;  // each row is blanked this wide first

// The Lock submenu row of a lock target, and the target on a row.
constexpr int lock_menu_row(int target) { return SUBMENU_FIRST_ROW + target - LOCK_HORIZON; }
constexpr int lock_target_at_row(int row) { return row - SUBMENU_FIRST_ROW + LOCK_HORIZON; }
