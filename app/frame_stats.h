// Redraw-rate statistics of the window program, printed on request
// (VESPERA_FRAME_STATS=1) to standard error when it ends: how many pages
// were shown per second while the animation ran, and how long the backend
// took to show each.
#pragma once

#include <string>

// True when the environment value asks for the statistics ("1").
bool frame_stats_wanted(const char* env_value);

// "vespera: animation: 512 frames in 10.02 s: 51.1 per second; showing a
// frame 0.84 ms (window surface)". Seconds of 0 or less give a rate of 0.
std::string frame_stats_text(long frames, double seconds, double present_seconds,
                             const std::string& path_name);

// Monotonic seconds (steady clock).
double monotonic_seconds();
