// The fixed controls' click areas in text cells (rows and columns of the
// 8 x 14 grid, counted from 1, both ends included), the same cells the
// menu bar and the date and time panel draw them in.
#pragma once

#include <climits>

struct CellArea {
    int first_row, last_row;
    int first_col, last_col;
    constexpr bool contains(int row, int col) const {
        return row >= first_row && row <= last_row && col >= first_col && col <= last_col;
    }
};

// The menu bar's row (and the clock's); the map takes the rows from 3 down.
inline constexpr int MENU_BAR_ROW = 2;
inline constexpr int FIRST_MAP_ROW = 3;

// The date and time fields: row 2 left of column 40 (the fields and the
// zone's abbreviation; see CLOCK_FIELDS).
inline constexpr CellArea CLOCK_AREA = {MENU_BAR_ROW, MENU_BAR_ROW, INT_MIN, 39};
// The date arrows in columns 1 to 3 of rows 1 (up) and 3 (down), and the
// "tonight" button beside the lower one.
inline constexpr CellArea DATE_UP_AREA = {1, 1, INT_MIN, 3};
inline constexpr CellArea DATE_DOWN_AREA = {3, 3, INT_MIN, 3};
inline constexpr CellArea TONIGHT_AREA = {3, 3, 4, 11};

// The time step's value (row 2) and the arrow of its direction above it
// (row 1), columns 39 and 40 from the menu's column.
constexpr CellArea step_value_area(int menu_col) { return {2, 2, menu_col + 39, menu_col + 40}; }
constexpr CellArea step_direction_area(int menu_col) { return {1, 1, menu_col + 39, menu_col + 40}; }
