// The two kinds of yes/no fields of the application state.
//
// A switch the user toggles (layers, panels, help, full screen, animation)
// holds +1 (on) or -1 (off) and is toggled by a change of sign; the state
// record and its JSON keep those numbers. A few internal flags (first pass,
// horizon adjustment, panorama in use, the main-locality mark) hold 1 or 0.
// Both live here, below the map, shower and settings code that all use them.
#pragma once

enum Switch : int {
    SWITCH_OFF = -1,
    SWITCH_ON = +1,
};

// A change of sign: on becomes off and off becomes on.
inline void toggle_switch(int& s) { s = -s; }

enum Flag : int {
    FLAG_CLEAR = 0,
    FLAG_SET = 1,
};
