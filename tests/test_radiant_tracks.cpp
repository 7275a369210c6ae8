// The radiant-track reader on hand-made and damaged text, and the radiant
// placed along a track: linear in solar longitude between the points,
// the end segments' slope beyond them, across 360 -> 0 in right ascension
// and in solar longitude.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "showers/radiant_tracks.h"

namespace {

const std::string ROOT = VESPERA_SOURCE_DIR;

RadiantTracks from_text(const std::string& text) {
    RadiantTracks t;
    load_radiant_tracks_from_text(t, text);
    return t;
}

// Every kept value in its range, every track within the limits, and the
// radiant it places at any solar longitude in range.
void expect_bounded(const RadiantTracks& t) {
    ASSERT_LE(int(t.tracks.size()), MOST_RADIANT_TRACKS);
    for (const RadiantTrack& track : t.tracks) {
        ASSERT_EQ(track.code.size(), 3u);
        ASSERT_GE(track.points.size(), 1u);
        ASSERT_LE(int(track.points.size()), MOST_TRACK_POINTS);
        for (const TrackPoint& p : track.points) {
            EXPECT_TRUE(p.lambda >= 0 && p.lambda < 360) << p.lambda;
            EXPECT_TRUE(p.ra >= 0 && p.ra < 360) << p.ra;
            EXPECT_TRUE(p.dec >= -90 && p.dec <= 90) << p.dec;
        }
        for (float lambda = 0; lambda < 360; lambda += 7.3f) {
            float ra = -1, dec = -1;
            if (!track_radiant(track, lambda, ra, dec)) continue;
            EXPECT_TRUE(ra >= 0 && ra < 360) << track.code << " " << lambda << ": " << ra;
            EXPECT_TRUE(dec >= -90 && dec <= 90) << track.code << " " << lambda << ": " << dec;
        }
    }
}

std::string shipped_text() {
    std::ifstream f(ROOT + "/data/tracks.tab", std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

}  // namespace

TEST(RadiantTracks, ReadsPointsInTrackOrderAndPassesOverComments) {
    const RadiantTracks t = from_text(
        "# a comment\r\n"
        "\n"
        "QUA Dec 28 276.13 225 +51\r\n"
        "QUA Jan 01 280.21 228 +50\r\n"
        "  GEM\tDec 04 251.46 103 +33\n"
        "GEM Dec 10 257.55 108 +33\n"
        "URS x 1 359.5 217 +77\n"
        "URS x 2 360 360 +76");  // 360 reads as 0; no line end after the last line
    EXPECT_EQ(t.refused_lines, 0);
    ASSERT_EQ(t.tracks.size(), 3u);
    EXPECT_EQ(t.tracks[0].code, "QUA");
    ASSERT_EQ(t.tracks[0].points.size(), 2u);
    EXPECT_FLOAT_EQ(t.tracks[0].points[1].lambda, 280.21f);
    EXPECT_FLOAT_EQ(t.tracks[0].points[1].ra, 228);
    EXPECT_FLOAT_EQ(t.tracks[0].points[1].dec, 50);
    ASSERT_NE(track_of(t, "GEM"), nullptr);
    EXPECT_EQ(track_of(t, "GEM")->points.size(), 2u);
    EXPECT_FLOAT_EQ(track_of(t, "GEM")->points[0].dec, 33);
    ASSERT_NE(track_of(t, "URS"), nullptr);
    ASSERT_EQ(track_of(t, "URS")->points.size(), 2u);
    EXPECT_EQ(track_of(t, "URS")->points[1].lambda, 0);
    EXPECT_EQ(track_of(t, "URS")->points[1].ra, 0);
    EXPECT_EQ(track_of(t, "PER"), nullptr);
    EXPECT_EQ(track_of(t, "QU"), nullptr);
}

TEST(RadiantTracks, LinesThatCannotBeUsedAreRefused) {
    // Each line after a good first point of "AAA" at 100 degrees.
    struct Case {
        const char* line;
        bool kept;
    } cases[] = {
        {"AAA Jan 06 105 12 +3", true},
        {"AAA Jan 06 105.5 12 -3.5", true},
        {"AAA Jan 06 279.9 0 90", true},     // a step of 179.9 degrees
        {"AAA Jan 06 280 0 0", false},       // a step of 180: not along the track
        {"AAA Jan 06 100 12 3", false},      // no step
        {"AAA Jan 06 99 12 3", false},       // backwards
        {"AAA Jan 06 360.01 12 3", false},   // solar longitude out of range
        {"AAA Jan 06 -0.1 12 3", false},
        {"AAA Jan 06 105 360 3", true},      // right ascension 360 is 0
        {"AAA Jan 06 105 360.5 3", false},
        {"AAA Jan 06 105 -1 3", false},
        {"AAA Jan 06 105 12 90.5", false},   // declination out of range
        {"AAA Jan 06 105 12 -91", false},
        {"AAA Jan 06 105 12 nan", true},     // no number reads as 0
        {"AAA Jan 06 105 12", false},        // an item short
        {"AAA Jan 06 105 12 3 4", false},    // an item over
        {"AA Jan 06 105 12 3", false},       // code of two characters
        {"AAAA Jan 06 105 12 3", false},
        {"aaa Jan 06 105 12 3", false},      // lower case
        {"A,A Jan 06 105 12 3", false},
        {"#AA Jan 06 105 12 3", true},       // a comment: passed over, nothing refused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const RadiantTracks t = from_text(std::string("AAA Jan 01 100 10 0\n") + c.line + "\n");
        const bool comment = c.line[0] == '#';
        int points = 0;
        for (const RadiantTrack& track : t.tracks) points += int(track.points.size());
        EXPECT_EQ(t.refused_lines, c.kept || comment ? 0 : 1);
        EXPECT_EQ(points, c.kept && !comment ? 2 : 1);
    }
}

TEST(RadiantTracks, AShowerStandsTogetherAndTheWholeTrackIsUnderAYear) {
    // A second block of the same code is refused line by line.
    RadiantTracks t = from_text("AAA x 1 10 0 0\nAAA x 2 20 1 1\nBBB x 1 30 5 5\nAAA x 3 40 2 2\n");
    EXPECT_EQ(t.refused_lines, 1);
    EXPECT_EQ(track_of(t, "AAA")->points.size(), 2u);

    // Steps of 170 degrees: the third would take the track to 360.
    t = from_text("AAA x 1 0 0 0\nAAA x 2 170 1 1\nAAA x 3 340 2 2\nAAA x 4 150 3 3\n");
    EXPECT_EQ(t.refused_lines, 1);
    EXPECT_EQ(track_of(t, "AAA")->points.size(), 3u);
}

TEST(RadiantTracks, TracksAndPointsAreHeldToTheLimits) {
    std::string text;
    for (int k = 0; k < MOST_RADIANT_TRACKS + 6; ++k) {
        const std::string code = std::string("T") + char('A' + k / 26) + char('A' + k % 26);
        text += code + " x 1 10 20 30\n";
    }
    for (int k = 0; k < MOST_TRACK_POINTS + 9; ++k) text += "ZZZ x 1 " + std::to_string(k * 0.5) + " 1 1\n";
    const RadiantTracks t = from_text(text);
    EXPECT_EQ(int(t.tracks.size()), MOST_RADIANT_TRACKS);
    EXPECT_EQ(t.refused_lines, 6 + MOST_TRACK_POINTS + 9);  // ZZZ is a track too many
    expect_bounded(t);
}

TEST(RadiantTracks, MissingFileReadsAsNoTrack) {
    RadiantTracks t = from_text("AAA x 1 10 0 0\nAAA x 2 20 1 1\n");
    load_radiant_tracks(t, "/nonexistent/dir/tracks.tab");  // replaces the old contents
    EXPECT_TRUE(t.tracks.empty());
    EXPECT_EQ(t.refused_lines, 0);
}

TEST(RadiantTracks, DamagedTextNeverBreaksTheReader) {
    // Random bytes, random lines of the file's own alphabet, and the
    // shipped file with bytes overwritten, cut short or lines swapped.
    std::mt19937 rng(20260325);
    const std::string shipped = shipped_text();
    ASSERT_GT(shipped.size(), 1000u);
    const std::string alphabet = "ABCQUAPERGEM0123456789 .+-\n\r\t#e,";
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        std::string text;
        switch (round % 4) {
            case 0:
                text.resize(rng() % 4000);
                for (char& c : text) c = char(rng() % 256);
                break;
            case 1:
                text.resize(rng() % 4000);
                for (char& c : text) c = alphabet[rng() % alphabet.size()];
                break;
            case 2:
                text = shipped;
                for (int k = 0; k < 20; ++k) text[rng() % text.size()] = alphabet[rng() % alphabet.size()];
                break;
            default:
                text = shipped.substr(0, rng() % shipped.size());
                text += shipped.substr(rng() % shipped.size());
                break;
        }
        const RadiantTracks t = from_text(text);
        expect_bounded(t);
    }
}

TEST(TrackRadiant, LinearInSolarLongitudeAcrossBothWraps) {
    // Right ascension passes 360 -> 0 between the second and third point;
    // solar longitude between the third and fourth.
    const RadiantTracks t = from_text(
        "AAA x 1 350 356 -2\n"
        "AAA x 2 354 358 0\n"
        "AAA x 3 358 2 2\n"
        "AAA x 4 2 6 4\n");
    ASSERT_EQ(t.refused_lines, 0);
    const RadiantTrack& track = *track_of(t, "AAA");
    struct Case {
        float lambda, ra, dec;
    } cases[] = {
        {350, 356, -2},     // the points themselves
        {354, 358, 0},
        {358, 2, 2},
        {2, 6, 4},
        {352, 357, -1},     // half-way
        {356, 0, 1},        // right ascension through 0
        {357, 1, 1.5f},
        {0, 4, 3},          // solar longitude through 0
        {1, 5, 3.5f},
        {6, 10, 6},         // after the last point: the last segment goes on
        {30, 34, 18},
        {346, 354, -4},     // before the first: the first segment goes back
        {340, 351, -7},
        {200, 281, -77},    // nearer the first point (150 degrees back) than the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lambda);
        float ra = -1, dec = -1;
        ASSERT_TRUE(track_radiant(track, c.lambda, ra, dec));
        EXPECT_NEAR(ra, c.ra, 1e-3);
        EXPECT_NEAR(dec, c.dec, 1e-3);
        EXPECT_GE(ra, 0);
        EXPECT_LT(ra, 360);
    }
}

TEST(TrackRadiant, DeclinationIsHeldToThePoles) {
    const RadiantTracks t = from_text("AAA x 1 100 10 80\nAAA x 2 110 20 89\n");
    float ra = 0, dec = 0;
    ASSERT_TRUE(track_radiant(*track_of(t, "AAA"), 150, ra, dec));
    EXPECT_FLOAT_EQ(dec, 90);
    EXPECT_NEAR(ra, 60, 1e-3);
}

TEST(TrackRadiant, ATrackOfOnePointPlacesNothing) {
    const RadiantTracks t = from_text("AAA x 1 100 10 20\n");
    float ra = 7, dec = 8;
    EXPECT_FALSE(track_radiant(*track_of(t, "AAA"), 100, ra, dec));
    EXPECT_EQ(ra, 7);
    EXPECT_EQ(dec, 8);
}
