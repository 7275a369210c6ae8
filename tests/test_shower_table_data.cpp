// The shipped data/showers.tab: read back through the table reader it must
// give the values of the data tool's source table and the values the IMO
// Meteor Shower Calendars 2027/2026 publish (tests/data/showers_published.csv
// and showers_table6.csv, written by hand from the published tables, not by
// the tool), fit the program's limits on every date, and be what the tool
// writes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "astro/working_time.h"
#include "showers/shower_table.h"

namespace {

const std::string ROOT = VESPERA_SOURCE_DIR;

ShowerTable shipped_table() {
    ShowerTable t;
    load_shower_table(t, ROOT + "/data/showers.tab");
    return t;
}

std::vector<std::string> split(const std::string& line, char sep) {
    std::vector<std::string> out;
    std::stringstream ss(line);
    std::string cell;
    while (std::getline(ss, cell, sep)) out.push_back(cell);
    return out;
}

// A CSV file of tests/data: one map of column name to text per row.
std::vector<std::map<std::string, std::string>> csv_rows(const std::string& name) {
    std::ifstream f(ROOT + "/tests/data/" + name);
    std::string line;
    std::vector<std::map<std::string, std::string>> rows;
    if (!std::getline(f, line)) return rows;
    std::vector<std::string> header = split(line, ',');
    while (std::getline(f, line)) {
        std::vector<std::string> cells = split(line, ',');
        std::map<std::string, std::string> row;
        for (std::size_t i = 0; i < header.size(); ++i) row[header[i]] = i < cells.size() ? cells[i] : "";
        rows.push_back(row);
    }
    return rows;
}

// tests/data/showers_reference.csv, written by tools/showers/make_showers_tab.py
// from its source table.
std::vector<std::map<std::string, std::string>> reference_rows() { return csv_rows("showers_reference.csv"); }

// Row of the shower coded code, 0 when the table has none.
int row_of(const ShowerTable& t, const std::string& code) {
    for (int i = 1; i <= shower_count(t); ++i)
        if (t.rows[i].code == code) return i;
    return 0;
}

// Day of the year (common year) of a date written "Mon DD"; 0 for no date.
int published_doy(const std::string& date) {
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (date.size() < 5) return 0;
    for (int m = 0; m < 12; ++m)
        if (date.compare(0, 3, months[m]) == 0) return month_offset[m + 1] + std::stoi(date.substr(4));
    return 0;
}

// Days from b to a along the year, -182..182.
int day_difference(int a, int b) { return ((a - b) % 365 + 365 + 182) % 365 - 182; }

// The activity rule of the radiant pass: both ends inclusive, and a period
// whose start lies after its end runs over the year end.
bool active_on(const ShowerRecord& r, int doy) {
    if (r.start_doy <= r.end_doy) return r.start_doy <= doy && doy <= r.end_doy;
    return doy >= r.start_doy || doy <= r.end_doy;
}

// The largest error the row's fixed columns allow for a drift: two decimals,
// one when the value is -1 or below (four characters with the sign).
double drift_tolerance(double v) { return v <= -0.995 ? 0.05 + 1e-6 : 0.005 + 1e-6; }

}  // namespace

TEST(ShowerTableData, EveryRowReadsBackAsTheSourceTableGivesIt) {
    ShowerTable t = shipped_table();
    auto ref = reference_rows();
    ASSERT_EQ(int(ref.size()), shower_count(t));
    int imo_rows = 0;
    for (const auto& row : ref) {
        int i = std::stoi(row.at("index"));
        const ShowerRecord& r = t.rows[i];
        SCOPED_TRACE("row " + std::to_string(i) + " " + row.at("code"));
        auto num = [&](const char* key) { return std::stod(row.at(key)); };
        EXPECT_EQ(int(shower_kind(t, i)), std::stoi(row.at("kind")));
        if (shower_kind(t, i) == SHOWER_IMO) ++imo_rows;
        EXPECT_EQ(r.code, row.at("code"));
        EXPECT_EQ(r.start_doy, std::stoi(row.at("start_doy")));
        EXPECT_EQ(r.end_doy, std::stoi(row.at("end_doy")));
        EXPECT_EQ(r.max_doy, std::stoi(row.at("max_doy")));
        EXPECT_FLOAT_EQ(r.max_day, float(num("max_day")));
        EXPECT_EQ(r.max_month, std::stoi(row.at("max_month")));
        EXPECT_NEAR(r.max_lambda, num("max_lambda"), 0.005 + 1e-4);
        // The IMO radiants are whole degrees; other sources are rounded to them.
        EXPECT_NEAR(r.ra, num("ra"), 0.5 + 1e-4);
        EXPECT_NEAR(r.dec, num("dec"), 0.5 + 1e-4);
        EXPECT_NEAR(r.ra_drift, num("ra_drift"), drift_tolerance(num("ra_drift")));
        EXPECT_NEAR(r.dec_drift, num("dec_drift"), drift_tolerance(num("dec_drift")));
        EXPECT_NEAR(r.velocity, num("velocity"), 0.5 + 1e-4);
        EXPECT_NEAR(r.pop_index, num("pop_index"), 1e-5);
        EXPECT_FLOAT_EQ(r.zhr, float(num("zhr")));
        EXPECT_EQ(r.colour, std::stoi(row.at("colour")));
    }
    EXPECT_EQ(imo_rows, t.count_imo);
    EXPECT_GT(t.count_imo, 30);  // the calendar's working list, not a stub
}

TEST(ShowerTableData, NoDateHasMoreActiveRadiantsThanTheTableHolds) {
    // The radiant pass keeps 12 active radiants; the custom radiant counts
    // (switched on, it is active all year). Days 1..365 of the common-year count.
    ShowerTable t = shipped_table();
    ASSERT_GT(shower_count(t), 0);
    int busiest = 0, busiest_day = 0;
    for (int doy = 1; doy <= 365; ++doy) {
        int n = 0;
        for (int i = 1; i <= shower_count(t); ++i) n += active_on(t.rows[i], doy) ? 1 : 0;
        if (n > busiest) busiest = n, busiest_day = doy;
        EXPECT_LE(n, 12) << "day " << doy;
    }
    EXPECT_GE(busiest, 5) << "day " << busiest_day;  // December: GEM, HYD, MON, PUP, COM ...
}

TEST(ShowerTableData, BlocksFitTheProgram) {
    ShowerTable t = shipped_table();
    int n = shower_count(t);
    EXPECT_LE(n, MAX_SHOWERS);
    // The daytime view of the shower list shows count_other rows from the
    // first daytime shower on: all daytime showers appear, and the rows it
    // reaches lie inside the table.
    EXPECT_LE(t.count_daytime, t.count_other);
    EXPECT_LE(t.count_imo + 2 * t.count_other, SHOWER_ROWS - 1);

    const ShowerRecord& custom = t.rows[custom_slot(t)];
    EXPECT_EQ(custom.code, "XXX");
    for (int doy = 1; doy <= 365; ++doy) EXPECT_TRUE(active_on(custom, doy)) << "day " << doy;
    EXPECT_FLOAT_EQ(custom.ra_drift, 0.0f);
    EXPECT_FLOAT_EQ(custom.dec_drift, 0.0f);

    EXPECT_EQ(t.rows[0].name.substr(0, 6), "Shower");
    EXPECT_NE(t.rows[n + 1].row_text, std::string(SHOWER_ROW_CHARS, ' '));  // the spare row

    std::set<std::string> codes;
    for (int i = 1; i <= n; ++i) {
        const ShowerRecord& r = t.rows[i];
        SCOPED_TRACE(r.code);
        EXPECT_TRUE(codes.insert(r.code).second) << "code twice";
        EXPECT_NE(r.name[0], ' ');
        EXPECT_GE(r.start_doy, 1);
        EXPECT_LE(r.start_doy, 365);
        EXPECT_GE(r.end_doy, 1);
        EXPECT_LE(r.end_doy, 365);
        EXPECT_GE(r.max_month, 1);
        if (i != custom_slot(t)) {  // the maximum lies in the activity period
            EXPECT_TRUE(active_on(r, r.max_doy));
        }
        if (shower_kind(t, i) == SHOWER_DAYTIME) {
            EXPECT_EQ(r.colour, 8);
        } else {
            EXPECT_NE(r.colour, 0);  // colour 0 marks the selected shower
        }
    }
}

TEST(ShowerTableData, GreekLetterNumbersAreFoundWhereTheyStand) {
    // The shower lists replace the first pair of characters that reads as a
    // number above 0 by that Greek letter: that pair must be the two digits.
    ShowerTable t = shipped_table();
    for (int i = 1; i <= shower_count(t); ++i) {
        const std::string& name = t.rows[i].name;
        SCOPED_TRACE(name);
        for (std::size_t j = 0; j + 1 < name.size(); ++j) {
            double v = std::atof(name.substr(j, 2).c_str());
            if (v <= 0) continue;
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(name[j])) &&
                        std::isdigit(static_cast<unsigned char>(name[j + 1])));
            EXPECT_LE(v, 24);
            break;
        }
    }
}

TEST(ShowerTableData, FileLinesAreWholeFixedColumnRows) {
    std::ifstream f(ROOT + "/data/showers.tab", std::ios::binary);
    ASSERT_TRUE(f.good());
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(f, line)) lines.push_back(line);
    ShowerTable t = shipped_table();
    int n = shower_count(t);
    ASSERT_EQ(int(lines.size()), n + 4);  // counts, title, heading, N rows, spare
    for (std::size_t k = 1; k < lines.size(); ++k) {
        SCOPED_TRACE(lines[k]);
        EXPECT_EQ(lines[k].find(','), std::string::npos);
        EXPECT_EQ(lines[k].find('\r'), std::string::npos);
        EXPECT_NE(lines[k][0], ' ');
        EXPECT_NE(lines[k][0], '"');
        if (k >= 3 && int(k) < n + 3) {
            EXPECT_EQ(lines[k].size(), std::size_t(SHOWER_ROW_CHARS));
        }
    }
}

TEST(ShowerTableData, ToolReproducesTheFilesByteForByte) {
    if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 not installed";
    std::string cmd = "python3 \"" + ROOT + "/tools/showers/make_showers_tab.py\" --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

TEST(ShowerTableData, ImoRowsGiveThePublishedCalendarValues) {
    // Activity periods, maxima, radiants, velocities, r and ZHR as the IMO
    // working list prints them (2027, else 2026). The table's maxima are the
    // 2027 dates: equal to a printed 2027 date, within a day of a 2026 one.
    ShowerTable t = shipped_table();
    auto published = csv_rows("showers_published.csv");
    ASSERT_GE(published.size(), 38u);
    EXPECT_EQ(t.count_imo, int(published.size()));
    for (const auto& p : published) {
        SCOPED_TRACE(p.at("code"));
        int i = row_of(t, p.at("code"));
        ASSERT_NE(i, 0) << "not in the table";
        EXPECT_EQ(shower_kind(t, i), SHOWER_IMO);
        const ShowerRecord& r = t.rows[i];
        auto num = [&](const char* key) { return std::stod(p.at(key)); };
        if (!p.at("start").empty()) {
            EXPECT_EQ(r.start_doy, published_doy(p.at("start")));
            EXPECT_EQ(r.end_doy, published_doy(p.at("end")));
        }
        if (!p.at("max").empty()) {
            int gap = day_difference(r.max_doy, published_doy(p.at("max")));
            if (p.at("max_edition") == "2027") {
                EXPECT_EQ(gap, 0);
            } else {
                EXPECT_LE(std::abs(gap), 1);
            }
        }
        EXPECT_NEAR(r.max_lambda, num("max_lambda"), 1e-4);
        EXPECT_FLOAT_EQ(r.ra, float(num("ra")));
        EXPECT_FLOAT_EQ(r.dec, float(num("dec")));
        EXPECT_FLOAT_EQ(r.velocity, float(num("velocity")));
        EXPECT_NEAR(r.pop_index, num("pop_index"), 1e-5);
        EXPECT_FLOAT_EQ(r.zhr, p.at("zhr") == "var" ? 0.0f : float(num("zhr")));
        if (!p.at("ra_drift_per_deg").empty()) {
            // A drift per degree of solar longitude: f days pass per degree
            // (f about 0.98 in January, 1.05 in July), so per day it is v / f.
            double f = 1.015 - 0.035 * std::cos(3.141592653589793 * r.max_doy / 182.5);
            EXPECT_NEAR(r.ra_drift, num("ra_drift_per_deg") / f, 0.02);
            EXPECT_NEAR(r.dec_drift, num("dec_drift_per_deg") / f, 0.02);
        }
    }
}

TEST(ShowerTableData, DriftFollowsTheRadiantPositionsOfTable6) {
    // The radiant moved from its place at the maximum by the daily drift
    // stays near every position Table 6 (2026) lists for the shower. The
    // table's straight line cannot follow a curved track exactly, so the
    // allowance grows with the days from the maximum; a drift of the wrong
    // sign or size misses by many degrees.
    ShowerTable t = shipped_table();
    auto points = csv_rows("showers_table6.csv");
    ASSERT_GT(points.size(), 50u);
    std::set<std::string> codes;
    for (const auto& p : points) {
        SCOPED_TRACE(p.at("code") + " " + p.at("month") + " " + p.at("day"));
        int i = row_of(t, p.at("code"));
        ASSERT_NE(i, 0);
        codes.insert(p.at("code"));
        const ShowerRecord& r = t.rows[i];
        int days = day_difference(published_doy(p.at("month") + " " + p.at("day")), r.max_doy);
        double allowance = 2.0 + 0.1 * std::abs(days);
        double ra = r.ra + r.ra_drift * days, dec = r.dec + r.dec_drift * days;
        double ra_miss = std::remainder(ra - std::stod(p.at("ra")), 360.0);
        EXPECT_LE(std::abs(ra_miss), allowance) << days << " days from the maximum";
        EXPECT_LE(std::abs(dec - std::stod(p.at("dec"))), allowance) << days << " days from the maximum";
    }
    EXPECT_EQ(codes.size(), 14u);
}

TEST(ShowerTableData, RowsTheNewCalendarChanged) {
    // Rows the 2026/2027 lists changed from 2025, spelled out so that a stale
    // table or a stale published-values file shows up.
    struct Case {
        const char* code;
        int start_doy, end_doy, max_doy;
        float max_lambda, ra, dec;
    };
    const Case cases[] = {
        {"JBO", 173, 183, 173, 90.3f, 221, 48},    // 22 Jun - 2 Jul, maximum 22 Jun
        {"DSX", 263, 279, 274, 188.0f, 156, -2},   // 20 Sep - 6 Oct, maximum 1 Oct
        {"COM", 338, 30, 357, 271.0f, 164, 29},    // 4 Dec - 30 Jan, maximum 23 Dec
        {"SLY", 253, 281, 256, 170.0f, 113, 56},   // new: 10 Sep - 8 Oct, maximum 13 Sep
        {"DRA", 279, 283, 282, 195.4f, 263, 56},   // radiant moved from 262 +54
        {"PER", 198, 236, 225, 140.0f, 48, 58},    // maximum 13 Aug 2027
    };
    ShowerTable t = shipped_table();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        int i = row_of(t, c.code);
        ASSERT_NE(i, 0);
        const ShowerRecord& r = t.rows[i];
        EXPECT_EQ(shower_kind(t, i), SHOWER_IMO);
        EXPECT_EQ(r.start_doy, c.start_doy);
        EXPECT_EQ(r.end_doy, c.end_doy);
        EXPECT_EQ(r.max_doy, c.max_doy);
        EXPECT_FLOAT_EQ(r.max_lambda, c.max_lambda);
        EXPECT_FLOAT_EQ(r.ra, c.ra);
        EXPECT_FLOAT_EQ(r.dec, c.dec);
    }
    EXPECT_FLOAT_EQ(t.rows[row_of(t, "PER")].zhr, 110.0f);
    EXPECT_FLOAT_EQ(t.rows[row_of(t, "LEO")].zhr, 15.0f);
    EXPECT_EQ(row_of(t, "DAU"), 0);  // the delta-Aurigids left the list
    int andromedids = row_of(t, "AND");
    ASSERT_NE(andromedids, 0);
    EXPECT_EQ(shower_kind(t, andromedids), SHOWER_IMO);  // now on the IMO list
}
