// The year at a glance: its maxima against the instants ERFA's Sun reaches
// the showers' solar longitudes, the Moon at the Perseids' and Geminids'
// maxima against ERFA's Moon and Sun, the best hour and rate of a night
// against a direct evaluation over ERFA's sky (three showers, two places,
// nights of full and new Moon), the kept result, the window's clicks, the
// CSV and the state JSON.
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "app/state_json.h"
#include "panels/year_panel.h"
#include "showers/observer_lm.h"
#include "showers/shower_names.h"
#include "showers/sporadic_rate.h"
#include "showers/year_overview.h"
#include "state/year_scan.h"
#include "tests/erfa_sun.h"
#include "tests/locality_fixture.h"

using locality_test::make_data_root;
using locality_test::Session;

namespace {

constexpr double D2R = 3.14159265358979323846 / 180;
constexpr double AU_KM = 149597870.7;

struct Place {
    const char* name;
    const char* lon;  // packed dd.mmss, as the settings file writes it
    const char* lat;
    double lon_deg, lat_deg;
    int zone_h;
};
constexpr Place CENTRAL_EUROPE = {"50 N", "15.0000", "50.0000", 15.0, 50.0, 1};
constexpr Place SYDNEY = {"34 S", "151.1200", "-33.5200", 151.2, -(33 + 52.0 / 60), 10};

// A data folder with one locality and the real shower table, tracks and
// activity profiles.
std::filesystem::path root_at(const Place& p) {
    const std::string udaje = std::string("\"Here\",") + p.lon + "," + p.lat + "," + std::to_string(p.zone_h) +
                              ",\"STD\",\"SUM\",1\r\n" + "\"\",0,0,0,\"\",\"\",0\r\n\"\",0,0,0,\"\",\"\",0\r\n" +
                              "\"\",0,0,0,\"\",\"\",0\r\n\"\",0,0,0,\"\",\"\",0\r\n\"\",0,0\r\n";
    const auto root = make_data_root(udaje);
    for (const char* f : {"showers.tab", "tracks.tab", "profiles.tab"})
        std::filesystem::create_symlink(std::filesystem::path(VESPERA_SOURCE_DIR) / "data" / f, root / "data" / f);
    return root;
}

int row_of(const ShowerTable& t, const std::string& code) {
    for (int i = 1; i <= t.count_imo; ++i)
        if (t.rows[i].code == code) return i;
    return 0;
}

const YearShowerRow* overview_row(const YearOverview& y, int shower) {
    for (int i = 0; i < y.count; ++i)
        if (y.rows[std::size_t(i)].shower == shower) return &y.rows[std::size_t(i)];
    return nullptr;
}

// UT Julian date of local clock fields t[1..5] in a zone of zone_h hours.
double jd_of_local(const int t[7], int zone_h) {
    double a, b;
    eraCal2jd(t[3], t[2], t[1], &a, &b);
    return a + b + (t[4] * 60 + t[5] - zone_h * 60) / 1440.0;
}

// ERFA's sky at one instant for the rate of one shower: the Sun and the
// Moon in the program's frame (J2000.0 places turned by the mean sidereal
// time, the Moon topocentric), the Moon's phase angle from the geocentric
// elongation, its distance, the solar longitude.
struct ErfaSky {
    double last = 0;  // local sidereal angle, radians
    double sun_alt = 0, moon_alt = 0, moon_az = 0, phase_angle = 0, moon_km = 0, lambda = 0, fraction = 0;
};

ErfaSky erfa_sky(double jd_ut, const Place& p) {
    ErfaSky s;
    const double tt = 67.0 / 86400.0;
    double pvh[2][3], pvb[2][3], sun[3], ra, dec, az, el;
    eraEpv00(jd_ut, tt, pvh, pvb);
    for (int i = 0; i < 3; ++i) sun[i] = -pvh[0][i];
    s.last = eraGmst82(jd_ut, 0) + p.lon_deg * D2R;
    eraC2s(sun, &ra, &dec);
    eraHd2ae(s.last - ra, dec, p.lat_deg * D2R, &az, &el);
    s.sun_alt = el / D2R;

    double pv[2][3], obs[3], topo[3];
    eraMoon98(jd_ut, tt, pv);
    eraGd2gc(1, 0.0, p.lat_deg * D2R, 0.0, obs);
    const double au_m = AU_KM * 1000;
    double o[3] = {obs[0] * std::cos(s.last) / au_m, obs[0] * std::sin(s.last) / au_m, obs[2] / au_m};
    eraPmp(pv[0], o, topo);
    eraC2s(topo, &ra, &dec);
    eraHd2ae(s.last - ra, dec, p.lat_deg * D2R, &az, &el);
    s.moon_alt = el / D2R, s.moon_az = az / D2R;
    const double elongation = eraSepp(pv[0], sun);
    s.phase_angle = 180 - elongation / D2R;
    s.fraction = (1 - std::cos(elongation)) / 2;
    s.moon_km = eraPm(pv[0]) * AU_KM;
    s.lambda = erfa_sun::solar_longitude(jd_ut);
    return s;
}

// HR = ZHR(lambda) sin h r^(LM - 6.5), written out, with the LM under
// ERFA's Sun and Moon looking at the radiant's azimuth, at least
// VIEW_FIELD_MIN_ALT_DEG up; nothing in daylight or with the radiant down.
double direct_rate(const ShowerRecord& row, const ActivityProfile* profile, float ra, float dec, const ErfaSky& s,
                   const Place& p, float dark_lm) {
    double az, el;
    eraHd2ae(s.last - ra, dec, p.lat_deg * D2R, &az, &el);
    const double h = el / D2R;
    if (s.sun_alt > 0 || h <= 0) return 0;
    SkyLmInput in;
    in.dark_lm = dark_lm;
    in.sun_alt_deg = float(s.sun_alt);
    in.moon_alt_deg = float(s.moon_alt);
    in.moon_phase_angle_deg = float(s.phase_angle);
    in.moon_distance_km = float(s.moon_km);
    in.view_alt_deg = view_field_altitude(float(h));
    const double va = in.view_alt_deg * D2R, ma = s.moon_alt * D2R;
    const double cos_sep = std::sin(va) * std::sin(ma) + std::cos(va) * std::cos(ma) * std::cos(az - s.moon_az * D2R);
    in.moon_separation_deg = float(std::acos(std::clamp(cos_sep, -1.0, 1.0)) / D2R);
    const double lm = observer_lm(in);
    return zhr_at(profile, row, float(s.lambda)) * std::sin(h * D2R) * std::pow(double(row.pop_index), lm - 6.5);
}

}  // namespace

// Every IMO shower's maximum in 2027 at 50 N, 15 E (CET): the local date
// and minute at which ERFA's Sun reaches the shower's solar longitude.
TEST(YearOverview, MaximaAreTheSolarLongitudeCrossingsOf2027) {
    Session s(root_at(CENTRAL_EUROPE), "2027-03-01T22:00:00");
    const YearOverview& y = year_overview(s.st);
    ASSERT_TRUE(y.valid);
    ASSERT_EQ(y.year, 2027);
    ASSERT_EQ(y.count, s.st.data.showers.count_imo);
    ASSERT_GE(y.count, 30);
    for (int i = 0; i < y.count; ++i) {
        const YearShowerRow& r = y.rows[std::size_t(i)];
        const ShowerRecord& row = s.st.data.showers.rows[r.shower];
        ASSERT_TRUE(r.found) << row.code;
        double a, b;
        eraCal2jd(2027, row.max_month, int(row.max_day), &a, &b);
        const double ut = erfa_sun::crossing(row.max_lambda, a + b + 0.5);
        // The crossing as local clock fields, to the minute.
        int yy, mm, dd;
        double frac;
        eraJd2cal(ut + 1.0 / 24, 0, &yy, &mm, &dd, &frac);
        EXPECT_EQ(r.max_time[TIME_YEAR], yy) << row.code;
        const double program = jd_of_local(r.max_time.data(), 1);
        EXPECT_NEAR(program, ut, 2.5 / 1440) << row.code;
        // The date may differ only where the crossing lies within the
        // rounding of midnight.
        if (std::fabs(frac - 0.5 / 1440) > 2.5 / 1440 && std::fabs(frac - 1) > 2.5 / 1440) {
            EXPECT_EQ(r.max_time[TIME_MONTH], mm) << row.code;
            EXPECT_EQ(r.max_time[TIME_DAY], dd) << row.code;
        }
    }
}

// The Moon's illuminated fraction at the Perseids' and Geminids' maxima of
// 2027 against ERFA's geocentric elongation (the program's Moon is
// topocentric: the parallax shifts the fraction by under 0.01).
TEST(YearOverview, MoonAtThePerseidAndGeminidMaximaAgainstErfa) {
    Session s(root_at(CENTRAL_EUROPE), "2027-03-01T22:00:00");
    const YearOverview& y = year_overview(s.st);
    for (const char* code : {"PER", "GEM"}) {
        const YearShowerRow* r = overview_row(y, row_of(s.st.data.showers, code));
        ASSERT_NE(r, nullptr) << code;
        const ErfaSky sky = erfa_sky(jd_of_local(r->max_time.data(), 1), CENTRAL_EUROPE);
        EXPECT_NEAR(r->moon_fraction, sky.fraction, 0.01) << code;
    }
}

// The best moment of the night of maximum and its rate against the direct
// evaluation on the same 20-minute steps: the Perseids, Geminids and
// Quadrantids in years of new and of full Moon at their maxima, from
// central Europe and from Sydney (where the Perseids never rise).
TEST(YearOverview, BestRateAgainstADirectEvaluation) {
    const struct {
        const char* code;
        int year;
        bool full_moon;  // else new
    } cases[] = {
        {"PER", 2026, false}, {"PER", 2030, true}, {"GEM", 2028, false},
        {"GEM", 2027, true},  {"QUA", 2030, false}, {"QUA", 2026, true},
    };
    for (const Place& p : {CENTRAL_EUROPE, SYDNEY}) {
        const auto root = root_at(p);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.year) + " at " + p.name);
            const std::string at = std::to_string(c.year) + "-06-01T22:00:00";
            Session s(root, at.c_str());
            const YearOverview& y = year_overview(s.st);
            const int shower = row_of(s.st.data.showers, c.code);
            const YearShowerRow* r = overview_row(y, shower);
            ASSERT_NE(r, nullptr);
            ASSERT_TRUE(r->found);
            const ShowerRecord& row = s.st.data.showers.rows[shower];
            const ActivityProfile* profile = profile_of(s.st.data.profiles, row.code);
            float ra, dec;
            radiant_at_maximum(row, s.st.data.tracks, ra, dec);

            // The night's Moon is what the case says it is.
            EXPECT_EQ(r->moon_fraction > 0.9f, c.full_moon);
            EXPECT_EQ(r->moon_fraction < 0.12f, !c.full_moon);

            double best = 0, best_hours = -1;
            for (int k = 0; k < YEAR_NIGHT_STEPS; ++k) {
                const int t[7] = {0, r->evening[1], r->evening[2], r->evening[3], 12, k * YEAR_NIGHT_STEP_MIN, 0};
                double a, b;
                eraCal2jd(t[3], t[2], t[1], &a, &b);
                const double ut = a + b + (12 * 60 + k * YEAR_NIGHT_STEP_MIN - p.zone_h * 60) / 1440.0;
                const double hr = direct_rate(row, profile, ra, dec, erfa_sky(ut, p), p, OBSERVER_LM_DEFAULT);
                if (hr > best) best = hr, best_hours = 12 + k * YEAR_NIGHT_STEP_MIN / 60.0;
            }
            if (best_hours < 0) {
                EXPECT_LT(r->best_hours, 0);
                EXPECT_EQ(r->best_rate, 0);
                continue;
            }
            EXPECT_NEAR(r->best_rate, best, 0.03 * best + 0.1);
            // The same step, unless the two steps' rates are within the
            // tolerance of each other.
            if (std::fabs(r->best_hours - best_hours) > 0.01) {
                const double t_hours = r->best_hours;
                const int minutes = int(std::lround((t_hours - 12) * 60));
                double a, b;
                eraCal2jd(r->evening[3], r->evening[2], r->evening[1], &a, &b);
                const double ut = a + b + (12 * 60 + minutes - p.zone_h * 60) / 1440.0;
                EXPECT_NEAR(direct_rate(row, profile, ra, dec, erfa_sky(ut, p), p, OBSERVER_LM_DEFAULT), best,
                            0.03 * best + 0.1);
            }
        }
    }
}

// The overview is worked out once and kept while the year, the place and
// the dark-sky LM stay; each of them changed works it out again.
TEST(YearOverview, KeptWhileItsInputsStay) {
    Session s(root_at(CENTRAL_EUROPE), "2027-08-12T22:00:00");
    s.script("key y\n");
    ASSERT_EQ(s.st.ui.panel_year, SWITCH_ON);
    const int runs = s.st.calc.scans.year_runs;
    ASSERT_GE(runs, 1);
    EXPECT_GT(s.st.calc.scans.year.overview.passes, 1000);
    // Another day, hour and view of the same year: kept.
    s.script("cell 1 4\nkey Up\nkey Up\ncell 1 9\nkey Up\nwheel 1\nkey +\n");
    EXPECT_EQ(s.st.calc.scans.year_runs, runs);
    // Another year.
    s.st.look.clock.work_time[TIME_YEAR] = 2028;
    s.script("key -\n");
    EXPECT_EQ(s.st.calc.scans.year_runs, runs + 1);
    EXPECT_EQ(s.st.calc.scans.year.overview.year, 2028);
    // Another dark-sky LM.
    s.st.look.settings.localities[1].loc_sky_lm = 5.5f;
    s.script("key +\n");
    EXPECT_EQ(s.st.calc.scans.year_runs, runs + 2);
    EXPECT_EQ(s.st.calc.scans.year.overview.dark_lm, 5.5f);
    // Another place.
    s.script("key n\n");
    EXPECT_EQ(s.st.calc.scans.year_runs, runs + 3);
    // Closed: no more runs, whatever changes.
    s.script("key y\nkey n\n");
    EXPECT_EQ(s.st.calc.scans.year_runs, runs + 3);
}

// Opened from the Misc menu's last row and by Y; a click on a shower's
// line selects it and sets the clock to the best moment of its night of
// maximum; the close mark closes; the JSON lists the rows.
TEST(YearOverview, WindowSelectsAShowerAndMovesTheClock) {
    Session s(root_at(CENTRAL_EUROPE), "2027-03-01T22:00:00", 1920, 1080);
    s.script("cell 2 115\nclickcell 10 115\n");
    ASSERT_EQ(s.st.ui.panel_year, SWITCH_ON);
    const int per = row_of(s.st.data.showers, "PER");
    const YearShowerRow* r = overview_row(s.st.calc.scans.year.overview, per);
    ASSERT_NE(r, nullptr);
    ASSERT_GE(r->best_hours, 0);
    s.script("idle 1\nclickcell " + std::to_string(YEAR_FIRST_SHOWER_ROW + per - 1) + " 50\n");
    EXPECT_EQ(s.st.look.selected_shower, per);
    int t[7];
    best_moment_fields(*r, t);
    for (int f = TIME_DAY; f <= TIME_MINUTE; ++f) EXPECT_EQ(s.st.look.clock.work_time[f], t[f]) << f;
    EXPECT_EQ(t[TIME_MONTH], 8);

    const std::string json = state_to_json(s.st);
    EXPECT_NE(json.find("\"year_overview_year\": 2027"), std::string::npos);
    EXPECT_NE(json.find("{\"code\": \"PER\", \"max_date\": \"2027-08-13\""), std::string::npos) << json.substr(0, 200);
    EXPECT_NE(json.find("\"best_time\": \"" + best_moment_text(*r) + "\""), std::string::npos);

    const YearPanelLayout l = year_panel_layout(1920, 1080, s.st.calc.scans.year.overview.count, 0);
    EXPECT_EQ(l.day_px, 2);
    EXPECT_EQ(l.max_scroll, 0);
    s.script("idle 1\nclickcell " + std::to_string(YEAR_TITLE_ROW) + " " + std::to_string(l.close_col) + "\n");
    EXPECT_EQ(s.st.ui.panel_year, SWITCH_OFF);
}

// The year window and the watch panel stand in the same place: opening
// one closes the other (by key and by the Misc rows), the watch is kept.
TEST(YearOverview, YearWindowAndWatchPanelTakeTurns) {
    Session s(root_at(CENTRAL_EUROPE), "2027-08-12T22:00:00", 1920, 1080);
    s.script("key l\n");
    ASSERT_EQ(s.st.ui.panel_watch, SWITCH_ON);
    ASSERT_TRUE(s.st.ui.watch.begun);
    s.script("key y\n");
    EXPECT_EQ(s.st.ui.panel_year, SWITCH_ON);
    EXPECT_EQ(s.st.ui.panel_watch, SWITCH_OFF);
    EXPECT_TRUE(s.st.ui.watch.begun);
    s.script("cell 2 115\nclickcell 11 115\n");
    EXPECT_EQ(s.st.ui.panel_watch, SWITCH_ON);
    EXPECT_EQ(s.st.ui.panel_year, SWITCH_OFF);
    s.script("cell 2 115\nclickcell 10 115\n");
    EXPECT_EQ(s.st.ui.panel_year, SWITCH_ON);
    EXPECT_EQ(s.st.ui.panel_watch, SWITCH_OFF);
    // Closing one opens nothing.
    s.script("key y\n");
    EXPECT_EQ(s.st.ui.panel_year, SWITCH_OFF);
    EXPECT_EQ(s.st.ui.panel_watch, SWITCH_OFF);
}

// A window too short for the table keeps a line for the marker and
// scrolls by the wheel.
TEST(YearOverview, LayoutScrollsALongTable) {
    const struct {
        int w, h, count, scroll;
        int day_px, lines, max_scroll, held_scroll;
    } cases[] = {
        {1920, 1080, 38, 0, 2, 38, 0, 0},
        {1280, 800, 38, 0, 1, 38, 0, 0},
        {1280, 600, 38, 5, 1, 31, 7, 5},
        {1280, 600, 38, 99, 1, 31, 7, 7},
        {1280, 600, 38, -3, 1, 31, 7, 0},
        {1920, 1080, 0, 0, 2, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const YearPanelLayout l = year_panel_layout(c.w, c.h, c.count, c.scroll);
        EXPECT_EQ(l.day_px, c.day_px) << c.w << "x" << c.h;
        EXPECT_EQ(l.lines, c.lines) << c.w << "x" << c.h;
        EXPECT_EQ(l.max_scroll, c.max_scroll) << c.w << "x" << c.h;
        EXPECT_EQ(l.scroll, c.held_scroll) << c.w << "x" << c.h;
        EXPECT_LE(l.box.bottom, c.h - 14);
        EXPECT_LE(l.box.right, c.w);
    }
}

TEST(YearOverview, CsvAndDates) {
    ShowerTable t;
    t.count_imo = 2;
    t.rows[1].code = "PER", t.rows[1].name = "Perseids            ";
    t.rows[2].code = "GUM", t.rows[2].name = "03-Ursae Minorids   ";
    YearOverview y;
    y.valid = true, y.year = 2027, y.count = 2;
    YearShowerRow& a = y.rows[0];
    a.shower = 1, a.found = true, a.max_time = {0, 13, 8, 2027, 9, 11, 0}, a.evening = {0, 12, 8, 2027};
    a.moon_fraction = 0.8642f, a.best_hours = 26 + 40 / 60.0f, a.best_rate = 85.26f;
    y.rows[1].shower = 2;  // no maximum found
    EXPECT_EQ(year_overview_csv(y, t),
              "code;name;max_date;max_time;moon_fraction;best_time;best_rate\n"
              "PER;Perseids;2027-08-13;09:11;0.864;2027-08-13 02:40;85.3\n"
              "GUM;γ-Ursae Minorids;;;;;\n");

    const struct {
        int t[7];
        int day, month, year;
    } evenings[] = {
        {{0, 13, 8, 2027, 9, 11, 0}, 12, 8, 2027},
        {{0, 13, 8, 2027, 12, 0, 0}, 13, 8, 2027},
        {{0, 1, 1, 2027, 3, 0, 0}, 31, 12, 2026},
        {{0, 1, 3, 2028, 5, 0, 0}, 29, 2, 2028},
        {{0, 1, 3, 2027, 5, 0, 0}, 28, 2, 2027},
    };
    for (const auto& e : evenings) {
        const std::array<int, 4> ev = evening_of(e.t);
        EXPECT_EQ(ev[1], e.day);
        EXPECT_EQ(ev[2], e.month);
        EXPECT_EQ(ev[3], e.year);
    }
    // A best moment after midnight on the last evening of the year.
    YearShowerRow late;
    late.found = true, late.evening = {0, 31, 12, 2027}, late.best_hours = 24 + 20 / 60.0f;
    EXPECT_EQ(best_moment_text(late), "2028-01-01 00:20");
}

TEST(YearOverview, UnicodeShowerNames) {
    const struct {
        const char* table;
        const char* unicode;
    } cases[] = {
        {"03-Ursae Minorids   ", "γ-Ursae Minorids"}, {"01-Centaurids", "α-Centaurids"},
        {"17-Puppids", "ρ-Puppids"},                  {"18-Hydrids", "σ-Hydrids"},
        {"24-Cetids", "ω-Cetids"},                    {"  Perseids  ", "Perseids"},
        {"Sep. 05-Perseids", "Sep. ε-Perseids"},      {"99 bad", "99 bad"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(unicode_shower_name(c.table), c.unicode) << c.table;
}
