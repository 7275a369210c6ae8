// Colours the map layers are drawn in on the night sky, shared by the
// tests that find the layers by their pixels.
#pragma once

#include "display/display.h"

inline constexpr Rgb FIGURE = rgb(255, 0, 0);         // constellation figures
inline constexpr Rgb BOUNDARY = rgb(0, 100, 100);     // constellation boundaries
inline constexpr Rgb NAME = rgb(0, 150, 150);         // constellation names
inline constexpr Rgb GRID_GREY = rgb(100, 100, 100);  // coordinate grid
inline constexpr Rgb MARK_GREY = rgb(80, 80, 80);     // 55/60 degree altitude marks
inline constexpr Rgb POLE = rgb(90, 90, 130);         // poles (and the equator)
inline constexpr Rgb ECLIPTIC = rgb(200, 140, 0);
inline constexpr Rgb TICK = rgb(255, 240, 0);         // horizon ticks
inline constexpr Rgb HORIZON = rgb(0, 150, 0);        // horizon line
