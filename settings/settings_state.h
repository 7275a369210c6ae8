// What the settings file holds in memory: the five localities, which one is
// in use, the horizon picture set with its offsets, and night mode.
#pragma once

#include <string>

#include "astro/switches.h"
#include "settings/locality.h"

struct SettingsState {
    Locality localities[6];     // 1..5
    // [1..5]: the line of locality i as the settings file held it, when it
    // could not be read as it stood (the reader told why): a save writes it
    // back unchanged (with the current main mark where the line's fields
    // can be told apart) until a field of the locality is edited. Empty
    // otherwise.
    std::string kept_lines[6];
    int selected_locality = 0;  // 1..5, 0 when the place was changed by hand
    int previous_locality = 0;  // the locality the R key returns to
    std::string horizon_prefix;  // file-name stem of the horizon picture set
    // A prefix the file held but that was refused (absolute, "..", ...):
    // not used, but written back as it was so a save does not erase it.
    std::string refused_horizon_prefix;
    int horizon_dy = 0, horizon_dx = 0;  // offsets of the panorama picture, pixels
    // Line 6 of the file as it stood, when its fields could not be told
    // apart: written back unchanged while the offsets stay 0.
    std::string kept_horizon_line;
    // The whole window in dim reds (SWITCH_ON) or in its colours
    // (SWITCH_OFF): line 7 of the file.
    int night_mode = SWITCH_OFF;
};
