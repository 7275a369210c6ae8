// The zone index and catalogue readers on small fixture files: missing,
// short and garbage files, the stop rules, the decoding of positions and
// the fixed replacements and skip of the reader; the zone selection.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "datafiles/program_pi.h"
#include "datafiles/star_catalogue.h"

namespace {

namespace fs = std::filesystem;

struct Rec {
    int a, b, m;
};

constexpr Rec END{0, 0, 255};
constexpr double DEG_RAD = PI / 180.0;  // the program's pi

class StarReader : public ::testing::Test {
protected:
    fs::path dir;
    StarCatalogues cat;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              (std::string("vespera_star_") + info->name() + "_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        close_star_catalogues(cat);
        fs::remove_all(dir);
    }

    std::string path(const char* name) const { return (dir / name).string(); }

    // Writes records 1..n: `fill` everywhere, `placed` from record `first` on.
    void write_catalogue(const char* name, int n, int first, const std::vector<Rec>& placed,
                         Rec fill = END, int extra_bytes = 0) {
        std::vector<unsigned char> bytes(std::size_t(n) * 5 + extra_bytes, 0x7f);
        for (int k = 1; k <= n; ++k) {
            Rec r = fill;
            if (k >= first && k - first < int(placed.size())) r = placed[k - first];
            unsigned char* p = &bytes[std::size_t(k - 1) * 5];
            p[0] = std::uint8_t(r.a & 0xff);
            p[1] = std::uint8_t((r.a >> 8) & 0xff);
            p[2] = std::uint8_t(r.b & 0xff);
            p[3] = std::uint8_t((r.b >> 8) & 0xff);
            p[4] = std::uint8_t(r.m);
        }
        std::ofstream(path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    void open_both() { open_star_catalogues(cat, path("kat1.dat"), path("kat2.dat")); }

    std::vector<float> mags(int i, int j, float limit, int* records = nullptr) {
        std::vector<CatalogueStar> stars;
        int n = read_zone_stars(cat, i, j, limit, stars);
        if (records) *records = n;
        std::vector<float> out;
        for (const auto& s : stars) out.push_back(s.mag);
        return out;
    }
};

TEST_F(StarReader, MissingFilesGiveAnEmptyIndexAndNoStars) {
    cat.star_zone_index[3][4] = 99;
    load_star_zone_index(cat, path("ic.dat"));
    open_both();
    EXPECT_EQ(cat.north_fd, -1);
    EXPECT_EQ(cat.south_fd, -1);
    for (int i = 0; i < STAR_ZONES_RA; ++i)
        for (int j = 0; j < STAR_ZONES_DEC; ++j) EXPECT_EQ(cat.star_zone_index[i][j], 0);
    cat.star_zone_index[0][0] = 1;
    cat.star_zone_index[0][10] = 1;
    int records = -1;
    EXPECT_TRUE(mags(0, 0, 10.1f, &records).empty());
    EXPECT_EQ(records, 0);
    EXPECT_TRUE(mags(0, 10, 10.1f, &records).empty());
    EXPECT_EQ(records, 0);
}

TEST_F(StarReader, ZoneIndexReadsInOrderAndLeavesTheRestZero) {
    struct Case {
        const char* text;
        std::int32_t e00, e01, e02, e10;
    };
    const Case cases[] = {
        {"5,6\n7", 5, 6, 7, 0},                 // short file
        {"5 6 7", 5, 6, 7, 0},                  // blanks separate numbers too
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19", 1, 2, 3, 19},  // i outer
        {"2.5,3.5,x,-4", 2, 4, 0, 0},           // halves to even; a word reads 0
        {"", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::ofstream(path("ic.dat")) << c.text;
        cat.star_zone_index[35][17] = 77;
        load_star_zone_index(cat, path("ic.dat"));
        EXPECT_EQ(cat.star_zone_index[0][0], c.e00);
        EXPECT_EQ(cat.star_zone_index[0][1], c.e01);
        EXPECT_EQ(cat.star_zone_index[0][2], c.e02);
        EXPECT_EQ(cat.star_zone_index[1][0], c.e10);
        EXPECT_EQ(cat.star_zone_index[35][17], 0);
    }
    // 648 entries, then nothing more is taken.
    std::string text;
    for (int k = 1; k <= 700; ++k) text += std::to_string(k) + (k % 18 ? "," : "\n");
    std::ofstream(path("ic.dat")) << text;
    load_star_zone_index(cat, path("ic.dat"));
    EXPECT_EQ(cat.star_zone_index[35][17], 648);
    EXPECT_EQ(cat.star_zone_index[12][5], 12 * 18 + 6);
}

TEST_F(StarReader, ZoneReadingStopsAtTheFirstStarNotBelowTheLimit) {
    // Zone (2, 3) from record 3: 5.0, 6.5, 7.0, end record.
    write_catalogue("kat1.dat", 10, 3, {{0, 0, 150}, {0, 0, 165}, {0, 0, 170}, END},
                    {0, 0, 120});
    open_both();
    struct Case {
        std::int32_t first;
        float limit;
        std::vector<float> mags;
        int records;
    };
    const Case cases[] = {
        {3, 6.5f, {5.0f}, 2},                   // equal to the limit: not drawn, ends the zone
        {3, 6.6f, {5.0f, 6.5f}, 3},
        {3, 4.0f, {}, 1},                       // first star too faint: one record read
        {3, 10.1f, {5.0f, 6.5f, 7.0f}, 4},      // the end record (25.5) stops a limit of 10.1
        {3, 30.0f, {5.0f, 6.5f, 7.0f, 15.5f, 2.0f, 2.0f, 2.0f, 2.0f}, 8},  // to the file's end
        {0, 10.1f, {}, 0},                      // not a record number
        {-5, 10.1f, {}, 0},
        {250001, 10.1f, {}, 0},                 // past the bound of 250,000 records
        {11, 10.1f, {}, 0},                     // past the end of the file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "first " << c.first << " limit " << c.limit);
        cat.star_zone_index[2][3] = c.first;
        int records = -1;
        EXPECT_EQ(mags(2, 3, c.limit, &records), c.mags);
        EXPECT_EQ(records, c.records);
    }
    EXPECT_TRUE(mags(36, 3, 10.1f).empty());
    EXPECT_TRUE(mags(2, -1, 10.1f).empty());
}

TEST_F(StarReader, ShortFileEndsTheZoneAtItsLastWholeRecord) {
    // Records 1..4 are stars and no end record follows; 3 stray bytes.
    write_catalogue("kat1.dat", 4, 1, {{0, 0, 100}, {0, 0, 110}, {0, 0, 120}, {0, 0, 130}},
                    END, 3);
    open_both();
    cat.star_zone_index[0][0] = 2;
    int records = -1;
    EXPECT_EQ(mags(0, 0, 10.1f, &records), (std::vector<float>{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(records, 3);
}

// A damaged catalogue whose zones never reach the faint end (all records
// bright, or all zero bytes) is read zone by zone, never past the next
// zone's first record of the same file, and records brighter than any star
// end the zone.
TEST_F(StarReader, ZoneEndsAtTheNextZoneAndAtAnImpossibleMagnitude) {
    struct Case {
        const char* what;
        Rec fill;
        std::int32_t north_first[3];  // zones (0,0), (1,0), (2,5) of kat1.dat
        int zone;                     // which of the three is read
        std::size_t stars;
        int records;
    };
    const Case cases[] = {
        {"all bright: up to the next zone", {0, 0, 120}, {1, 5, 9}, 0, 4, 4},
        {"next zone in another cell of the index", {0, 0, 120}, {1, 9, 5}, 0, 4, 4},
        {"middle zone", {0, 0, 120}, {1, 5, 9}, 1, 4, 4},
        {"last zone: to the end of the file", {0, 0, 120}, {1, 5, 9}, 2, 12, 12},
        {"two zones at one record both read it", {0, 0, 120}, {5, 5, 9}, 0, 4, 4},
        {"all zero bytes: magnitude -10 ends at once", {0, 0, 0}, {1, 5, 9}, 0, 0, 1},
        {"magnitude -2.1 is damage", {0, 0, 79}, {1, 5, 9}, 1, 0, 1},
        {"magnitude -2.0 is still a star", {0, 0, 80}, {1, 5, 9}, 1, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_catalogue("kat1.dat", 20, 1, {}, c.fill);
        // kat2.dat's zones do not bound kat1.dat's.
        write_catalogue("kat2.dat", 20, 1, {}, c.fill);
        open_both();
        for (auto& row : cat.star_zone_index)
            for (auto& first : row) first = 0;
        cat.star_zone_index[0][0] = c.north_first[0];
        cat.star_zone_index[1][0] = c.north_first[1];
        cat.star_zone_index[2][5] = c.north_first[2];
        cat.star_zone_index[0][9] = 2;
        const int i[] = {0, 1, 2}, j[] = {0, 0, 5};
        int records = -1;
        EXPECT_EQ(mags(i[c.zone], j[c.zone], 10.1f, &records).size(), c.stars);
        EXPECT_EQ(records, c.records);
    }
}

TEST_F(StarReader, ReadingNeverPassesRecord250000) {
    write_catalogue("kat1.dat", 250010, 1, {}, {0, 0, 100});
    open_both();
    cat.star_zone_index[0][0] = 249990;
    int records = -1;
    EXPECT_EQ(mags(0, 0, 10.1f, &records).size(), 11u);
    EXPECT_EQ(records, 11);
}

TEST_F(StarReader, PositionsDecodeFromZoneAndOffsets) {
    write_catalogue("kat1.dat", 3, 1, {{6550, -3275, 150}, {-32767, 32767, 150}, END});
    write_catalogue("kat2.dat", 4, 1, {{0, 6550, 150}, {13100, -6550, 150}, {0, -32768, 150}, END});
    open_both();
    cat.star_zone_index[7][4] = 1;   // RA 70..80, Dec +40..+50
    cat.star_zone_index[0][12] = 1;  // RA 0..10, Dec -30..-40
    struct Case {
        int i, j;
        std::size_t k;
        double ra_deg, dec_deg;
    };
    const Case cases[] = {
        {7, 4, 0, 76.0, 44.5},
        {7, 4, 1, 75.0 - 32767 / 6550.0, 45.0 + 32767 / 6550.0},
        {0, 12, 0, 5.0, -36.0},  // b counts towards the south
        {0, 12, 1, 7.0, -34.0},
        {0, 12, 2, 5.0, -35.0 - 32768 / 6550.0},  // -b in 16 bits: -32768 stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.i << "," << c.j << " #" << c.k);
        std::vector<CatalogueStar> stars;
        read_zone_stars(cat, c.i, c.j, 10.1f, stars);
        ASSERT_GT(stars.size(), c.k);
        EXPECT_NEAR(stars[c.k].ra, c.ra_deg * DEG_RAD, 1e-6);
        EXPECT_NEAR(stars[c.k].dec, c.dec_deg * DEG_RAD, 1e-6);
        EXPECT_FLOAT_EQ(stars[c.k].mag, 5.0f);
    }
}

TEST_F(StarReader, SiriusAndCanopusZonesReplaceTheFirstMagnitudeOnly) {
    write_catalogue("kat2.dat", 101640, 1, {}, END);
    write_catalogue("kat1.dat", 23230, 1, {}, END);
    // Same content at the two fixed places of kat2.dat and in kat1.dat.
    for (const char* name : {"kat1.dat", "kat2.dat"}) {
        std::fstream f(path(name), std::ios::in | std::ios::out | std::ios::binary);
        const unsigned char run[] = {0, 0, 0, 0, 150, 0, 0, 0, 0, 150, 0, 0, 0, 0, 255};
        for (long first : {23219L, 101626L}) {
            if (first * 5 > long(fs::file_size(path(name)))) continue;
            f.seekp((first - 1) * 5);
            f.write(reinterpret_cast<const char*>(run), sizeof run);
        }
    }
    open_both();
    cat.star_zone_index[10][10] = 23219;
    cat.star_zone_index[9][14] = 101626;
    cat.star_zone_index[10][2] = 23219;
    EXPECT_EQ(mags(10, 10, 10.1f), (std::vector<float>{-1.7f, 5.0f}));
    EXPECT_EQ(mags(9, 14, 10.1f), (std::vector<float>{-0.7f, 5.0f}));
    // The replacement comes before the limit test.
    EXPECT_EQ(mags(10, 10, 3.0f), (std::vector<float>{-1.7f}));
    // Only the first-record number counts, not the zone, and not in kat1.dat.
    cat.star_zone_index[20][16] = 23219;
    EXPECT_EQ(mags(20, 16, 10.1f), (std::vector<float>{-1.7f, 5.0f}));
    EXPECT_EQ(mags(10, 2, 10.1f), (std::vector<float>{5.0f, 5.0f}));
    cat.star_zone_index[10][10] = 23220;
    EXPECT_EQ(mags(10, 10, 10.1f), (std::vector<float>{5.0f}));
}

TEST_F(StarReader, Kat1Record46940IsReadButNeverDelivered) {
    const std::vector<Rec> run{{0, 0, 120}, {0, 0, 130}, {0, 0, 140}, {0, 0, 150}, END};
    write_catalogue("kat1.dat", 46950, 46938, run);
    write_catalogue("kat2.dat", 46950, 46938, run);
    open_both();
    cat.star_zone_index[4][4] = 46938;
    cat.star_zone_index[4][13] = 46938;
    int records = -1;
    EXPECT_EQ(mags(4, 4, 10.1f, &records), (std::vector<float>{2.0f, 3.0f, 5.0f}));
    EXPECT_EQ(records, 5);
    // Its magnitude still ends the zone.
    EXPECT_EQ(mags(4, 4, 3.5f, &records), (std::vector<float>{2.0f, 3.0f}));
    EXPECT_EQ(records, 3);
    // A zone that starts at it delivers the stars after it.
    cat.star_zone_index[4][4] = 46940;
    EXPECT_EQ(mags(4, 4, 10.1f), (std::vector<float>{5.0f}));
    // kat2.dat has no such record.
    EXPECT_EQ(mags(4, 13, 10.1f), (std::vector<float>{2.0f, 3.0f, 4.0f, 5.0f}));
}

TEST_F(StarReader, GarbageFilesStayInBoundsAndInTheirZones) {
    std::mt19937 rng(20240601u);
    std::vector<unsigned char> bytes(60003);
    for (auto& b : bytes) b = std::uint8_t(rng());
    for (const char* name : {"kat1.dat", "kat2.dat"})
        std::ofstream(path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    std::string text;
    for (int k = 0; k < 648; ++k) text += std::to_string(int(rng() % 14000) - 1000) + ",";
    std::ofstream(path("ic.dat")) << text;
    load_star_zone_index(cat, path("ic.dat"));
    open_both();
    const double half_zone = (5.0 + 32768 / 6550.0) * DEG_RAD + 1e-6;
    std::size_t total = 0;
    for (int i = 0; i < STAR_ZONES_RA; ++i)
        for (int j = 0; j < STAR_ZONES_DEC; ++j) {
            std::vector<CatalogueStar> stars;
            read_zone_stars(cat, i, j, 25.0f, stars);
            total += stars.size();
            for (const auto& s : stars) {
                ASSERT_LE(std::fabs(s.ra - star_zone_centre_ra(i)), half_zone);
                ASSERT_LE(std::fabs(s.dec - star_zone_centre_dec(j)), half_zone);
                ASSERT_LT(s.mag, 25.0f);
            }
        }
    EXPECT_GT(total, 0u);
}

TEST(StarZoneSelection, ZenithAt48NorthWithRadius100) {
    // On the meridian, 93 deg from the zenith is in, 103 deg is out.
    const int i = 3;
    std::vector<StarZone> zones;
    select_star_zones(star_zone_centre_ra(i), float(48.0 * DEG_RAD), 100, zones);
    auto selected = [&](int zi, int zj) {
        for (const auto& z : zones)
            if (z.i == zi && z.j == zj) return true;
        return false;
    };
    EXPECT_NEAR(star_zone_centre_dec(13), -45.0 * DEG_RAD, 1e-6);
    EXPECT_NEAR(star_zone_centre_dec(14), -55.0 * DEG_RAD, 1e-6);
    EXPECT_TRUE(selected(i, 13));
    EXPECT_FALSE(selected(i, 14));
    EXPECT_TRUE(selected(i + 18, 8));  // across the pole, 47 deg away
    EXPECT_FALSE(selected(i + 18, 0));  // 127 deg away
    // Visiting order: declination bands outer, right ascension inner.
    for (std::size_t k = 1; k < zones.size(); ++k)
        EXPECT_TRUE(zones[k - 1].j < zones[k].j ||
                    (zones[k - 1].j == zones[k].j && zones[k - 1].i < zones[k].i));
}

TEST(StarZoneSelection, RadiusTenSelectsTheZoneAroundItsOwnCentre) {
    std::vector<StarZone> zones;
    select_star_zones(star_zone_centre_ra(20), star_zone_centre_dec(11), 10, zones);
    // Neighbours are 10 deg away at most along a meridian: not "> cos 10".
    ASSERT_FALSE(zones.empty());
    bool own = false;
    for (const auto& z : zones) {
        own |= z.i == 20 && z.j == 11;
        EXPECT_NEAR(z.i, 20, 1);
        EXPECT_NEAR(z.j, 11, 1);
    }
    EXPECT_TRUE(own);
}

}  // namespace
