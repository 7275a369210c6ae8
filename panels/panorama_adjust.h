// The horizon adjustment mode of the horizon view: the arrow keys shift the
// panorama a pixel at a time, Enter stores the shift in the settings file
// and leaves, Escape leaves without storing (the shift stays in use for the
// rest of the run).
#pragma once

#include "state/app_state.h"
#include "state/pass_result.h"

// The two lines of the mode's prompt, written at text rows 7 and 8,
// column 45, in HORIZON_ADJUST_PROMPT_INK.
inline constexpr const char HORIZON_ADJUST_PROMPT_1[] = " Use arrow keys to adjust position of horizon ";
inline constexpr const char HORIZON_ADJUST_PROMPT_2[] = " exit: Esc - without save   Enter - with save ";

// A failed save is written under the prompt at row 9 in
// HORIZON_SAVE_FAILURE_INK.

// One pass while horizon_adjust is FLAG_SET: writes the prompt on the current
// drawing page, then handles st.ui.key. Left/right arrow: horizon_dx -/+ 1;
// up/down arrow: horizon_dy +/- 1 (never beyond SETTINGS_HORIZON_OFFSET_MAX);
// Enter: write_settings and leave the mode, or, when the write fails, stay
// with st.ui.save_failure = "not saved: <reason>" shown under the prompt (and
// on stderr);
// Escape: the key becomes a blank (so it cannot end the program), pause
// 200 ms, leave the mode. Each of these sets result = Redraw and returns
// true; any other key (or none) returns false for the normal key handling.
bool horizon_adjust_rule(AppState& st, PassResult& result);
