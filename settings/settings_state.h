// What the settings file holds in memory: the five localities, which one is
// in use, and the horizon picture set with its offsets.
#pragma once

#include <string>

#include "settings/locality.h"

struct SettingsState {
    Locality localities[6];     // 1..5
    int selected_locality = 0;  // 1..5, 0 when the place was changed by hand
    int previous_locality = 0;  // the locality the R key returns to
    std::string horizon_prefix;  // file-name stem of the horizon picture set
    // A prefix the file held but that was refused (absolute, "..", ...):
    // not used, but written back as it was so a save does not erase it.
    std::string refused_horizon_prefix;
    int horizon_dy = 0, horizon_dx = 0;  // offsets of the panorama picture, pixels
};
