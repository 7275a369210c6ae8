#include "panels/menu_area.h"

#include "state/menu_texts.h"

namespace {

// Rows below the bar that hold the date, the steps and the bar itself.
constexpr int LAST_BAR_ROW = 2;

struct SubmenuBox {
    int first_col, width, last_row;
};

SubmenuBox submenu_box(const ShownState& st, int item) {
    switch (item) {
        case MENU_DISPLAY:
            return {st.ui.menu_col + DISPLAY_MENU_COL, int(sizeof " Milky Way " - 1), DISPLAY_NIGHT};
        case MENU_LOCK: {
            const int last = st.look.selected_shower != 0 ? LOCK_RADIANT : LOCK_ANT;
            return {st.ui.menu_col + LOCK_MENU_COL, LOCK_MENU_BLANK, lock_menu_row(last)};
        }
        case MENU_MISC:
            return {st.ui.menu_col + MISC_MENU_COL, int(sizeof " Shw. List " - 1), MISC_LAST_ROW};
        default: return {0, 0, 0};
    }
}

}  // namespace

int shown_submenu_at(const ShownState& st, int row, int col) {
    const SubmenuBox b = submenu_box(st, st.ui.open_menu);
    if (b.width == 0) return MENU_NONE;
    const bool inside = row >= SUBMENU_FIRST_ROW && row <= b.last_row && col >= b.first_col &&
                        col < b.first_col + b.width;
    return inside ? st.ui.open_menu : MENU_NONE;
}

bool on_menu(const ShownState& st, int row, int col) {
    return row <= LAST_BAR_ROW || shown_submenu_at(st, row, col) != MENU_NONE;
}
