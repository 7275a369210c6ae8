// The shipped star catalogue (data/ic.dat, kat1.dat, kat2.dat) read
// through the program's reader: bright stars at their J2000 places, the
// structure every zone run must have, and the star counts by magnitude.
#include <gtest/gtest.h>

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "datafiles/star_catalogue.h"

namespace {

const std::string DATA = std::string(VESPERA_SOURCE_DIR) + "/data/";

std::vector<unsigned char> file_bytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

class StarCatalogueData : public ::testing::Test {
protected:
    StarCatalogues cat;
    void SetUp() override {
        load_star_zone_index(cat, DATA + "ic.dat");
        open_star_catalogues(cat, DATA + "kat1.dat", DATA + "kat2.dat");
        ASSERT_GE(cat.north_fd, 0);
        ASSERT_GE(cat.south_fd, 0);
    }
    void TearDown() override { close_star_catalogues(cat); }
};

TEST_F(StarCatalogueData, BrightStarsAtTheirJ2000PlacesAndMagnitudes) {
    // ICRS places at epoch J2000 (SIMBAD, from the Hipparcos new reduction)
    // and Hipparcos V magnitudes (ESA 1997, field H5).
    struct Case {
        const char* name;
        int ra_h, ra_m;
        double ra_s;
        char sign;
        int dec_d, dec_m;
        double dec_s;
        double v;
        float read_mag;  // what the reader gives for this star (NAN: its code)
        int zone_i, zone_j;
    };
    const Case cases[] = {
        {"Sirius", 6, 45, 8.91728, '-', 16, 42, 58.0171, -1.44, SIRIUS_READ_MAGNITUDE, 10, 10},
        {"Canopus", 6, 23, 57.10988, '-', 52, 41, 44.3810, -0.62, CANOPUS_READ_MAGNITUDE, 9, 14},
        {"Vega", 18, 36, 56.33635, '+', 38, 47, 1.2802, 0.03, NAN, 27, 3},
        {"Polaris", 2, 31, 49.09456, '+', 89, 15, 50.7923, 1.97, NAN, 3, 8},
        {"Betelgeuse", 5, 55, 10.30536, '+', 7, 24, 25.4304, 0.45, NAN, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double ra = 0, dec = 0;
        ASSERT_EQ(eraTf2a('+', c.ra_h, c.ra_m, c.ra_s, &ra), 0);
        ASSERT_EQ(eraAf2a(c.sign, c.dec_d, c.dec_m, c.dec_s, &dec), 0);

        std::vector<CatalogueStar> stars;
        read_zone_stars(cat, c.zone_i, c.zone_j, 3.0f, stars);
        ASSERT_FALSE(stars.empty());
        std::size_t best = 0;
        double best_sep = 1e9;
        for (std::size_t k = 0; k < stars.size(); ++k) {
            double sep = eraSeps(stars[k].ra, stars[k].dec, ra, dec);
            if (sep < best_sep) best_sep = sep, best = k;
        }
        EXPECT_LT(best_sep * ERFA_DR2AS, 1.0);

        // Stored magnitude code of that record (no bright star precedes
        // the skipped kat1.dat record, so record = first + position).
        const bool south = c.zone_j >= STAR_FIRST_SOUTH_BAND;
        const auto bytes = file_bytes(DATA + (south ? "kat2.dat" : "kat1.dat"));
        const std::int64_t record = cat.star_zone_index[c.zone_i][c.zone_j] + std::int64_t(best);
        ASSERT_LE(record * 5, std::int64_t(bytes.size()));
        const double stored = (bytes[std::size_t(record * 5 - 1)] - 100) / 10.0;
        EXPECT_NEAR(stored, c.v, 0.1 + 1e-9);
        if (std::isnan(c.read_mag)) {
            EXPECT_FLOAT_EQ(stars[best].mag, float(stored));
        } else {
            EXPECT_EQ(best, 0u);  // leads the zone the reader gives its fixed magnitude
            EXPECT_EQ(stars[best].mag, c.read_mag);
        }
    }
    EXPECT_EQ(cat.star_zone_index[10][10], SIRIUS_ZONE_FIRST_RECORD);
    EXPECT_EQ(cat.star_zone_index[9][14], CANOPUS_ZONE_FIRST_RECORD);
}

TEST_F(StarCatalogueData, EveryZoneIsOneSortedRunClosedByAnEndRecord) {
    for (int south = 0; south < 2; ++south) {
        SCOPED_TRACE(south ? "kat2.dat" : "kat1.dat");
        const auto bytes = file_bytes(DATA + (south ? "kat2.dat" : "kat1.dat"));
        ASSERT_EQ(bytes.size() % 5, 0u);
        const std::int64_t records = std::int64_t(bytes.size() / 5);
        ASSERT_LE(records, 250000);
        std::vector<int> owner(std::size_t(records) + 1, -1);
        auto code = [&](std::int64_t n) { return int(bytes[std::size_t(n * 5 - 1)]); };
        auto b_offset = [&](std::int64_t n) {
            const unsigned char* p = &bytes[std::size_t(n * 5 - 5)];
            return int(std::int16_t(std::uint16_t(p[2] | (p[3] << 8))));
        };
        for (int i = 0; i < STAR_ZONES_RA; ++i)
            for (int jj = 0; jj < 9; ++jj) {
                const int j = jj + 9 * south;
                SCOPED_TRACE(testing::Message() << "zone " << i << "," << j);
                std::int64_t n = cat.star_zone_index[i][j];
                ASSERT_GE(n, 1);
                int previous = 0;
                for (;; ++n) {
                    ASSERT_LE(n, records) << "run without an end record";
                    ASSERT_EQ(owner[std::size_t(n)], -1) << "record " << n << " in two zones";
                    owner[std::size_t(n)] = i * 18 + j;
                    if (code(n) >= 201) break;
                    ASSERT_GE(code(n), previous) << "record " << n << " out of order";
                    previous = code(n);
                    if (south) {
                        ASSERT_NE(b_offset(n), -32768);
                    }
                }
            }
        if (!south) {
            // The record the reader passes over repeats the one before it,
            // a star of the same zone.
            const std::int64_t k = SKIPPED_NORTH_RECORD;
            ASSERT_LT(k, records);
            EXPECT_TRUE(std::equal(&bytes[std::size_t(k * 5 - 5)], &bytes[std::size_t(k * 5)],
                                   &bytes[std::size_t(k * 5 - 10)]));
            EXPECT_LE(code(k), 200);
            EXPECT_EQ(owner[std::size_t(k)], owner[std::size_t(k - 1)]);
            EXPECT_NE(owner[std::size_t(k)], -1);
        }
    }
}

TEST_F(StarCatalogueData, StarCountsMatchATycho2LevelCatalogue) {
    struct Case {
        float limit;
        int expected;
    };
    // Stars brighter than V 6, 8, 9 and 10 in the Hipparcos and Tycho-2
    // catalogues; the files must hold these within 10 %.
    const Case cases[] = {{6.0f, 4900}, {8.0f, 45000}, {9.0f, 130000}, {10.0f, 356000}};
    std::vector<CatalogueStar> stars;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        int count = 0;
        for (int i = 0; i < STAR_ZONES_RA; ++i)
            for (int j = 0; j < STAR_ZONES_DEC; ++j) {
                stars.clear();
                read_zone_stars(cat, i, j, c.limit, stars);
                count += int(stars.size());
                for (const auto& s : stars) ASSERT_LT(s.mag, c.limit);
            }
        EXPECT_NEAR(count, c.expected, 0.1 * c.expected);
    }
}

}  // namespace

// The zone ends worked out for all zones at once read exactly what each
// zone's own search for the next zone reads: on the shipped index and on
// indices with repeated, missing (0), negative and out-of-bound first
// records, at two limits.
TEST_F(StarCatalogueData, ZoneEndsReadWhatEachZoneReadsAlone) {
    const auto same_everywhere = [this](const char* what) {
        const StarZoneEnds ends = star_zone_ends(cat);
        for (float limit : {6.0f, 10.1f})
            for (int i = 0; i < STAR_ZONES_RA; ++i)
                for (int j = 0; j < STAR_ZONES_DEC; ++j) {
                    std::vector<CatalogueStar> alone, together;
                    const int n1 = read_zone_stars(cat, i, j, limit, alone);
                    const int n2 = read_zone_stars(cat, i, j, limit, together, ends);
                    ASSERT_EQ(n1, n2) << what << " zone " << i << "," << j;
                    ASSERT_EQ(alone.size(), together.size()) << what << " zone " << i << "," << j;
                    for (std::size_t k = 0; k < alone.size(); ++k) {
                        ASSERT_EQ(alone[k].ra, together[k].ra);
                        ASSERT_EQ(alone[k].dec, together[k].dec);
                        ASSERT_EQ(alone[k].mag, together[k].mag);
                    }
                }
    };
    same_everywhere("shipped index");
    cat.star_zone_index[3][2] = cat.star_zone_index[4][2];  // two zones from one record
    cat.star_zone_index[5][1] = 0;
    cat.star_zone_index[6][12] = -7;
    cat.star_zone_index[7][3] = 260000;                     // beyond the last record read
    cat.star_zone_index[8][14] = cat.star_zone_index[9][14] + 3;  // into the middle of another zone
    same_everywhere("damaged index");
}
