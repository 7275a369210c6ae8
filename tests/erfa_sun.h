// The Sun's geocentric ecliptic longitude from ERFA, the reference of the
// tests for the program's solar longitude (the IMO's lambda-sun).
#pragma once

#include <erfa.h>

#include <cmath>

namespace erfa_sun {

// Geometric direction of the Sun (the Earth's heliocentric position turned
// round, eraEpv00), ecliptic and equinox of J2000.0 (eraEqec06 at J2000),
// degrees 0..360, at UT jd_ut with TT = UT + 67 s as the program takes it.
inline double solar_longitude(double jd_ut) {
    constexpr double d2r = 3.14159265358979323846 / 180;
    double pvh[2][3], pvb[2][3], s[3], ra, dec, lon, lat;
    eraEpv00(jd_ut, 67.0 / 86400.0, pvh, pvb);
    for (int i = 0; i < 3; ++i) s[i] = -pvh[0][i];
    eraC2s(s, &ra, &dec);
    eraEqec06(2451545.0, 0.0, ra, dec, &lon, &lat);
    return std::fmod(lon / d2r + 360, 360);
}

// The UT Julian date at which that longitude reaches lambda_deg, by
// bisection within three days either side of jd_near.
inline double crossing(double lambda_deg, double jd_near) {
    double a = jd_near - 3, b = jd_near + 3;
    const auto f = [&](double j) { return std::remainder(solar_longitude(j) - lambda_deg, 360.0); };
    for (int i = 0; i < 60; ++i) {
        const double m = (a + b) / 2;
        ((f(a) < 0) == (f(m) < 0) ? a : b) = m;
    }
    return (a + b) / 2;
}

}  // namespace erfa_sun
