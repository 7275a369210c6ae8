// The watch log on screen (Misc > Watch, key L): the observer, the place,
// the period being edited (its local times, break, clouds, LM, field and
// the count of each code with its key), the reduction of that period and
// of the whole watch (watch/watch_reduction.h), and the words Save, New,
// VMDB that write the watch file, start a new watch and export it for the
// IMO Visual Meteor Database (state/watch_state.h does the work).
//
// A click on a value types it anew (a refused value leaves the old one and
// says why on the message row).
#pragma once

#include "panels/tool_panel_frame.h"
#include "state/app_state.h"
#include "state/pass_result.h"

// The title's text row and column; the panel is WATCH_PANEL_COLS wide.
inline constexpr int WATCH_PANEL_ROW = 6, WATCH_PANEL_COL = 44;
inline constexpr int WATCH_PANEL_COLS = 92;
// Rows from the title: the message, the period's line and its values,
// the count keys' line, the heading of the codes and the first code.
inline constexpr int WATCH_MESSAGE_DR = 4, WATCH_PERIOD_DR = 5, WATCH_VALUES_DR = 6, WATCH_FIELD_DR = 7,
                     WATCH_KEYS_DR = 8, WATCH_CODES_HEADING_DR = 9, WATCH_FIRST_CODE_DR = 10;

// What a click on an area of the panel does.
enum WatchPanelAction : int {
    WATCH_ACT_CLOSE,
    WATCH_ACT_SAVE,
    WATCH_ACT_NEW,
    WATCH_ACT_VMDB,
    WATCH_ACT_PREVIOUS,
    WATCH_ACT_NEXT,
    WATCH_ACT_NEW_PERIOD,
    WATCH_ACT_LM_CALC,
    WATCH_ACT_MAP_CENTRE,  // the field centre from the map's centre
    WATCH_ACT_EDIT,  // types the value `field`
};

// A clickable area: its row and first column from the title's, its width,
// and for an edit the value's width (the typed line's cells).
struct WatchPanelArea {
    int dr, dc, width;
    int action;
    int field = 0;  // WatchField, WATCH_ACT_EDIT
};

inline constexpr WatchPanelArea WATCH_PANEL_AREAS[] = {
    {0, 88, 2, WATCH_ACT_CLOSE},
    {0, 62, 4, WATCH_ACT_SAVE},
    {0, 68, 3, WATCH_ACT_NEW},
    {0, 73, 4, WATCH_ACT_VMDB},
    {1, 9, 32, WATCH_ACT_EDIT, WATCH_FIELD_OBSERVER},
    {1, 54, 9, WATCH_ACT_EDIT, WATCH_FIELD_IMO_CODE},
    {2, 9, 32, WATCH_ACT_EDIT, WATCH_FIELD_SITE},
    {2, 54, 32, WATCH_ACT_EDIT, WATCH_FIELD_COUNTRY},
    {3, 54, 7, WATCH_ACT_EDIT, WATCH_FIELD_ELEVATION},
    {WATCH_PERIOD_DR, 16, 1, WATCH_ACT_PREVIOUS},
    {WATCH_PERIOD_DR, 19, 1, WATCH_ACT_NEXT},
    {WATCH_PERIOD_DR, 23, 10, WATCH_ACT_NEW_PERIOD},
    {WATCH_VALUES_DR, 6, 6, WATCH_ACT_EDIT, WATCH_FIELD_START},
    {WATCH_VALUES_DR, 18, 6, WATCH_ACT_EDIT, WATCH_FIELD_END},
    {WATCH_VALUES_DR, 31, 5, WATCH_ACT_EDIT, WATCH_FIELD_BREAK},
    {WATCH_VALUES_DR, 49, 4, WATCH_ACT_EDIT, WATCH_FIELD_CLOUDS},
    {WATCH_VALUES_DR, 61, 6, WATCH_ACT_EDIT, WATCH_FIELD_LM},
    {WATCH_VALUES_DR, 68, 9, WATCH_ACT_LM_CALC},
    {WATCH_FIELD_DR, 9, 7, WATCH_ACT_EDIT, WATCH_FIELD_FIELD_RA},
    {WATCH_FIELD_DR, 21, 7, WATCH_ACT_EDIT, WATCH_FIELD_FIELD_DEC},
    {WATCH_FIELD_DR, 30, 12, WATCH_ACT_MAP_CENTRE},
};

// The area of an action (and field, for an edit); nullptr when none.
const WatchPanelArea* watch_panel_area(int action, int field = 0);

struct WatchPanelLayout {
    PanelBox box{};
    int code_rows = 0;     // codes of the edited period shown
    int average_rows = 0;  // showers of the averages shown
    int warning_rows = 0;
    int last_row = 0;      // the last text row of the panel
};

WatchPanelLayout watch_panel_layout(const ShownState& st);

// Works out the watch's reduction while the panel is open.
void work_out_watch_panel(AppState& st);
void draw_watch_panel(Display& d, const ShownState& st);
// Clicks inside the open panel: its words and values; the rest of the
// panel takes the click and does nothing.
bool watch_panel_click(AppState& st, PassResult& result);
