#include "skymap/projection.h"

#include <cmath>
#include <cstring>
#include <type_traits>
#include <numbers>

#include "skymap/sky_context.h"
#include "astro/transforms.h"

namespace {

// The program's pi held in single precision.
constexpr float PI_F = float(PI);
constexpr float HALF_PI_F = PI_F / 2;  // exact halving
constexpr float TWO_PI_F = 2 * PI_F;   // exact doubling
// The exact pi, for the arctangent the projection rounds from.
constexpr double PI_D = std::numbers::pi;

// The horizon line of the horizon view, pixels below the window centre.
constexpr double HORIZON_Y = 330;
// Gnomonic map: largest arc from the centre, in pixels, still drawn.
constexpr double GNOMONIC_REACH = 1000;
// Smallest magnitude of the conic's standard parallel (a parallel at 0
// would put the apex at infinity).
constexpr float CONIC_MIN_LAT = 0.0001f;
// Pointer distances from the origin put in place of 0 (direction of the
// zenith itself is undefined).
constexpr double ZENITH_NUDGE = 0.001, ALLSKY_NUDGE = 0.0001;
// Right ascensions this close to 0 read as 0.
constexpr float RA_SNAP = 0.00029f;

// Rounds to the nearest whole pixel, halves to even. Values far outside
// any window are held at +-1e9 so that the integer conversion is defined
// (the gnomonic divisor can approach 0 when a small scale lets a far
// point through).
inline int to_pixel(double v) {
    if (!(v > -1e9)) v = v == v ? -1e9 : 0.0;  // NaN gives 0
    if (v > 1e9) v = 1e9;
    return nearest(v);
}

// The scale as the forward projection uses it: rounded, halves to even
// (positive and far inside int range).
inline double whole_scale(float scale) {
    const double s = scale;
    return std::fabs(s) < 2e9 ? double(nearest(s)) : std::nearbyint(s);
}

// Arcsine and arccosine as the angle of the vector (cosine, sine) with
// the other component sqrt(1 - y^2). The one-argument arctangent of the
// quotient gives that angle to within a unit in the last place, like the
// two-argument form, at about half its cost (glibc's atan2 saves and
// restores the rounding mode on every call); these run several times
// for every point drawn.
inline double unit_clamp(double y) { return y > 1.0 ? 1.0 : (y < -1.0 ? -1.0 : y); }
inline double asin_of(double y) {
    y = unit_clamp(y);
    return std::atan(y / std::sqrt(1.0 - y * y));  // +-1 gives atan(+-inf) = +-pi/2
}
inline double acos_of(double y) {
    if (y != y) return 0.0;
    y = unit_clamp(y);
    const double s = std::sqrt(1.0 - y * y);
    if (y > 0) return std::atan(s / y);
    if (y < 0) return PI_D - std::atan(s / -y);
    return PI_D / 2;
}

// Wraps an angle into 0..2 pi.
inline double wrap_two_pi(double a) {
    if (a >= 0 && a < TWO_PI_F) return a;
    a = std::fmod(a, double(TWO_PI_F));
    if (a < 0) a += TWO_PI_F;
    return a;
}

// The observer's latitude as its sine and cosine, worked out once per view.
struct Latitude {
    double sin_phi, cos_phi;
};
inline Latitude latitude_trig(float latitude) {
    return {std::sin(double(latitude)), std::cos(double(latitude))};
}

// The altitude, as equatorial_to_horizontal works it out, with its parts.
inline PointAltitude altitude_of(const PointTrig& t, Latitude lat) {
    PointAltitude a;
    a.sine = unit_clamp(lat.sin_phi * t.dec.sin_dec + lat.cos_phi * t.dec.cos_dec * t.ra.cos_ra);
    a.cosine = std::sqrt(1.0 - a.sine * a.sine);
    a.angle = std::atan(a.sine / a.cosine);  // asin_of(sine)
    a.alt = float(a.angle);
    return a;
}

// cos(double(alt)) from the parts, without a cosine: rounding to single
// precision moved the angle by d = alt - angle (below 2^-24 rad, exact in
// double), and cos(angle + d) = cos(angle) (1 - d^2/2) - sin(angle) d to
// within d^3/6 (below 1e-22).
inline double cos_of_stored(const PointAltitude& a) {
    const double d = double(a.alt) - a.angle;
    return a.cosine - a.sine * d - a.cosine * (0.5 * d * d);
}

// Azimuth from the south, -pi..pi, negative east of the meridian, rounded
// to single precision as it would be stored (`az`); the same formulas as
// equatorial_to_horizontal. `angle` is the azimuth before rounding, and
// cos_az, sin_az its cosine and sine.
struct Azimuth {
    float az;
    double angle, cos_az, sin_az;
};
// The azimuth's cosine and its sine without the sign (the components of
// acos_of(k); 1 and 0 where k is undefined, at the poles of the sphere),
// and whether the azimuth is negative (east of the meridian).
struct AzimuthParts {
    double cos_az = 1, sin_az = 0;
    bool east = false;
};
inline AzimuthParts azimuth_parts(const PointTrig& t, Latitude lat, const PointAltitude& alt) {
    const double sin_d = t.dec.sin_dec, cos_d = t.dec.cos_dec;
    const double k = (lat.sin_phi * cos_d * t.ra.cos_ra - lat.cos_phi * sin_d) / cos_of_stored(alt);
    AzimuthParts a;
    if (k == k) {
        a.cos_az = unit_clamp(k);
        a.sin_az = std::sqrt(1.0 - a.cos_az * a.cos_az);
    }
    a.east = cos_d * t.ra.sin_ra < 0;
    return a;
}

inline Azimuth azimuth_of(const PointTrig& t, Latitude lat, const PointAltitude& alt) {
    const AzimuthParts parts = azimuth_parts(t, lat, alt);
    Azimuth out{0, 0, parts.cos_az, parts.sin_az};
    // acos_of(k), keeping the components of its angle (0 where k is undefined).
    out.angle = out.cos_az > 0   ? std::atan(out.sin_az / out.cos_az)
                : out.cos_az < 0 ? PI_D - std::atan(out.sin_az / -out.cos_az)
                                 : PI_D / 2;
    out.az = float(out.angle);
    if (parts.east) {
        out.az = -out.az;
        out.angle = -out.angle;
        out.sin_az = -out.sin_az;
    }
    return out;
}

// Central-azimuth offset of the horizontal views: -pi <= L < pi.
inline float azimuth_offset(float A, float centre_az) {
    if (A < 0) A = float(double(A) + TWO_PI_F);
    float L = float(double(A) - double(centre_az));
    if (L < -PI_F) L = float(double(L) + TWO_PI_F);
    if (L >= PI_F) L = float(double(L) - TWO_PI_F);
    return L;
}

// The direction a = angle + psi of a point on the zenith map,
// as its cosine and sine, where (cos, sin) of `angle` are known and psi
// lies within a few single-precision units of base + n 2pi (n = -1..2,
// the view's prepared turns): the turn by the prepared angle and then by
// the small rest e (|e| < 1e-5; cos e and sin e to e^4/24 and e^5/120,
// below 1e-21). Accurate to about 1e-15, against a sine and a cosine of
// the whole angle. Without prepared turns, or when psi is not near one,
// the sine and cosine of a itself.
struct Turns {
    const double* cos_n = nullptr;  // index n + 1
    const double* sin_n = nullptr;
    double base = 0;
};
inline void direction_of(double a, const Azimuth& az, const Turns& turns, double& cos_a, double& sin_a) {
    if (turns.cos_n) {
        const double psi = a - az.angle;
        // The whole turns: psi - base lies within 1e-5 of -2pi, 0, 2pi or 4pi.
        const double d = psi - turns.base;
        const int i = d < -PI_D ? 0 : d < PI_D ? 1 : d < 3 * PI_D ? 2 : 3;
        const double e = psi - (turns.base + (i - 1) * double(TWO_PI_F));
        if (std::fabs(e) < 1e-5) {
            const double e2 = e * e;
            const double ce = 1 - 0.5 * e2, se = e * (1 - e2 / 6);
            const double cp = turns.cos_n[i] * ce - turns.sin_n[i] * se;
            const double sp = turns.sin_n[i] * ce + turns.cos_n[i] * se;
            cos_a = az.cos_az * cp - az.sin_az * sp;
            sin_a = az.sin_az * cp + az.cos_az * sp;
            return;
        }
    }
    cos_a = std::cos(a);
    sin_a = std::sin(a);
}

ScreenPoint horizon_view(const PointTrig& t, float centre_az, Latitude latitude, double R, int X0,
                         const PointAltitude& alt) {
    const Azimuth az = azimuth_of(t, latitude, alt);
    const float L = azimuth_offset(az.az, centre_az);
    return {to_pixel(X0 + R * L), to_pixel(R * alt.alt - HORIZON_Y)};
}

ScreenPoint zenith_view(const PointTrig& t, float centre_az, Latitude latitude, double R, int X0,
                        const PointAltitude& alt, const Turns& turns) {
    const Azimuth az = azimuth_of(t, latitude, alt);
    const float L = azimuth_offset(az.az, centre_az);
    const float z = HALF_PI_F - alt.alt;  // zenith distance
    const double a = double(L) - HALF_PI_F;
    double cos_a, sin_a;
    direction_of(a, az, turns, cos_a, sin_a);
    return {to_pixel(X0 + R * z * cos_a), to_pixel(R * z * sin_a)};
}

ScreenPoint all_sky(const PointTrig& t, Latitude latitude, double R, float rotation, int X0, int Y0,
                    const PointAltitude& alt) {
    const Azimuth az = azimuth_of(t, latitude, alt);
    const double r = R * double(HALF_PI_F - alt.alt) / HALF_PI_F;
    const float psi = float(double(az.az) - HALF_PI_F + rotation);
    // The sine and cosine in single precision, as the view has always
    // placed its points.
    return {to_pixel(X0 + r * std::cos(psi)), to_pixel(Y0 + r * std::sin(psi))};
}

// Simple conic with one standard parallel (the centre's), apex above the
// window for northern centres and below it for southern ones. `centre` is
// the sine and cosine of centre_dec, used when the parallel is not raised.
ScreenPoint conical(float ra, float dec, float centre_ra, float centre_dec, Latitude centre,
                    double R, int X0) {
    float d0 = centre_dec;
    if (std::fabs(d0) < CONIC_MIN_LAT) d0 = CONIC_MIN_LAT;
    float D = float(double(centre_ra) - double(ra));
    if (D > PI_F) D = float(double(D) - TWO_PI_F);
    if (D < -PI_F) D = float(double(D) + TWO_PI_F);
    const Latitude parallel = d0 == centre_dec ? centre : latitude_trig(d0);
    const double sin_d0 = parallel.sin_phi;
    const double cot_d0 = parallel.cos_phi / sin_d0;
    const float t = float(double(D) * sin_d0);  // angle about the apex
    const double rho = R * (cot_d0 + double(d0) - double(dec));  // distance from the apex
    return {to_pixel(X0 + rho * std::sin(t)), to_pixel(R * cot_d0 - rho * std::cos(t))};
}

ScreenPoint gnomonic(const PointTrig& t, Latitude centre, double R, float rotation, int X0) {
    const double sin_d0 = centre.sin_phi, cos_d0 = centre.cos_phi;
    const double sin_d = t.dec.sin_dec, cos_d = t.dec.cos_dec;
    const double sin_da = t.ra.sin_ra, cos_da = t.ra.cos_ra;
    const double D = sin_d0 * sin_d + cos_d0 * cos_d * cos_da;  // cosine of the arc
    if (R * acos_of(D) > GNOMONIC_REACH) return OFF_MAP_POINT;
    int x = to_pixel(-R * cos_d * sin_da / D);
    int y = to_pixel(R * (cos_d0 * sin_d - sin_d0 * cos_d * cos_da) / D);
    if (rotation != 0) {
        // Turns the already rounded offsets, as the map has always done.
        const double c = std::cos(double(rotation)), s = std::sin(double(rotation));
        const int xr = to_pixel(x * c - y * s);
        y = to_pixel(x * s + y * c);
        x = xr;
    }
    return {x + X0, y};
}

// The angle whose sine and cosine a point of projection `type` needs
// besides its declination's (see RaTrig).
inline bool uses_ra_angle(int type) {
    return type == HorizonView || type == ZenithView || type == AllSky || type == Gnomonic;
}
inline double ra_angle(int type, float ra, float centre_lon, float sidereal_time) {
    return type == Gnomonic ? double(ra) - double(centre_lon) : double(sidereal_time) - double(ra);
}
inline RaTrig ra_trig_of(int type, float ra, float centre_lon, float sidereal_time) {
    if (!uses_ra_angle(type)) return {};
    const double a = ra_angle(type, ra, centre_lon, sidereal_time);
    return {std::sin(a), std::cos(a)};
}

// With `known_alt`, the altitude altitude_of() gave for this very point;
// `turns` as prepared for this view, or none.
ScreenPoint project(int type, float ra, float dec, const PointTrig& t, float centre_lon,
                    float centre_lat, Latitude centre_trig, Latitude latitude, float scale,
                    float rotation, int origin_x, int origin_y, const PointAltitude* known_alt = nullptr,
                    const Turns& turns = Turns{}) {
    const double R = scale;
    switch (type) {
        case HorizonView:
            return horizon_view(t, centre_lon, latitude, R, origin_x, known_alt ? *known_alt : altitude_of(t, latitude));
        case ZenithView:
            return zenith_view(t, centre_lon, latitude, R, origin_x, known_alt ? *known_alt : altitude_of(t, latitude),
                               turns);
        case Conical: return conical(ra, dec, centre_lon, centre_lat, centre_trig, R, origin_x);
        case Gnomonic: return gnomonic(t, centre_trig, R, rotation, origin_x);
        case AllSky:
            return all_sky(t, latitude, R, rotation, origin_x, origin_y,
                           known_alt ? *known_alt : altitude_of(t, latitude));
        default: return {0, 0};
    }
}

// The point's own sines and cosines, worked out for the one point.
inline PointTrig point_trig(int type, float ra, float dec, float centre_lon, float sidereal_time) {
    if (!uses_ra_angle(type)) return {};
    return {ra_trig_of(type, ra, centre_lon, sidereal_time), dec_trig(dec)};
}

}  // namespace

ScreenPoint project_to_screen(int type, float ra, float dec, float centre_lon,
                              float centre_lat, float latitude, float sidereal_time,
                              float scale, float rotation, int origin_x, int origin_y) {
    return project(type, ra, dec, point_trig(type, ra, dec, centre_lon, sidereal_time), centre_lon,
                   centre_lat, latitude_trig(centre_lat), latitude_trig(latitude), scale, rotation,
                   origin_x, origin_y);
}

DecTrig dec_trig(float dec) {
    const double d = dec;
    return {std::sin(d), std::cos(d)};
}

RaTrig ra_trig(const ProjectionParams& p, float ra) {
    return ra_trig_of(p.type, ra, p.centre_lon, p.sidereal_time);
}

RaTrig ra_trig_from(const ProjectionParams& p, double sin_ra, double cos_ra) {
    if (!uses_ra_angle(p.type)) return {};
    const bool ready = p.trig_ready && p.trig_centre_lon == p.centre_lon && p.trig_sidereal_time == p.sidereal_time;
    if (p.type == Gnomonic) {
        // sin and cos of ra - centre_lon
        const double s = ready ? p.sin_centre_lon : std::sin(double(p.centre_lon));
        const double c = ready ? p.cos_centre_lon : std::cos(double(p.centre_lon));
        return {sin_ra * c - cos_ra * s, cos_ra * c + sin_ra * s};
    }
    // sin and cos of sidereal_time - ra
    const double s = ready ? p.sin_sidereal_time : std::sin(double(p.sidereal_time));
    const double c = ready ? p.cos_sidereal_time : std::cos(double(p.sidereal_time));
    return {s * cos_ra - c * sin_ra, c * cos_ra + s * sin_ra};
}

namespace {

template <class T>
bool same_bits(T a, T b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

// Every field of ProjectionParams, in its order (a field added there must
// be added here: the size below is the check).
static_assert(sizeof(ProjectionParams) == 192, "same_projection compares every field of ProjectionParams");
bool same_projection(const ProjectionParams& a, const ProjectionParams& b) {
    bool same = a.type == b.type && same_bits(a.centre_lon, b.centre_lon) && same_bits(a.centre_lat, b.centre_lat) &&
                same_bits(a.latitude, b.latitude) && same_bits(a.sidereal_time, b.sidereal_time) &&
                same_bits(a.scale, b.scale) && same_bits(a.rotation, b.rotation) && a.origin_x == b.origin_x &&
                a.origin_y == b.origin_y && a.trig_ready == b.trig_ready &&
                same_bits(a.trig_latitude, b.trig_latitude) && same_bits(a.trig_centre_lat, b.trig_centre_lat) &&
                same_bits(a.trig_centre_lon, b.trig_centre_lon) &&
                same_bits(a.trig_sidereal_time, b.trig_sidereal_time) && same_bits(a.sin_latitude, b.sin_latitude) &&
                same_bits(a.cos_latitude, b.cos_latitude) && same_bits(a.sin_centre_lat, b.sin_centre_lat) &&
                same_bits(a.cos_centre_lat, b.cos_centre_lat) && same_bits(a.sin_centre_lon, b.sin_centre_lon) &&
                same_bits(a.cos_centre_lon, b.cos_centre_lon) && same_bits(a.sin_sidereal_time, b.sin_sidereal_time) &&
                same_bits(a.cos_sidereal_time, b.cos_sidereal_time) && same_bits(a.turn_base, b.turn_base);
    for (int k = 0; k < 4 && same; ++k)
        same = same_bits(a.turn_cos[k], b.turn_cos[k]) && same_bits(a.turn_sin[k], b.turn_sin[k]);
    return same;
}

void prepare_projection_trig(ProjectionParams& p) {
    const Latitude c = latitude_trig(p.centre_lat), l = latitude_trig(p.latitude);
    p.trig_centre_lat = p.centre_lat, p.sin_centre_lat = c.sin_phi, p.cos_centre_lat = c.cos_phi;
    p.trig_latitude = p.latitude, p.sin_latitude = l.sin_phi, p.cos_latitude = l.cos_phi;
    p.trig_centre_lon = p.centre_lon, p.trig_sidereal_time = p.sidereal_time;
    p.sin_centre_lon = std::sin(double(p.centre_lon)), p.cos_centre_lon = std::cos(double(p.centre_lon));
    p.sin_sidereal_time = std::sin(double(p.sidereal_time)), p.cos_sidereal_time = std::cos(double(p.sidereal_time));
    // The zenith view turns the azimuth by -centre_lon - pi/2 (see
    // zenith_view).
    p.turn_base = -double(p.centre_lon) - HALF_PI_F;
    for (int i = 0; i < 4; ++i) {
        const double a = p.turn_base + (i - 1) * double(TWO_PI_F);
        p.turn_cos[i] = std::cos(a), p.turn_sin[i] = std::sin(a);
    }
    p.trig_ready = true;
}

ProjectionParams projection_params(const SkyView& view, float latitude, float sidereal_time) {
    ProjectionParams p;
    p.type = view.projection;
    p.centre_lon = view.view_centre_lon;
    p.centre_lat = view.view_centre_lat;
    p.latitude = latitude;
    p.sidereal_time = sidereal_time;
    p.scale = view.map_scale;
    p.rotation = view.map_rotation;
    p.origin_x = view.map_origin_x;
    p.origin_y = view.map_origin_y;
    prepare_projection_trig(p);
    return p;
}

ProjectionParams projection_params(const SkyContext& sky) {
    return projection_params(sky.view, sky.place.observer_latitude,
                             sky.astro.time.local_sidereal_time);
}

namespace {

// The sines and cosines prepared with the view, unless a field was
// changed after (compared bit for bit: the same float gives the same
// double trigonometry).
bool trig_ready(const ProjectionParams& p) {
    return p.trig_ready && p.trig_latitude == p.latitude && p.trig_centre_lat == p.centre_lat;
}
bool turns_ready(const ProjectionParams& p) {
    return trig_ready(p) && p.trig_centre_lon == p.centre_lon;
}

ScreenPoint project_params(const ProjectionParams& p, float ra, float dec, const PointTrig& t,
                           const PointAltitude* known_alt = nullptr) {
    const bool ready = trig_ready(p);
    const Latitude c = ready ? Latitude{p.sin_centre_lat, p.cos_centre_lat} : latitude_trig(p.centre_lat);
    const Latitude l = ready ? Latitude{p.sin_latitude, p.cos_latitude} : latitude_trig(p.latitude);
    const Turns turns = turns_ready(p) ? Turns{p.turn_cos, p.turn_sin, p.turn_base} : Turns{};
    return project(p.type, ra, dec, t, p.centre_lon, p.centre_lat, c, l,
                   float(whole_scale(p.scale)), p.rotation, p.origin_x, p.origin_y, known_alt, turns);
}

}  // namespace

ScreenPoint project_to_screen(const ProjectionParams& p, float ra, float dec) {
    return project_params(p, ra, dec, point_trig(p.type, ra, dec, p.centre_lon, p.sidereal_time));
}

ScreenPoint project_to_screen(const ProjectionParams& p, float ra, float dec, const PointTrig& t) {
    return project_params(p, ra, dec, t);
}

namespace {

// Arctangent of y / x in -pi..pi to within 1e-8 rad, for estimates only:
// the odd polynomial of Abramowitz and Stegun 4.4.49 (|error| <= 2e-8 on
// 0..1), taken to the other octants by symmetry.
double estimate_atan2(double y, double x) {
    const double ax = std::fabs(x), ay = std::fabs(y);
    if (ax == 0 && ay == 0) return 0;
    const bool steep = ay > ax;
    const double q = steep ? ax / ay : ay / ax, q2 = q * q;
    double r = q * (0.9999993329 +
                    q2 * (-0.3332985605 +
                          q2 * (0.1994653599 +
                                q2 * (-0.1390853351 +
                                      q2 * (0.0964200441 +
                                            q2 * (-0.0559098861 + q2 * (0.0218612288 - q2 * 0.0040540580)))))));
    if (steep) r = PI_D / 2 - r;
    if (x < 0) r = PI_D - r;
    return y < 0 ? -r : r;
}

}  // namespace

bool estimate_place(const ProjectionParams& p, const PointTrig& t, const PointAltitude& alt, double& x,
                    double& y) {
    if ((p.type != HorizonView && p.type != ZenithView) || !turns_ready(p)) return false;
    const AzimuthParts parts = azimuth_parts(t, Latitude{p.sin_latitude, p.cos_latitude}, alt);
    const double cos_A = parts.cos_az, sin_A = parts.east ? -parts.sin_az : parts.sin_az;
    // The prepared turn by -centre_lon - pi/2 (the quarter turn in single
    // precision: 4e-8 rad off, far below the estimate's tolerance).
    const double tc = p.turn_cos[1], ts = p.turn_sin[1];
    const double R = whole_scale(p.scale);
    if (p.type == ZenithView) {
        const double z = double(HALF_PI_F - alt.alt);
        x = p.origin_x + R * z * (cos_A * tc - sin_A * ts);
        y = R * z * (sin_A * tc + cos_A * ts);
    } else {
        // Offset from the centre azimuth: cos(-c) = -sin(-c - pi/2) and
        // sin(-c) = cos(-c - pi/2).
        const double cos_c = -ts, sin_c = tc;
        const double L = estimate_atan2(sin_A * cos_c + cos_A * sin_c, cos_A * cos_c - sin_A * sin_c);
        // Right behind the centre the placed point may lie at either end.
        if (std::fabs(L) > PI_D - 1e-4) return false;
        x = p.origin_x + R * L;
        y = R * double(alt.alt) - HORIZON_Y;
    }
    return true;
}

bool places_by_altitude(int type) { return type == HorizonView || type == ZenithView || type == AllSky; }

PointAltitude projected_altitude(const ProjectionParams& p, const PointTrig& t) {
    const Latitude l = trig_ready(p) ? Latitude{p.sin_latitude, p.cos_latitude} : latitude_trig(p.latitude);
    return altitude_of(t, l);
}

ScreenPoint project_to_screen(const ProjectionParams& p, float ra, float dec, const PointTrig& t,
                              const PointAltitude& alt) {
    return project_params(p, ra, dec, t, places_by_altitude(p.type) ? &alt : nullptr);
}

ScreenPoint pointer_to_logical(int px, int py, int width, int height) {
    return {to_pixel(px - width / 2.0 + 1), to_pixel((height - py) - height / 2.0 - 1)};
}

SkyPointer logical_to_sky_radec(int x, int y, const ProjectionParams& p) {
    SkyPointer out;
    out.centre_lat = p.centre_lat;
    const double R = p.scale;  // unrounded
    const double dx = double(x) - p.origin_x;
    float ra = 0, dec = 0;
    // The horizontal family reads azimuth and altitude off the map first.
    bool horizontal = false;
    float A = 0, h = 0;
    switch (p.type) {
        case HorizonView:
            A = float(dx / R + p.centre_lon);
            h = float((y + HORIZON_Y) / R);
            horizontal = true;
            break;
        case ZenithView: {
            double d = std::hypot(dx, double(y));
            if (d == 0) d = ZENITH_NUDGE;
            float psi = float(acos_of(dx / d));
            if (y < 0) psi = TWO_PI_F - psi;
            h = float(HALF_PI_F - d / R);
            A = float(double(psi) + p.centre_lon + HALF_PI_F);
            horizontal = true;
            break;
        }
        case AllSky: {
            const double dy = double(y) - p.origin_y;
            double d = std::hypot(dx, dy);
            if (d == 0) d = ALLSKY_NUDGE;
            float psi = float(acos_of(dx / d));
            if (dy < 0) psi = -psi;
            h = float(HALF_PI_F - HALF_PI_F * d / R);
            A = float(HALF_PI_F + double(psi) - p.rotation);
            horizontal = true;
            break;
        }
        case Conical: {
            float d0 = p.centre_lat;
            if (std::fabs(d0) < CONIC_MIN_LAT) d0 = CONIC_MIN_LAT;
            out.centre_lat = d0;
            const double sin_d0 = std::sin(double(d0));
            const double apex = R * std::cos(double(d0)) / sin_d0;  // apex height
            const double v = y - apex;
            // Angle about the apex, measured from the downward direction
            // (northern cone) or upward (southern cone), in the full
            // -pi..pi range; atan alone would fold the part of a wide cone
            // that lies above the apex.
            const double sgn = d0 > 0 ? 1.0 : -1.0;
            const double t = std::atan2(sgn * dx, -sgn * v);
            const double sin_t = std::sin(t), cos_t = std::cos(t);
            // Distance from the apex, signed like the cone; taken from the
            // larger of the two components so that the column through the
            // apex (sin t = 0) and the row through it stay exact.
            double rho = std::fabs(sin_t) >= std::fabs(cos_t) ? dx / sin_t : -v / cos_t;
            rho = std::nearbyint(rho);
            const double D = t / sin_d0;
            ra = float(wrap_two_pi(double(p.centre_lon) - D));
            // Inside the arc that images the pole (around the apex) there
            // is no sky; the nearest sky point is the pole itself.
            double d = double(d0) - (rho - apex) / R;
            if (d > HALF_PI_F) d = HALF_PI_F;
            if (d < -HALF_PI_F) d = -HALF_PI_F;
            dec = float(d);
            break;
        }
        case Gnomonic: {
            const double c = std::cos(-double(p.rotation)), s = std::sin(-double(p.rotation));
            const double u = dx * c - y * s, w = dx * s + y * c;
            const double xi = u / R, eta = w / R;
            const double q = std::sqrt(xi * xi + 1 + eta * eta);
            const double d0 = p.centre_lat;
            const double sin_d0 = std::sin(d0), cos_d0 = std::cos(d0);
            dec = float(asin_of((sin_d0 + eta * cos_d0) / q));
            // Offset in right ascension from both of its components: exact
            // beyond 90 degrees from the centre and at the pole itself.
            const double delta = std::atan2(-xi, cos_d0 - eta * sin_d0);
            ra = float(wrap_two_pi(double(p.centre_lon) + delta));
            break;
        }
        default: break;
    }
    if (horizontal) {
        const EquatorialPlace e = horizontal_to_equatorial_place(A, h, p.sidereal_time, p.latitude);
        ra = e.ra, dec = e.dec;
    }
    if (std::fabs(ra) < RA_SNAP) ra = 0;
    out.ra = ra;
    out.dec = dec;
    return out;
}

SkyPointer logical_to_sky(int x, int y, const ProjectionParams& p) {
    SkyPointer out = logical_to_sky_radec(x, y, p);
    out.az = equatorial_to_horizontal(0, out.ra, out.dec, p.sidereal_time, p.latitude);
    out.alt = equatorial_to_horizontal(1, out.ra, out.dec, p.sidereal_time, p.latitude);
    return out;
}

SkyPointer screen_to_sky(int px, int py, int width, int height, const ProjectionParams& p) {
    const ScreenPoint q = pointer_to_logical(px, py, width, height);
    return logical_to_sky(q.x, q.y, p);
}
