#include "panels/tool_panel_frame.h"

#include <string>

#include "display/palette.h"
#include "state/input_pauses.h"

void draw_tool_panel_frame(Display& d, int R, int K, Rgb close_mark) {
    const PanelBox b = tool_panel_box(R, K);
    const double left = logical_x(d, b.left), top = logical_y(d, b.top);
    const double right = logical_x(d, b.right), bottom = logical_y(d, b.bottom);
    fill_box(d, left, top, right, bottom, PANEL_GROUND_GREY);
    box(d, left, top, right, bottom, PANEL_OUTLINE_BLUE);
    const double x1 = logical_x(d, 8 * K + 214), y1 = logical_y(d, 14 * R - 14);
    const double x2 = logical_x(d, 8 * K + 225), y2 = logical_y(d, 14 * R - 3);
    box(d, x1, y1, x2, y2, close_mark);
    line(d, x1, y1, x2, y2, close_mark);
    line(d, x1, y2, x2, y1, close_mark);
}

bool inside_tool_panel(int px, int py, int R, int K) { return tool_panel_box(R, K).contains(px, py); }

bool close_mark_click(AppState& st, const PanelBox& box, const CellArea& mark, int& panel_switch,
                      PassResult& result) {
    if (!box.contains(st.ui.mouse_px, st.ui.mouse_py)) return false;
    if (!mark.contains(st.ui.mouse_row, st.ui.mouse_col)) {
        result = PassResult::Idle;  // the panel covers the map: not a map click
        return true;
    }
    toggle_switch(panel_switch);
    quiet_clicks(st);
    result = PassResult::Redraw;
    return true;
}

void put_on_panel(Display& d, int row, int col, const std::string& text, Rgb fg) {
    set_colours(d, fg, PANEL_GROUND_GREY);
    locate(d, row, col);
    print_text(d, text);
}
