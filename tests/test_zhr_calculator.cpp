// The ZHR calculator driven as the user drives it: clicks on its entries
// and typed lines, against the rate worked out by hand from the IMO
// formula; the refused inputs; the mean radiant altitude against ERFA.
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "panels/info_panel.h"
#include "app/state_json.h"
#include "showers/zhr_calculator.h"
#include "tests/locality_fixture.h"

using locality_test::make_data_root;
using locality_test::Session;

namespace {

constexpr double D2R = 3.14159265358979323846 / 180;
constexpr double LAT = 50, LON = 14;
constexpr int ZONE = 2;
constexpr Rgb RESULT = rgb(200, 0, 0);
constexpr Rgb LOW_RESULT = rgb(200, 100, 0);  // a rate with the radiant below 20 degrees
constexpr Rgb GREY = rgb(200, 200, 200);

std::filesystem::path root_with_showers() {
    std::string s = "\"Here\",14.0000,50.0000," + std::to_string(ZONE) + ",\"STD\",\"SUM\",1\r\n";
    for (int i = 2; i <= 5; ++i) s += "\"\",0,0,0,\"\",\"\",0\r\n";
    const auto root = make_data_root(s + "\"\",0,0\r\n");
    for (const char* f : {"showers.tab", "tri.dat", "ntri.dat"})
        std::filesystem::create_symlink(std::filesystem::path(VESPERA_SOURCE_DIR) / "data" / f, root / "data" / f);
    return root;
}

int find_code(const ShowerTable& t, const std::string& code) {
    for (int i = 1; i <= shower_count(t); ++i)
        if (t.rows[i].code == code) return i;
    return 0;
}

// UT Julian date of the local clock time h:m on 2026-08-dd.
double jd_ut(int day, double hours) {
    double djm0, djm;
    eraCal2jd(2026, 8, day, &djm0, &djm);
    return djm0 + djm + (hours - ZONE) / 24.0;
}

double local_sidereal_deg(double jd) { return std::fmod((eraGmst82(jd, 0) + LON * D2R) / D2R + 720, 360); }

// Altitude in degrees of a J2000 radiant (radians) at UT jd, mean sidereal time.
double erfa_altitude(double jd, double ra, double dec) {
    double az, el;
    eraHd2ae(eraGmst82(jd, 0) + LON * D2R - ra, dec, LAT * D2R, &az, &el);
    return el / D2R;
}

// The typed entries, by the cell the user clicks (title at row 7, column 85).
struct Typed {
    const char* field;
    const char* text;
};
std::string click_for(const std::string& field) {
    if (field == "end") return "clickcell 13 104";
    if (field == "break") return "clickcell 15 99";
    if (field == "lm") return "clickcell 17 88";
    if (field == "clouds") return "clickcell 17 100";
    return "clickcell 21 102";  // count
}

struct ZhrCase {
    const char* name;
    int start_h, start_m;
    float r;
    float culmination_alt;  // the radiant stands on the meridian at mid-interval at this altitude
    std::vector<Typed> typed;
    int value, error;       // shown rounded; -1: no value
    const char* message;    // "" when none
    bool low = false;       // the value is marked "radiant low" (radiant below 20 degrees)
};

}  // namespace

TEST(ZhrCalculator, CountsTypedIntoThePanel) {
    const std::vector<Typed> base = {{"end", "23:10"}, {"lm", "6.5"}, {"count", "30"}};
    auto with = [&](std::vector<Typed> extra) {
        std::vector<Typed> t = base;
        t.insert(t.end(), extra.begin(), extra.end());
        return t;
    };
    const ZhrCase cases[] = {
        // 30 meteors, F_T = 1, F_z = 2, F_r = 1: 60 +- 60/sqrt(30).
        {"reference count", 22, 10, 2.0f, 30, base, 60, 11, ""},
        {"over midnight is 60 minutes", 23, 30, 2.0f, 30, {{"end", "00:30"}, {"lm", "6.5"}, {"count", "30"}}, 60, 11, ""},
        {"no meteors", 22, 10, 2.0f, 30, with({{"count", "0"}}), -1, -1, ""},
        {"radiant below the horizon", 22, 10, 2.0f, -10, base, -1, -1, ""},
        // F_z = 1 / sin 15 deg = 3.86: the rate is shown, marked low.
        {"radiant at 15 degrees", 22, 10, 2.0f, 15, base, 116, 21, "", true},
        {"radiant at 25 degrees", 22, 10, 2.0f, 25, base, 71, 13, ""},
        {"LM 5.5 with r 2.5", 22, 10, 2.5f, 30, with({{"lm", "5.5"}}), 150, 27, ""},
        {"half the sky clouded", 22, 10, 2.0f, 30, with({{"clouds", "50"}}), 120, 22, ""},
        {"interruption as long as the interval", 22, 10, 2.0f, 30, with({{"break", "60"}}), -1, -1,
         "interruption >= interval"},
        {"interruption longer than the interval", 22, 10, 2.0f, 30, with({{"break", "75"}}), -1, -1,
         "interruption >= interval"},
        {"end equal to the start", 22, 10, 2.0f, 30, with({{"end", "22:10"}}), -1, -1, "interruption >= interval"},
        {"sky fully clouded", 22, 10, 2.0f, 30, with({{"clouds", "100"}}), -1, -1, "clouds must be 0 to 99 %"},
        {"clouds over 100 %", 22, 10, 2.0f, 30, with({{"clouds", "140"}}), -1, -1, "clouds must be 0 to 99 %"},
        {"negative count", 22, 10, 2.0f, 30, with({{"count", "-5"}}), -1, -1, "count must not be negative"},
        {"LM above 8", 22, 10, 2.0f, 30, with({{"lm", "9"}}), -1, -1, "LM must be above 0, at most 8"},
        {"LM below 0", 22, 10, 2.0f, 30, with({{"lm", "-0.5"}}), -1, -1, "LM must be above 0, at most 8"},
        {"LM 0", 22, 10, 2.0f, 30, with({{"lm", "0"}}), -1, -1, "LM must be above 0, at most 8"},
        {"LM 8 is taken", 22, 10, 2.0f, 30, with({{"lm", "8"}}), 21, 4, ""},
        {"fractional count", 22, 10, 2.0f, 30, with({{"count", "12.5"}}), -1, -1, "count must be a whole number"},
        {"count beyond the bound", 22, 10, 2.0f, 30, with({{"count", "10001"}}), -1, -1, "count must be at most 10000"},
        {"count of 9e37", 22, 10, 2.0f, 30, with({{"count", "9e37"}}), -1, -1, "count must be at most 10000"},
        {"end time without a colon", 22, 10, 2.0f, 30, with({{"end", "2310"}}), -1, -1, "end time must be hh:mm"},
        {"end time past 23:59", 22, 10, 2.0f, 30, with({{"end", "25:10"}}), -1, -1, "end time must be hh:mm"},
        {"end time of letters", 22, 10, 2.0f, 30, with({{"end", "ab:cd"}}), -1, -1, "end time must be hh:mm"},
        {"count that is no number", 22, 10, 2.0f, 30, with({{"count", "many"}}), -1, -1, "not a number: many"},
    };
    const auto root = root_with_showers();
    for (const ZhrCase& c : cases) {
        SCOPED_TRACE(c.name);
        char at[32];
        std::snprintf(at, sizeof at, "2026-08-12T%02d:%02d:00", c.start_h, c.start_m);
        Session s(root, at);
        const int per = find_code(s.st.data.showers, "PER");
        ASSERT_GT(per, 0);
        // The Perseid row made to stand still on the meridian at
        // mid-interval (the interval is 60 minutes in every case but those
        // that change the end), at the case's altitude.
        ShowerRecord& row = s.st.data.showers.rows[per];
        const double mid = c.start_h + (c.start_m + 30) / 60.0;
        row.ra = float(local_sidereal_deg(jd_ut(12, mid)));
        row.dec = float(LAT - 90 + c.culmination_alt);
        row.ra_drift = row.dec_drift = 0;
        row.pop_index = c.r;
        s.st.look.selected_shower = per;
        s.st.ui.panel_zhr = SWITCH_ON;
        std::string script = "idle 0\n";
        for (const Typed& t : c.typed) script += click_for(t.field) + "\ntype " + t.text + "\n";
        s.script(script);
        redraw(s.st);

        const ZhrResults& z = s.st.calc.zhr_results;
        ASSERT_TRUE(z.computed);
        EXPECT_EQ(z.message, c.message);
        const std::string j = state_to_json(s.st);
        if (c.value < 0) {
            EXPECT_TRUE(std::isnan(z.zhr_value));
            EXPECT_NE(j.find("\"zhr_value\": null"), std::string::npos);
            EXPECT_NE(j.find("\"zhr_error\": null"), std::string::npos);
            // "ZHR = " and nothing after it.
            EXPECT_TRUE(menu_test::text_at(s.st.disp, 1, 23, 85, "ZHR =    ", rgb(0, 0, 0), GREY));
        } else {
            EXPECT_EQ(z.zhr_interval, 60);
            EXPECT_NEAR(z.radiant_alt, c.culmination_alt, 0.05);
            EXPECT_EQ(nearest(z.zhr_value), c.value) << z.zhr_value;
            EXPECT_EQ(nearest(z.zhr_error), c.error) << z.zhr_error;
            // The value at column 92, the error at the next print zone (99).
            const std::string v = " " + std::to_string(c.value), e = " " + std::to_string(c.error);
            const Rgb ink = c.low ? LOW_RESULT : RESULT;
            EXPECT_TRUE(menu_test::text_at(s.st.disp, 1, 23, 92, v, ink, GREY));
            EXPECT_TRUE(menu_test::text_at(s.st.disp, 1, 23, 99, e, ink, GREY));
            EXPECT_EQ(z.radiant_low, c.low);
            EXPECT_NE(j.find(c.low ? "\"zhr_radiant_low\": true" : "\"zhr_radiant_low\": false"), std::string::npos);
            if (c.low) {
                EXPECT_TRUE(menu_test::text_at(s.st.disp, 1, 25, 85, "radiant low", LOW_RESULT, GREY));
            }
        }
        if (*c.message) {
            EXPECT_TRUE(menu_test::text_at(s.st.disp, 1, 25, 85, c.message, RESULT, GREY));
        }
    }
    std::filesystem::remove_all(root);
}

// A refused entry keeps the value it was to replace.
TEST(ZhrCalculator, RefusedEntriesKeepTheValue) {
    const auto root = root_with_showers();
    {
        Session s(root, "2026-08-12T22:10:00");
        s.st.look.selected_shower = find_code(s.st.data.showers, "PER");
        s.st.ui.panel_zhr = SWITCH_ON;
        s.script("idle 0\nclickcell 13 104\ntype 23:10\nclickcell 13 104\ntype 7:5\nclickcell 21 102\ntype 12\n"
                 "clickcell 21 102\ntype 1O\n");
        EXPECT_EQ(s.st.ui.zhr.zhr_end_hour, 23);
        EXPECT_EQ(s.st.ui.zhr.zhr_end_min, 10);
        EXPECT_EQ(s.st.ui.zhr.zhr_count, 12);
        EXPECT_EQ(s.st.calc.zhr_results.message, "not a number: 1O");
        // The next good entry clears the message.
        s.script("clickcell 21 102\ntype 10\n");
        EXPECT_EQ(s.st.ui.zhr.zhr_count, 10);
        EXPECT_EQ(s.st.calc.zhr_results.message, "");
        EXPECT_FALSE(std::isnan(s.st.calc.zhr_results.zhr_value));
    }
    std::filesystem::remove_all(root);
}

TEST(ZhrCalculator, IntervalLengths) {
    const struct { int sh, sm, eh, em, minutes; } cases[] = {
        {22, 10, 23, 10, 60}, {23, 30, 0, 30, 60}, {22, 10, 22, 10, 0},  {22, 50, 23, 10, 20},
        {23, 30, 23, 10, 1420}, {0, 0, 23, 59, 1439}, {20, 45, 1, 15, 270},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zhr_interval_minutes(c.sh, c.sm, c.eh, c.em), c.minutes) << c.sh << ":" << c.sm << "-" << c.eh << ":" << c.em;
}

TEST(ZhrCalculator, EndTimeTexts) {
    const struct { const char* text; bool ok; int h, m; } cases[] = {
        {"23:10", true, 23, 10}, {" 7:05 ", true, 7, 5}, {"00:00", true, 0, 0}, {"2310", false, 0, 0},
        {"24:00", false, 0, 0},  {"12:60", false, 0, 0}, {"1:5", false, 0, 0},  {"", false, 0, 0},
        {"-1:10", false, 0, 0},  {"12:3x", false, 0, 0}, {"123:10", false, 0, 0},
    };
    for (const auto& c : cases) {
        int h = -7, m = -7;
        EXPECT_EQ(parse_end_time(c.text, h, m), c.ok) << c.text;
        EXPECT_EQ(h, c.ok ? c.h : -7) << c.text;
        EXPECT_EQ(m, c.ok ? c.m : -7) << c.text;
    }
}

// The mean altitude is that of the radiant at mid-interval: within 0.2
// degrees of ERFA for the Perseids' slot position, in three intervals,
// one over midnight; the working time is back afterwards.
TEST(ZhrCalculator, MeanAltitudeAgreesWithErfa) {
    const struct { int sh, sm; const char* end; int mid_day; double mid_hours; } cases[] = {
        {22, 10, "23:10", 12, 22 + 40 / 60.0},
        {20, 0, "21:30", 12, 20.75},
        {23, 40, "01:20", 13, 0.5},
    };
    const auto root = root_with_showers();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end);
        char at[32];
        std::snprintf(at, sizeof at, "2026-08-12T%02d:%02d:00", c.sh, c.sm);
        Session s(root, at);
        s.st.look.selected_shower = find_code(s.st.data.showers, "PER");
        s.st.ui.panel_zhr = SWITCH_ON;
        s.script(std::string("idle 0\nclickcell 13 104\ntype ") + c.end + "\n");
        float ra, dec;
        selected_radiant(s.st, ra, dec);
        EXPECT_NEAR(s.st.calc.zhr_results.radiant_alt, erfa_altitude(jd_ut(c.mid_day, c.mid_hours), ra, dec), 0.2);
        EXPECT_EQ(s.st.look.clock.work_time[TIME_HOUR], c.sh);
        EXPECT_EQ(s.st.look.clock.work_time[TIME_DAY], 12);
        const std::string j = state_to_json(s.st);
        EXPECT_NE(j.find("\"panel_zhr\": 1"), std::string::npos);
        EXPECT_NE(j.find("\"zhr_interval\": "), std::string::npos);
    }
    std::filesystem::remove_all(root);
}

// The worked examples of the ZHR's factors in Wikipedia's "Zenithal hourly
// rate" (12 meteors in 15 minutes: an hourly rate of 48; 20 % of the field
// clouded: F = 1.25; r = 2 at LM 5.5: twice the rate; the radiant 30
// degrees up: the rate over 0.5), taken together: ZHR = 48 x 1.25 x 2 / 0.5
// = 240, with the Poisson error 240 / sqrt(12).
TEST(ZhrCalculator, PublishedWorkedExample) {
    ZhrCalculator z;
    z.zhr_count = 12, z.zhr_clouds = 20, z.zhr_lm = 5.5f, z.zhr_break_min = 0;
    float value = 0, error = 0;
    ASSERT_TRUE(zhr_rate(z, 15, 30, 2.0f, value, error));
    EXPECT_NEAR(value, 240.0, 0.01);
    EXPECT_NEAR(error, 240.0 / std::sqrt(12.0), 0.01);
    // A break of five minutes leaves ten: an hourly rate of 72.
    z.zhr_break_min = 5;
    ASSERT_TRUE(zhr_rate(z, 15, 30, 2.0f, value, error));
    EXPECT_NEAR(value, 360.0, 0.01);
}
