#include "astro/transforms.h"

#include <cmath>

#include "astro/astro_constants.h"

namespace {

double clamp_unit(double y) {
    if (y > 1.0) return 1.0;
    if (y < -1.0) return -1.0;
    return y;
}

}  // namespace

double clamped_asin(double y) {
    if (std::isnan(y)) return 0.0;
    y = clamp_unit(y);
    return std::atan2(y, std::sqrt(1.0 - y * y));
}

double clamped_acos(double y) {
    if (std::isnan(y)) return 0.0;
    y = clamp_unit(y);
    return std::atan2(std::sqrt(1.0 - y * y), y);
}

namespace {

float horizontal_declination(double A, double h, double phi) {
    return float(clamped_asin(std::sin(phi) * std::sin(h) - std::cos(phi) * std::cos(h) * std::cos(A)));
}

float horizontal_right_ascension(double A, double h, double phi, float dec, float sidereal_time) {
    const double q = (std::cos(phi) * std::sin(h) + std::sin(phi) * std::cos(h) * std::cos(A)) /
                     std::cos(double(dec));
    float H = float(clamped_acos(q));
    if (std::cos(h) * std::sin(A) < 0) H = -H;
    float ra = sidereal_time - H;
    if (ra < 0) ra += TRANSFORM_TWO_PI;
    if (ra >= TRANSFORM_TWO_PI) ra -= TRANSFORM_TWO_PI;
    return ra;
}

}  // namespace

float horizontal_to_equatorial(int selector, float azimuth, float altitude,
                               float sidereal_time, float latitude) {
    if (selector != 0 && selector != 1) return 0.0f;
    const double A = azimuth, h = altitude, phi = latitude;
    const float dec = horizontal_declination(A, h, phi);
    if (selector == 1) return dec;
    return horizontal_right_ascension(A, h, phi, dec, sidereal_time);
}

EquatorialPlace horizontal_to_equatorial_place(float azimuth, float altitude, float sidereal_time,
                                               float latitude) {
    const double A = azimuth, h = altitude, phi = latitude;
    const float dec = horizontal_declination(A, h, phi);
    return {horizontal_right_ascension(A, h, phi, dec, sidereal_time), dec};
}

float equatorial_to_horizontal(int selector, float ra, float dec,
                               float sidereal_time, float latitude) {
    if (selector != 0 && selector != 1) return 0.0f;
    const double H = double(sidereal_time) - double(ra);
    const double d = dec, phi = latitude;
    const float alt = float(clamped_asin(std::sin(phi) * std::sin(d) +
                                         std::cos(phi) * std::cos(d) * std::cos(H)));
    if (selector == 1) return alt;
    const double q = (std::sin(phi) * std::cos(d) * std::cos(H) - std::cos(phi) * std::sin(d)) /
                     std::cos(double(alt));
    float A = float(clamped_acos(q));
    if (std::cos(d) * std::sin(H) < 0) A = -A;
    if (A < 0) A += TRANSFORM_TWO_PI;
    return A;
}

float equatorial_to_ecliptic(int selector, float ra, float dec, float obliquity) {
    if (selector != 0 && selector != 1) return 0.0f;
    const double a = ra, d = dec, e = obliquity;
    const float beta = float(clamped_asin(std::sin(d) * std::cos(e) -
                                          std::cos(d) * std::sin(e) * std::sin(a)));
    if (selector == 1) return beta;
    const double s = (std::sin(d) * std::sin(e) + std::cos(d) * std::cos(e) * std::sin(a)) /
                     std::cos(double(beta));
    float lambda = float(clamped_asin(s));
    // Quadrant: the cosine products of the two systems must agree.
    if (std::fabs(std::cos(double(lambda)) * std::cos(double(beta)) - std::cos(d) * std::cos(a)) >
        0.00001)
        lambda = float(PI) - lambda;
    if (lambda > TRANSFORM_TWO_PI) lambda -= TRANSFORM_TWO_PI;
    if (lambda < 0) lambda += TRANSFORM_TWO_PI;
    return lambda;
}

float ecliptic_to_equatorial(int selector, float lambda, float beta, float obliquity) {
    if (selector != 0 && selector != 1) return 0.0f;
    const double l = lambda, b = beta, e = obliquity;
    const float dec = float(clamped_asin(std::sin(b) * std::cos(e) +
                                         std::cos(b) * std::sin(e) * std::sin(l)));
    if (selector == 1) return dec;
    const double s = (std::cos(b) * std::sin(l) * std::cos(e) - std::sin(b) * std::sin(e)) /
                     std::cos(double(dec));
    float ra = float(clamped_asin(s));
    if ((std::cos(b) * std::cos(l)) / (std::cos(double(dec)) * std::cos(double(ra))) < 0)
        ra = float(PI) - ra;
    if (ra < 0) ra += TRANSFORM_TWO_PI;
    if (ra >= TRANSFORM_TWO_PI) ra -= TRANSFORM_TWO_PI;
    return ra;
}
