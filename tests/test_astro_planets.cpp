#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "state/app_state.h"
#include "app/pipeline.h"
#include "astro/astro_constants.h"
#include "astro/astro_pass.h"
#include "astro/planets.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Eight fundamental arguments: A1 = T (rad), the others zero.
const char* const ARGS = "0,1\n0,0\n0,0\n0,0\n0,0\n0,0\n0,0\n0,0\n";

// A series with the Earth (circular, a = 1) and one more body given by
// its element line and terms; the remaining bodies are left out (zero).
PlanetSeries series_from(const std::string& body1_elements, const std::string& body1_terms = "",
                         int body1_term_count = 0) {
    std::string text = ARGS;
    text += "0,Earth\n1,1.5,0,0, 0,0,0, 0,0,0, 0,0,0, 0,0,0\n";
    text += std::to_string(body1_term_count) + ",Test\n" + body1_elements + "\n" + body1_terms;
    TextInput in;
    text_from_string(in, text);
    PlanetSeries s;
    read_planet_series(in, s);
    return s;
}

// Heliocentric ecliptic longitude, latitude (J2000.0) and distance.
void ecliptic_of(const PlanetSeries& s, int b, double T, double& lon, double& lat, double& r) {
    double v[3];
    planet_heliocentric(s, b, T, v);
    const double ce = std::cos(OBLIQUITY_J2000), se = std::sin(OBLIQUITY_J2000);
    const double y = v[1] * ce + v[2] * se, z = -v[1] * se + v[2] * ce;
    r = std::sqrt(v[0] * v[0] + y * y + z * z);
    lon = std::atan2(y, v[0]);
    if (lon < 0) lon += 2 * kPi;
    lat = std::asin(z / r);
}

std::string read_all(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

}  // namespace

// With no periodic terms the orbit is the Keplerian ellipse of the mean
// elements: circular orbit at the mean longitude; perihelion and aphelion
// distances a(1 - e), a(1 + e) in the direction of varpi; an inclined orbit
// reaches latitude i at 90 deg past the node.
TEST(AstroPlanets, PureKeplerianOrbits) {
    double lon, lat, r;
    // Circular, lambda = 2.0 + 0.5 T.
    PlanetSeries s = series_from("2,2.0,0.5,0, 0,0,0, 0,0,0, 0,0,0, 0,0,0");
    ecliptic_of(s, 1, 0.4, lon, lat, r);
    EXPECT_NEAR(lon, 2.2, 1e-12);
    EXPECT_NEAR(lat, 0, 1e-12);
    EXPECT_NEAR(r, 2, 1e-6);
    // e = 0.2, varpi = 1.0 (k = e cos varpi, h = e sin varpi).
    const double k = 0.2 * std::cos(1.0), h = 0.2 * std::sin(1.0);
    char el[200];
    std::snprintf(el, sizeof el, "1,1.0,0,0, %.9f,0,0, %.9f,0,0, 0,0,0, 0,0,0", k, h);
    s = series_from(el);
    ecliptic_of(s, 1, 0, lon, lat, r);
    EXPECT_NEAR(r, 0.8, 1e-6);
    EXPECT_NEAR(lon, 1.0, 1e-6);
    std::snprintf(el, sizeof el, "1,%.9f,0,0, %.9f,0,0, %.9f,0,0, 0,0,0, 0,0,0", 1.0 + kPi, k, h);
    s = series_from(el);
    ecliptic_of(s, 1, 0, lon, lat, r);
    EXPECT_NEAR(r, 1.2, 1e-6);
    EXPECT_NEAR(lon, 1.0 + kPi, 1e-6);
    // i = 0.3, node = 0.5, circular; 90 deg past the node.
    const double q = std::sin(0.15) * std::cos(0.5), p = std::sin(0.15) * std::sin(0.5);
    std::snprintf(el, sizeof el, "1,%.9f,0,0, 0,0,0, 0,0,0, %.9f,0,0, %.9f,0,0", 0.5 + kPi / 2, q, p);
    s = series_from(el);
    ecliptic_of(s, 1, 0, lon, lat, r);
    EXPECT_NEAR(lat, 0.3, 1e-6);
}

// A term whose sine amplitude of lambda is not whole is multiplied by T in
// all four corrections; a whole one is not. At T = 0 the mixed term is gone.
TEST(AstroPlanets, MixedTermsCarryT) {
    const std::string circular = "1,0.3,0,0, 0,0,0, 0,0,0, 0,0,0, 0,0,0";
    // Argument phi = A1 = T; amplitudes in 1e-7 (body 1).
    const PlanetSeries whole = series_from(circular, "1,0,0,0,0,0,0,0\n0,0,12,0,0,0,0,0\n", 1);
    const PlanetSeries mixed = series_from(circular, "1,0,0,0,0,0,0,0\n0,0,12.5,0,0,0,0,0\n", 1);
    const PlanetSeries radial = series_from(circular, "1,0,0,0,0,0,0,0\n0,4000,12.5,0,0,0,0,0\n", 1);
    double lon, lat, r;
    for (double T : {-0.9, 0.3, 0.8}) {
        const double phi = double(float(T));
        ecliptic_of(whole, 1, T, lon, lat, r);
        EXPECT_NEAR(lon - 0.3, 12e-7 * std::sin(phi), 1e-10) << T;
        ecliptic_of(mixed, 1, T, lon, lat, r);
        EXPECT_NEAR(lon - 0.3, T * 12.5e-7 * std::sin(phi), 1e-10) << T;
        ecliptic_of(radial, 1, T, lon, lat, r);
        EXPECT_NEAR(r - 1.0, T * 4000e-7 * std::cos(phi), 1e-9) << T;
    }
    ecliptic_of(mixed, 1, 0, lon, lat, r);
    EXPECT_NEAR(lon, 0.3, 1e-12);
}

// Geometry of the body table: the Sun is opposite the Earth's heliocentric
// direction; a planet's geocentric place is its vector minus the Earth's.
TEST(AstroPlanets, BodyTableGeometry) {
    // Earth at lambda = 0 (a = 1), body 1 at lambda = pi/2 (a = 2).
    PlanetSeries s = series_from("2,1.5707963267948966,0,0, 0,0,0, 0,0,0, 0,0,0, 0,0,0");
    s.bodies[0].L[0] = 0;
    AstroState a;
    compute_bodies(s, 0, a);
    EXPECT_NEAR(a.body_ra[0], kPi, 1e-6);
    EXPECT_NEAR(a.body_dec[0], 0, 1e-7);
    EXPECT_NEAR(a.body_r[0], 1, 1e-6);
    EXPECT_NEAR(a.body_delta[0], 1, 1e-6);
    // Body 1 at (0, 2) in the ecliptic, the Earth at (1, 0): geocentric (-1, 2).
    EXPECT_NEAR(a.body_r[1], 2, 1e-6);
    EXPECT_NEAR(a.body_delta[1], std::sqrt(5.0), 1e-6);
    double v[3] = {-1, 2 * std::cos(OBLIQUITY_J2000), 2 * std::sin(OBLIQUITY_J2000)};
    EXPECT_NEAR(a.body_ra[1], std::atan2(v[1], v[0]), 1e-6);
    EXPECT_NEAR(a.body_dec[1], std::atan2(v[2], std::hypot(v[0], v[1])), 1e-6);
    for (int b = 0; b < 8; ++b) {
        EXPECT_GE(a.body_ra[b], 0.0f);
        EXPECT_LT(a.body_ra[b], float(2 * kPi));
    }
}

// Missing, short and corrupt files leave zeros, never NaN, and never hang.
TEST(AstroPlanets, BadFilesGiveFiniteZeros) {
    const std::string contents[] = {
        "",                                                  // empty (as a missing file)
        "0,1\n0,0\n0,0\n3,Earth\n1,0.5,1,0,0.01",            // cut inside the first body
        "0,1\n0,0\n0,0\n0,0\n0,0\n0,0\n0,0\n0,0\n2000000000,Earth\n1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n1\n",
        "0,1\n0,0\n0,0\n0,0\n0,0\n0,0\n0,0\n0,0\n-5,Earth\n7,0,0,0,3,0,0,4,0,0,2,0,0,0,0,0\n",  // e > 1
        "abc,def\nxyz\n\n,,,,\n",
    };
    for (const std::string& text : contents) {
        TextInput in;
        text_from_string(in, text);
        PlanetSeries s;
        read_planet_series(in, s);
        AstroState a;
        compute_bodies(s, 0.25, a);
        for (int b = 0; b < 8; ++b) {
            EXPECT_TRUE(std::isfinite(a.body_ra[b]) && std::isfinite(a.body_dec[b]) &&
                        std::isfinite(a.body_r[b]) && std::isfinite(a.body_delta[b]))
                << b << " in \"" << text.substr(0, 20) << "\"";
        }
    }
    PlanetSeries s;
    read_planet_series_file("/nonexistent/planet.dat", s);
    EXPECT_EQ(s.bodies[0].a0, 0.0f);
    EXPECT_TRUE(s.bodies[7].terms.empty());
}

// The shipped file: eight bodies in the order the map labels them, with
// their terms, and the tool reproduces it byte for byte.
TEST(AstroPlanets, ShippedFile) {
    const std::string path = std::string(VESPERA_SOURCE_DIR) + "/data/planet.dat";
    PlanetSeries s;
    read_planet_series_file(path, s);
    const char* const names[8] = {"Earth", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"};
    const double a0[8] = {1.0, 0.387, 0.723, 1.524, 5.203, 9.543, 19.22, 30.11};
    for (int b = 0; b < 8; ++b) {
        EXPECT_EQ(s.bodies[b].name, names[b]);
        EXPECT_NEAR(s.bodies[b].a0, a0[b], 0.01 * a0[b]) << names[b];
        EXPECT_FALSE(s.bodies[b].terms.empty()) << names[b];
    }

    FILE* p = popen(("cd " VESPERA_SOURCE_DIR " && python3 tools/planets/make_planet_dat.py --stdout 2>/dev/null"), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int status = pclose(p);
    if (status != 0 && out.empty()) GTEST_SKIP() << "python3 not available";
    EXPECT_EQ(out, read_all(path));
}

// Keeping the series in memory gives the results of reading the file on
// every pass.
TEST(AstroPlanets, CachedSeriesEqualsFreshRead) {
    AppState st;
    st.data.data_root = VESPERA_SOURCE_DIR;
    st.look.settings.selected_locality = 1;
    st.look.place.observer_latitude = 0.87f;
    st.look.place.observer_longitude = 0.96f;
    const int times[][6] = {{1, 1, 1950, 3, 0, 0}, {12, 8, 2024, 22, 30, 0}, {31, 12, 2099, 23, 59, 59}};
    for (const auto& t : times) {
        for (int i = 0; i < 6; ++i) st.look.clock.work_time[i + 1] = t[i];
        run_calculations(st);
        PlanetSeries fresh;
        read_planet_series_file(std::string(VESPERA_SOURCE_DIR) + "/data/planet.dat", fresh);
        AstroState a;
        compute_bodies(fresh, st.calc.astro.time.centuries_j2000, a);
        for (int b = 0; b < 8; ++b) {
            EXPECT_EQ(a.body_ra[b], st.calc.astro.body_ra[b]);
            EXPECT_EQ(a.body_dec[b], st.calc.astro.body_dec[b]);
            EXPECT_EQ(a.body_r[b], st.calc.astro.body_r[b]);
            EXPECT_EQ(a.body_delta[b], st.calc.astro.body_delta[b]);
        }
    }
    EXPECT_TRUE(st.data.planet_cache.loaded);
}
