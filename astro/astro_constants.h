// Constants of the astronomy code.
#pragma once

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "datafiles/program_pi.h"

// The program's value of pi (datafiles/program_pi.h tells why it is
// 3.141592654) and its single-precision degree/radian factors.
inline constexpr float DEG = float(PI / 180.0);
inline constexpr float RAD = float(180.0 / PI);

// The four coordinate transforms wrap azimuths and longitudes into 0..2 pi
// with 2 x 3.1415926 in single precision, a shorter pi than PI. It is kept
// apart because a wrapped angle computed with 2 x PI differs in the last
// bits, and the program's published results use this shorter one.
inline constexpr float TRANSFORM_TWO_PI = 2.0f * 3.1415926f;

// Fixed Delta T = TT - UT, 67 s, in days.
inline constexpr double DELTA_T_DAYS = 67.0 / 86400.0;

// Obliquity of the ecliptic of J2000.0, radians: orients the planetary
// orbits from the ecliptic of J2000.0 to the equator.
inline constexpr double OBLIQUITY_J2000 = 0.40909281;

inline constexpr double JD_J2000 = 2451545.0;

// Rounds to the nearest whole number, halves to the even neighbour: the
// rounding used wherever a real value becomes an integer. For values of int
// range (callers keep to it); on x86-64 one conversion instruction in the
// default rounding mode, which the program never changes, instead of a
// library call that saves and restores the floating-point environment.
inline int nearest(double v) {
#if defined(__SSE2__)
    return _mm_cvtsd_si32(_mm_set_sd(v));
#else
    return int(std::nearbyint(v));
#endif
}
