// The shower panels over the application state: the source list in the
// left panel column, the custom radiant's input box and the list of
// showers, and their click rules.
#pragma once

#include "app/app_state.h"
#include "app/main_loop.h"

// Source list (left column; not in full-screen mode). Writes list_row of
// every active radiant and the selected shower's name stamp.
void draw_source_list_panel(AppState& st);
// The custom radiant's input box (switch on, no coordinates yet, not in
// full-screen mode).
void draw_custom_radiant_panel(AppState& st);
// The list of showers window (open, not in full-screen mode).
void draw_shower_list_panel(AppState& st);

// A left click on a source-list row selects that row's shower.
bool source_list_click(AppState& st, PassResult& result);
// Left clicks in the custom radiant's box and in the list of showers.
bool shower_panels_click(AppState& st, PassResult& result);
