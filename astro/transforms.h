// Directions on the sky between horizontal (azimuth from the south towards
// the west, altitude), equatorial (right ascension, declination) and
// ecliptic (longitude, latitude) coordinates. Radians, single precision in
// and out. Each function computes both angles of the target system and
// returns the one chosen by the selector (0 or 1); any other selector
// returns 0.
//
// Degenerate inputs: where rounding pushes a sine or cosine just outside
// -1..1 (near the zenith, the poles or on the meridian) it is clamped to
// -1..1; at a pole of the source system, where the second angle has no
// value (0/0), the angle is taken as 0.
#pragma once

// Selector 0: right ascension 0 <= alpha < 2 pi; 1: declination.
float horizontal_to_equatorial(int selector, float azimuth, float altitude,
                               float sidereal_time, float latitude);

// Both angles of horizontal_to_equatorial from one evaluation, the same
// values as selectors 0 and 1 give.
struct EquatorialPlace {
    float ra = 0, dec = 0;
};
EquatorialPlace horizontal_to_equatorial_place(float azimuth, float altitude, float sidereal_time,
                                               float latitude);

// Selector 0: azimuth 0 <= A < 2 pi (0 = south, pi/2 = west); 1: altitude.
float equatorial_to_horizontal(int selector, float ra, float dec,
                               float sidereal_time, float latitude);

// Selector 0: ecliptic longitude 0 <= lambda < 2 pi; 1: latitude.
float equatorial_to_ecliptic(int selector, float ra, float dec, float obliquity);

// Selector 0: right ascension 0 <= alpha < 2 pi; 1: declination.
float ecliptic_to_equatorial(int selector, float lambda, float beta, float obliquity);

// asin and acos as atan2(y, sqrt(1 - y^2)) and atan2(sqrt(1 - y^2), y), with
// y clamped to -1..1 and a NaN argument giving the angle 0.
double clamped_asin(double y);
double clamped_acos(double y);
