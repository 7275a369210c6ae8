// The shipped data/tracks.tab against its source, the imo-vmdb radiant list
// (tools/radiant_tracks/radiants.csv), and the radiants the program places
// from it: on every date the list gives, the radiant pass puts every
// tracked shower where the list has it; the showers without a track keep
// the drift of showers.tab; and the tracks against Table 6 of the IMO
// Meteor Shower Calendar 2026 (tests/data/showers_table6.csv).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/radiant_pass_input.h"
#include "app/pipeline.h"
#include "astro/astro_pass.h"
#include "astro/transforms.h"
#include "astro/working_time.h"
#include "showers/radiant_pass.h"
#include "showers/radiant_tracks.h"
#include "showers/shower_table.h"
#include "state/app_state.h"

namespace {

const std::string ROOT = VESPERA_SOURCE_DIR;
constexpr double D2R = 3.14159265358979323846 / 180.0;

const char* const MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

struct DatedPoint {
    std::string code;
    int month = 0, day = 0;
    double lambda = 0;  // in the shipped file only
    int ra = 0, dec = 0;
};

// The source list: "shower;ra;dec;day;month" after a heading.
std::vector<DatedPoint> source_points() {
    std::ifstream f(ROOT + "/tools/radiant_tracks/radiants.csv");
    std::string line;
    std::vector<DatedPoint> out;
    std::getline(f, line);
    while (std::getline(f, line)) {
        std::stringstream ss(line);
        std::string code, ra, dec, day, month;
        std::getline(ss, code, ';'), std::getline(ss, ra, ';'), std::getline(ss, dec, ';');
        std::getline(ss, day, ';'), std::getline(ss, month, ';');
        out.push_back({code, std::stoi(month), std::stoi(day), 0, std::stoi(ra), std::stoi(dec)});
    }
    return out;
}

// The shipped file's lines, with their dates.
std::vector<DatedPoint> shipped_points() {
    std::ifstream f(ROOT + "/data/tracks.tab");
    std::string line;
    std::vector<DatedPoint> out;
    while (std::getline(f, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::stringstream ss(line);
        DatedPoint p;
        std::string month;
        ss >> p.code >> month >> p.day >> p.lambda >> p.ra >> p.dec;
        for (int m = 0; m < 12; ++m)
            if (month == MONTHS[m]) p.month = m + 1;
        out.push_back(p);
    }
    return out;
}

RadiantTracks shipped_tracks() {
    RadiantTracks t;
    load_radiant_tracks(t, ROOT + "/data/tracks.tab");
    return t;
}

ShowerTable shipped_table() {
    ShowerTable t;
    load_shower_table(t, ROOT + "/data/showers.tab");
    return t;
}

int row_of(const ShowerTable& t, const std::string& code) {
    for (int i = 1; i <= shower_count(t); ++i)
        if (t.rows[i].code == code) return i;
    return 0;
}


// The radiant pass's slot of shower row `row`, or nullptr when it is not active.
const ActiveRadiant* slot_of(const RadiantTable& active, int row) {
    for (int k = 1; k <= active.active_count; ++k)
        if (active.slots[k].shower == row) return &active.slots[k];
    return nullptr;
}

struct Placed {
    bool active = false;
    float ra = 0, dec = 0, lambda = 0;
};

Placed place(ShowerTable& table, const RadiantTracks* tracks, int row, RadiantPassInput in) {
    in.tracks = tracks;
    RadiantTable active;
    AntihelionSource ant;
    const RadiantPassResult r = radiant_pass(table, in, active, ant);
    const ActiveRadiant* a = slot_of(active, row);
    Placed p;
    p.lambda = r.solar_longitude;
    if (a != nullptr) p.active = true, p.ra = a->ra, p.dec = a->dec;
    return p;
}

double ra_apart(double a, double b) { return std::abs(std::remainder(a - b, 360.0)); }

// Tracks of the source left out of the file: no row in showers.tab (the
// antihelion source is worked out from the Sun), or a track of another
// radiant than the one the table shows for the code.
const std::set<std::string> LEFT_OUT = {"ANT", "DAU", "DLM", "PAU", "COM", "PHO"};

// Two rows of the source dated far from the rest of their track.
bool misdated(const DatedPoint& p) {
    return (p.code == "CAP" && p.month == 5 && p.day == 5) || (p.code == "ELY" && p.month == 3 && p.day == 5);
}

}  // namespace

TEST(RadiantTracksData, FileHoldsEverySourcePointOfTheShowersItTracks) {
    const std::vector<DatedPoint> source = source_points();
    const std::vector<DatedPoint> shipped = shipped_points();
    ASSERT_GT(source.size(), 200u);
    std::map<std::string, DatedPoint> by_date;
    for (const DatedPoint& p : shipped) {
        const std::string key = p.code + " " + std::to_string(p.month) + " " + std::to_string(p.day);
        EXPECT_TRUE(by_date.emplace(key, p).second) << key << " twice";
    }
    std::set<std::string> codes;
    std::size_t used = 0;
    for (const DatedPoint& p : source) {
        const std::string key = p.code + " " + std::to_string(p.month) + " " + std::to_string(p.day);
        SCOPED_TRACE(key);
        const auto it = by_date.find(key);
        if (LEFT_OUT.count(p.code) != 0 || misdated(p)) {
            EXPECT_EQ(it, by_date.end());
            continue;
        }
        ASSERT_NE(it, by_date.end());
        EXPECT_EQ(it->second.ra, p.ra);
        EXPECT_EQ(it->second.dec, p.dec);
        codes.insert(p.code);
        ++used;
    }
    EXPECT_EQ(used, shipped.size());  // nothing in the file that the source lacks
    EXPECT_EQ(codes.size(), 25u);

    const RadiantTracks tracks = shipped_tracks();
    EXPECT_EQ(tracks.refused_lines, 0);
    EXPECT_EQ(tracks.tracks.size(), codes.size());
}

TEST(RadiantTracksData, FileLambdaIsTheSunAtZeroHoursOfTheDate) {
    // 0h UT of the date in 2026 (for a track over the year end, its December
    // dates in 2025), by the program's own Sun: the tool's series agrees to
    // the file's two decimals and a little.
    const std::vector<DatedPoint> shipped = shipped_points();
    std::set<std::string> over_year_end;
    for (std::size_t i = 1; i < shipped.size(); ++i)
        if (shipped[i].code == shipped[i - 1].code && shipped[i].month < shipped[i - 1].month)
            over_year_end.insert(shipped[i].code);
    EXPECT_EQ(over_year_end, (std::set<std::string>{"QUA"}));
    double worst = 0;
    for (const DatedPoint& p : shipped) {
        SCOPED_TRACE(p.code + " " + MONTHS[p.month - 1] + " " + std::to_string(p.day));
        const int year = (p.month == 12 && over_year_end.count(p.code) != 0) ? 2025 : 2026;
        const RadiantPassInput in = sun_on(p.day, p.month, year);
        const double lambda = equatorial_to_ecliptic(0, in.sun_ra, in.sun_dec, in.obliquity) / D2R;
        const double miss = std::abs(std::remainder(lambda - p.lambda, 360.0));
        worst = std::max(worst, miss);
        EXPECT_LT(miss, 0.02);
    }
    std::printf("largest difference of the file's solar longitude from the program's Sun: %.4f deg\n", worst);
}

TEST(RadiantTracksData, ProgramPlacesEveryTrackedShowerAtEveryPointOfItsTrack) {
    // On each date of the source list, at 0h UT, the radiant pass with the
    // shipped tracks puts the shower where the list has it, to the list's
    // rounding (whole degrees: within half a degree), whenever the shower
    // is active on that date; at the file's own solar longitudes exactly.
    ShowerTable table = shipped_table();
    const RadiantTracks tracks = shipped_tracks();
    ASSERT_GT(shower_count(table), 0);
    ASSERT_FALSE(tracks.tracks.empty());
    const std::vector<DatedPoint> shipped = shipped_points();
    double worst_ra = 0, worst_dec = 0;
    int placed = 0;
    for (const DatedPoint& p : shipped) {
        SCOPED_TRACE(p.code + " " + MONTHS[p.month - 1] + " " + std::to_string(p.day));
        const int row = row_of(table, p.code);
        ASSERT_NE(row, 0);
        float ra = -1, dec = -1;
        ASSERT_TRUE(track_radiant(*track_of(tracks, p.code), float(p.lambda), ra, dec));
        EXPECT_NEAR(ra_apart(ra, p.ra), 0, 1e-3);
        EXPECT_NEAR(dec, p.dec, 1e-3);

        const int year = (p.code == "QUA" && p.month == 12) ? 2025 : 2026;
        const Placed on_date = place(table, &tracks, row, sun_on(p.day, p.month, year));
        if (!on_date.active) continue;  // a track point outside the table's activity period
        ++placed;
        worst_ra = std::max(worst_ra, ra_apart(on_date.ra, p.ra));
        worst_dec = std::max(worst_dec, std::abs(double(on_date.dec) - p.dec));
        EXPECT_LE(ra_apart(on_date.ra, p.ra), 0.5) << on_date.ra << " at " << on_date.lambda;
        EXPECT_LE(std::abs(on_date.dec - p.dec), 0.5) << on_date.dec << " at " << on_date.lambda;
    }
    EXPECT_GT(placed, 120);
    std::printf("%d track points placed by the radiant pass; largest difference %.4f deg in RA, %.4f in Dec\n",
                placed, worst_ra, worst_dec);
}

TEST(RadiantTracksData, ShowersWithoutATrackKeepTheirDrift) {
    // Every day of the year: a shower without a track is placed exactly as
    // without the tracks file; each tracked shower is placed by its track.
    ShowerTable table = shipped_table();
    const RadiantTracks tracks = shipped_tracks();
    ASSERT_GT(shower_count(table), 0);
    int untracked_checked = 0, tracked_checked = 0;
    for (int doy = 1; doy <= 365; doy += 2) {
        int month = 12;
        while (month > 1 && month_offset[month] >= doy) --month;
        const RadiantPassInput in = sun_on(doy - month_offset[month], month, 2026);
        ShowerTable with_tracks = table, without = table;
        RadiantPassInput a = in, b = in;
        a.tracks = &tracks;
        RadiantTable active_a, active_b;
        AntihelionSource ant;
        const RadiantPassResult ra = radiant_pass(with_tracks, a, active_a, ant);
        radiant_pass(without, b, active_b, ant);
        ASSERT_EQ(active_a.active_count, active_b.active_count);
        for (int k = 1; k <= active_a.active_count; ++k) {
            const ActiveRadiant& x = active_a.slots[k];
            const ActiveRadiant& y = active_b.slots[k];
            const std::string code = table.rows[x.shower].code;
            SCOPED_TRACE(code + " day " + std::to_string(doy));
            ASSERT_EQ(x.shower, y.shower);
            const RadiantTrack* track = track_of(tracks, code);
            if (track == nullptr) {
                EXPECT_EQ(x.ra, y.ra);
                EXPECT_EQ(x.dec, y.dec);
                ++untracked_checked;
            } else {
                float tra = 0, tdec = 0;
                ASSERT_TRUE(track_radiant(*track, ra.solar_longitude, tra, tdec));
                EXPECT_EQ(x.ra, tra);
                EXPECT_EQ(x.dec, tdec);
                ++tracked_checked;
            }
        }
    }
    EXPECT_GT(untracked_checked, 250);
    EXPECT_GT(tracked_checked, 250);
}

TEST(RadiantTracksData, EtaVirginidsHaveNoTrackAndDriftFromTheirMaximum) {
    // The eta-Virginids are IAU shower 011 EVI (showers.tab's "07-Virginids":
    // Greek letter 07 is eta). Neither the imo-vmdb list nor Table 6 of the
    // IMO calendar has a track for them; the IAU MDC gives the radiant
    // 185.1 +3.7 at solar longitude 357.0 and the drift 0.63 and -0.20
    // degrees per degree of solar longitude (Jenniskens 2023). They stay on
    // the table's drift, which rounds the place to 185 +04, through the
    // last week of March, when the Sun passes 0 degrees.
    ShowerTable table = shipped_table();
    const RadiantTracks tracks = shipped_tracks();
    EXPECT_EQ(track_of(tracks, "EVI"), nullptr);
    const int row = row_of(table, "EVI");
    ASSERT_NE(row, 0);
    for (int day = 14; day <= 25; ++day) {
        SCOPED_TRACE("March " + std::to_string(day));
        const Placed p = place(table, &tracks, row, sun_on(day, 3, 2026));
        ASSERT_TRUE(p.active);
        const double d_lambda = std::remainder(p.lambda - 357.0, 360.0);
        EXPECT_LE(ra_apart(p.ra, 185.1 + 0.63 * d_lambda), 0.6) << p.ra;
        EXPECT_LE(std::abs(p.dec - (3.7 - 0.20 * d_lambda)), 0.6) << p.dec;
    }
}

TEST(RadiantTracksData, TracksAgreeWithTable6Of2026) {
    // Each position Table 6 of the 2026 calendar lists, against the radiant
    // the shipped track gives at 0h UT of that date. The source list agrees
    // to its whole degrees, but for an older edition's alpha-Centaurids
    // (1 to 2 degrees east and south), one eta-Aquariid and one
    // Puppid-Velid position (1 degree) and the Quadrantids on 31 December
    // (Table 6's "January 0", which the list puts on 1 January).
    struct Known {
        const char* code;
        int month, day;
        double most;  // degrees in RA or Dec
    } const known[] = {
        {"ACE", 1, 30, 1.5}, {"ACE", 2, 5, 2.5},  {"ACE", 2, 10, 1.5}, {"ACE", 2, 15, 1.5},
        {"ACE", 2, 20, 1.5}, {"ETA", 4, 25, 1.5}, {"PUP", 11, 30, 1.5}, {"QUA", 12, 31, 1.5},
    };
    const RadiantTracks tracks = shipped_tracks();
    std::ifstream f(ROOT + "/tests/data/showers_table6.csv");
    std::string line;
    std::getline(f, line);
    int rows = 0;
    while (std::getline(f, line)) {
        std::stringstream ss(line);
        std::string code, month_name, day, ra, dec;
        std::getline(ss, code, ','), std::getline(ss, month_name, ','), std::getline(ss, day, ',');
        std::getline(ss, ra, ','), std::getline(ss, dec, ',');
        int month = 0;
        for (int m = 0; m < 12; ++m)
            if (month_name == MONTHS[m]) month = m + 1;
        SCOPED_TRACE(line);
        ASSERT_NE(track_of(tracks, code), nullptr);
        const RadiantPassInput in = sun_on(std::stoi(day), month, code == "QUA" && month == 12 ? 2025 : 2026);
        const float lambda = float(equatorial_to_ecliptic(0, in.sun_ra, in.sun_dec, in.obliquity) / D2R);
        float r = 0, d = 0;
        ASSERT_TRUE(track_radiant(*track_of(tracks, code), lambda, r, d));
        double most = 0.5 + 0.02;  // whole degrees, and the Sun's place on the day
        for (const Known& k : known)
            if (code == k.code && month == k.month && std::stoi(day) == k.day) most = k.most;
        EXPECT_LE(ra_apart(r, std::stod(ra)), most) << r;
        EXPECT_LE(std::abs(d - std::stod(dec)), most) << d;
        ++rows;
    }
    EXPECT_GT(rows, 80);
}

TEST(RadiantTracksData, ToolReproducesTheFileByteForByte) {
    if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 not installed";
    const std::string cmd = "python3 \"" + ROOT + "/tools/radiant_tracks/make_radiant_tracks.py\" --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
}
