// The contents of planet.dat: fundamental arguments and, for the Earth and
// seven planets, mean orbital elements with their periodic terms.
#pragma once

#include <string>
#include <vector>

struct PlanetTerm {
    float multipliers[8] = {0, 0, 0, 0, 0, 0, 0, 0};  // m1..m8
    // Ua, Va, Ul, Vl, Uk, Vk, Uh, Vh: U multiplies the sine, V the cosine.
    float amplitudes[8] = {0, 0, 0, 0, 0, 0, 0, 0};
};

struct PlanetBody {
    std::string name;
    float a0 = 0;                    // semi-major axis, au
    double L[3] = {0, 0, 0};         // mean longitude, rad, per century (^2)
    float k[3] = {0, 0, 0};          // e cos(varpi)
    float h[3] = {0, 0, 0};          // e sin(varpi)
    float q[3] = {0, 0, 0};          // sin(i/2) cos(node)
    float p[3] = {0, 0, 0};          // sin(i/2) sin(node)
    std::vector<PlanetTerm> terms;
};

inline constexpr int PLANET_BODY_COUNT = 8;  // 0 Earth, 1..7 Mercury..Neptune

struct PlanetSeries {
    double arg_f0[8] = {0, 0, 0, 0, 0, 0, 0, 0};  // A_j = f0 + f1 T, radians
    double arg_f1[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    PlanetBody bodies[PLANET_BODY_COUNT];
};

// planet.dat as read once by the program (the results are those of reading
// it on every pass: they depend only on its content and on T). Read-only
// data, kept apart from the results of the passes, which copy cheaply.
struct PlanetSeriesCache {
    PlanetSeries series;
    bool loaded = false;
    std::string path;
};
