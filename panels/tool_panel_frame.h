// The frame the tool panels share (ZHR and LM calculators): a grey box
// with a blue outline and a close mark at the right of the title row,
// placed by the title's text row R and column K.
#pragma once

#include <string>

#include "display/display.h"
#include "panels/control_areas.h"
#include "state/app_state.h"
#include "state/pass_result.h"

// A panel's box, pixels from the window's top-left corner: one description
// for its drawing and its clicks.
struct PanelBox {
    int left, top, right, bottom;
    bool contains(int px, int py) const { return px >= left && px <= right && py >= top && py <= bottom; }
};

// The box of the tool panels and of the shower information, placed by the
// title's text row R and column K: (8K - 18, 14R - 20) to (8K + 232, 14R + 258).
constexpr PanelBox tool_panel_box(int R, int K) { return {8 * K - 18, 14 * R - 20, 8 * K + 232, 14 * R + 258}; }
// The lunar-impact panel's box: (8K - 18, 14R) to (8K + 392, 14R + 460).
constexpr PanelBox impacts_panel_box(int R, int K) { return {8 * K - 18, 14 * R, 8 * K + 392, 14 * R + 460}; }

// tool_panel_box, outline 0, 0, 255; close mark from
// (8K + 214, 14R - 14) to (8K + 225, 14R - 3) with both diagonals.
void draw_tool_panel_frame(Display& d, int R, int K, Rgb close_mark);
// True when the pixel (px, py) from the top-left corner lies on the frame.
bool inside_tool_panel(int px, int py, int R, int K);
// A left click on a panel whose only control is its close mark (the cells
// `mark`): outside `box` it is not the panel's (false); on the mark the
// panel's switch goes off (a redraw); elsewhere on the box it does nothing
// and the map under the panel does not take it.
bool close_mark_click(AppState& st, const PanelBox& box, const CellArea& mark, int& panel_switch,
                      PassResult& result);
// Text at (row, col) in fg on the panel's grey.
void put_on_panel(Display& d, int row, int col, const std::string& text, Rgb fg);
