// Where the menus are on the text grid: the bar rows and the box of the
// submenu that is shown.
#pragma once

#include "state/app_state.h"

// The bar item (MENU_DISPLAY, MENU_LOCK or MENU_MISC) whose shown submenu
// has an item on text cell (row, col); MENU_NONE when no submenu is shown
// or the cell lies outside its items.
int shown_submenu_at(const ShownState& st, int row, int col);

// Whether text cell (row, col) lies on the menu: the two top rows (the
// date and the bar) or the items of the shown submenu.
bool on_menu(const ShownState& st, int row, int col);
