#include "showers/lm_calculator.h"

namespace {

// Floor division (the grid is counted from the title row, and clicks
// above or left of it give negative offsets).
int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

LmClick lm_click_at(int row, int col, int R, int K) {
    LmClick c;
    const int g = floor_div(row - R, 2), i = floor_div(col - K, 3);
    c.grid_row = g, c.grid_col = i;
    if (g == LM_GRID_TITLE && i == LM_CLOSE_GRID_COLUMN) {
        c.kind = LM_CLICK_CLOSE;
    } else if (i >= 0 && i < LM_GRID_COLUMNS && g >= LM_GRID_AREAS_FIRST && g <= LM_GRID_AREAS_LAST) {
        c.kind = LM_CLICK_AREA;
        c.number = 10 * g + i - 9;
    } else if (i >= 0 && i < LM_GRID_COLUMNS && g >= LM_GRID_COUNTS_FIRST && g <= LM_GRID_COUNTS_LAST) {
        c.kind = LM_CLICK_COUNT;
        c.number = 10 * g + i - 49;
    }
    return c;
}

int lm_lookup(const LmAreaData& lm, int area, int count) {
    if (area < 1 || area > LM_AREA_COUNT || count < 1 || count > LM_MAX_STARS) return 0;
    return lm.lm_count_table[area][count];
}
