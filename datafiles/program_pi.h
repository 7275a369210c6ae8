// The program's one value of pi.
//
// PI = 3.141592654 (double precision) is the program's published constant,
// not the closest double to pi: every star position, body position, time
// and picture the program produces was computed with it, and the exact
// value would move results in their last bits (about one star position in
// six hundred by one float step) and so shift pixels. It lives here, in
// the lowest folder that needs it (the star catalogue turns its degrees
// into radians with it); everything above reaches it through
// astro/astro_constants.h, which also derives the degree/radian factors.
#pragma once

inline constexpr double PI = 3.141592654;
