// What the map keeps or shares between points so that it projects fewer of
// them: the projection with sines and cosines worked out beforehand, the
// set of distinct sky points, and the constellation boundary and Milky Way
// paths kept from one redraw to the next (made again when their data
// change).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "astro/astro_constants.h"
#include "datafiles/constellations.h"
#include "datafiles/milky_way.h"
#include "skymap/boundary_path.h"
#include "skymap/boundary_precession.h"
#include "skymap/figure_path.h"
#include "skymap/milky_way_path.h"
#include "skymap/projection.h"
#include "skymap/sky_point_set.h"

namespace {

bool same(ScreenPoint a, ScreenPoint b) { return a.x == b.x && a.y == b.y; }

ProjectionParams params(int type, float centre_lon, float centre_lat, float latitude, float lst,
                        float scale, float rotation, int x0, int y0) {
    ProjectionParams p{type, centre_lon, centre_lat, latitude, lst, scale, rotation, x0, y0};
    prepare_projection_trig(p);
    return p;
}

float wrapped(float ra) {
    const float two_pi = float(2 * PI);
    if (ra >= 0 && ra < two_pi) return ra;
    ra = std::fmod(ra, two_pi);
    return ra < 0 ? ra + two_pi : ra;
}

}  // namespace

TEST(ProjectionPreparedTrig, SamePixelsAsThePlainProjectionInEveryType) {
    // The hour angle of the horizontal types and all-sky, the offset from
    // the centre of the gnomonic map, nothing for the conic (whose raised
    // standard parallel must not take the centre's sines).
    ProjectionParams changed_after = params(AllSky, 0, 0, 0.9f, 1.0f, 540.0f, 0.3f, 0, 10);
    changed_after.latitude = -0.4f;  // prepared sines no longer apply
    const struct {
        const char* what;
        ProjectionParams p;
    } cases[] = {
        {"horizon", params(HorizonView, 1.2f, 0, 0.87f, 4.1f, 636.6f, 0, 160, 0)},
        {"zenith", params(ZenithView, -2.0f, 0, -0.6f, 0.3f, 636.6f, 0, 0, 0)},
        {"conic", params(Conical, 2.5f, 0.4f, 0.87f, 4.1f, 600.0f, 0, 160, 0)},
        {"conic about the equator", params(Conical, 5.0f, 0.00005f, 0.87f, 4.1f, 600.0f, 0, 0, 0)},
        {"gnomonic", params(Gnomonic, 1.5f, 0.1f, 0.87f, 4.1f, 2220.0f, 0, 160, 0)},
        {"gnomonic turned", params(Gnomonic, 4.0f, -0.7f, 0.87f, 4.1f, 1020.0f, 0.8f, 0, 0)},
        {"all-sky", params(AllSky, 0, 0, 0.87f, 5.9f, 539.5f, 0, 160, -20)},
        {"all-sky turned, latitude changed after", changed_after},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int differ = 0, points = 0;
        for (float ra = -0.3f; ra < 6.9f; ra += 0.173f) {
            const RaTrig rt = ra_trig(c.p, ra);
            for (float dec = -1.57f; dec <= 1.57f; dec += 0.0917f) {
                ++points;
                const ScreenPoint plain = project_to_screen(c.p, ra, dec);
                const ScreenPoint prepared = project_to_screen(c.p, ra, dec, {rt, dec_trig(dec)});
                if (!same(plain, prepared)) {
                    if (++differ < 4) ADD_FAILURE() << ra << " " << dec << ": " << plain.x << "," << plain.y
                                                    << " vs " << prepared.x << "," << prepared.y;
                }
            }
        }
        EXPECT_EQ(differ, 0) << "of " << points;
    }
}

TEST(SkyPointSet, HoldsEachPointOnceAndProjectsItAsThePlainProjection) {
    SkyPointSet set;
    const int a = add_sky_point(set, 1.0f, 0.5f);
    const int b = add_sky_point(set, 1.0f, -0.5f);
    EXPECT_EQ(add_sky_point(set, 1.0f, 0.5f), a);
    EXPECT_NE(a, b);
    add_sky_point(set, 4.0f, 0.2f);
    ASSERT_EQ(set.ra.size(), 3u);
    const ProjectionParams p = params(AllSky, 0, 0, 0.87f, 1.3f, 540.0f, 0, 0, 0);
    std::vector<ScreenPoint> at(7);  // resized to the set
    project_sky_points(set, p, at);
    ASSERT_EQ(at.size(), 3u);
    for (std::size_t i = 0; i < at.size(); ++i)
        EXPECT_TRUE(same(at[i], project_to_screen(p, set.ra[i], set.dec[i]))) << i;
}

// The projected points kept in the set are those of the projection asked
// for, whichever projection and points came before: a change of any one
// field of the projection, or a point added, projects them again.
TEST(SkyPointSet, KeptProjectionFollowsEveryChangeOfViewAndPoints) {
    SkyPointSet set;
    for (int k = 0; k < 40; ++k) add_sky_point(set, 0.157f * float(k), -1.2f + 0.06f * float(k));
    const ProjectionParams base = params(AllSky, 0, 0, 0.87f, 1.3f, 540.0f, 0, 0, 0);
    struct Step {
        const char* name;
        ProjectionParams p;
    };
    const Step steps[] = {
        {"first", base},
        {"same again", base},
        {"sidereal time", params(AllSky, 0, 0, 0.87f, 1.31f, 540.0f, 0, 0, 0)},
        {"latitude", params(AllSky, 0, 0, 0.5f, 1.31f, 540.0f, 0, 0, 0)},
        {"scale", params(AllSky, 0, 0, 0.5f, 1.31f, 600.0f, 0, 0, 0)},
        {"rotation", params(AllSky, 0, 0, 0.5f, 1.31f, 600.0f, 0.3f, 0, 0)},
        {"origin x", params(AllSky, 0, 0, 0.5f, 1.31f, 600.0f, 0.3f, 7, 0)},
        {"origin y", params(AllSky, 0, 0, 0.5f, 1.31f, 600.0f, 0.3f, 7, -5)},
        {"type", params(Gnomonic, 1.0f, 0.2f, 0.5f, 1.31f, 600.0f, 0.3f, 7, -5)},
        {"centre longitude", params(Gnomonic, 1.1f, 0.2f, 0.5f, 1.31f, 600.0f, 0.3f, 7, -5)},
        {"centre latitude", params(Gnomonic, 1.1f, 0.3f, 0.5f, 1.31f, 600.0f, 0.3f, 7, -5)},
        {"zenith", params(ZenithView, 0.4f, 0.87f, 0.87f, 1.31f, 540.0f, 0, 0, 0)},
        {"back to the first", base},
    };
    for (const Step& s : steps) {
        const std::vector<ScreenPoint>& at = projected_sky_points(set, s.p);
        ASSERT_EQ(at.size(), set.ra.size()) << s.name;
        for (std::size_t i = 0; i < at.size(); ++i)
            ASSERT_TRUE(same(at[i], project_to_screen(s.p, set.ra[i], set.dec[i]))) << s.name << " point " << i;
    }
    EXPECT_TRUE(same_projection(base, base));
    EXPECT_FALSE(same_projection(base, params(AllSky, 0, -0.0f, 0.87f, 1.3f, 540.0f, 0, 0, 0))) << "bit for bit";
    // A point added after the last projection is projected with the rest.
    add_sky_point(set, 2.5f, 0.4f);
    const std::vector<ScreenPoint>& at = projected_sky_points(set, base);
    ASSERT_EQ(at.size(), set.ra.size());
    EXPECT_TRUE(same(at.back(), project_to_screen(base, 2.5f, 0.4f)));
}

class BoundaryPathTest : public ::testing::Test {
protected:
    std::unique_ptr<ConstellationData> data = std::make_unique<ConstellationData>();
    BoundaryArc* arcs = data->boundary_segments;
    BoundaryPath path;

    // The step ends of one arc as drawn: the running coordinate from
    // start in steps of 0.1 rad, the last step ending at `end`, each end
    // precessed from 1875.0 and wrapped into 0..2 pi.
    static std::vector<BoundaryPoint> expected_ends(const BoundaryArc& a, bool parallel) {
        std::vector<BoundaryPoint> ends;
        for (int k = 0;; ++k) {
            const float t = a.start + BOUNDARY_ARC_STEP * float(k);
            if (!(t <= a.end)) break;
            for (float v : {t, std::fmin(t + BOUNDARY_ARC_STEP, a.end)}) {
                BoundaryPoint p = parallel ? precess_boundary_point(v, a.constant)
                                           : precess_boundary_point(a.constant, v);
                p.ra = wrapped(p.ra);
                ends.push_back(p);
            }
        }
        return ends;
    }

    std::vector<BoundaryPoint> path_ends() const {
        std::vector<BoundaryPoint> ends;
        for (const BoundaryStep& s : path.steps)
            for (int i : {s.from, s.to})
                ends.push_back({path.points.ra[std::size_t(i)], path.points.dec[std::size_t(i)]});
        return ends;
    }

    void expect_path(const std::vector<BoundaryPoint>& expected) const {
        const std::vector<BoundaryPoint> got = path_ends();
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].ra, expected[i].ra) << i;
            EXPECT_EQ(got[i].dec, expected[i].dec) << i;
        }
    }
};

TEST_F(BoundaryPathTest, StepsArePrecessedWrappedStepEndsAndSharedEndsAreHeldOnce) {
    // Record 1 is a parallel past 0h (stored beyond 2 pi), record 2 a
    // meridian, record 3 a reversed parallel that draws nothing, record 5
    // a parallel shorter than one step; the others are empty.
    arcs[1] = {1.0f, 6.0f, 6.8f};
    arcs[2] = {2.0f, 0.1f, 0.6f};
    arcs[3] = {0.3f, 1.2f, 1.0f};
    arcs[5] = {-0.2f, 3.0f, 3.05f};
    update_boundary_path(path, arcs);

    std::vector<BoundaryPoint> expected = expected_ends(arcs[1], true);
    for (const BoundaryPoint& p : expected_ends(arcs[2], false)) expected.push_back(p);
    for (const BoundaryPoint& p : expected_ends(arcs[5], true)) expected.push_back(p);
    expect_path(expected);
    for (float ra : path.points.ra) EXPECT_TRUE(ra >= 0 && ra < float(2 * PI)) << ra;
    for (std::size_t i = 0; i < path.points.ra.size(); ++i) {
        const DecTrig t = dec_trig(path.points.dec[i]);
        EXPECT_EQ(path.points.dec_trig[i].sin_dec, t.sin_dec);
        EXPECT_EQ(path.points.dec_trig[i].cos_dec, t.cos_dec);
    }
    // Consecutive steps share most ends: far fewer points than step ends.
    EXPECT_LT(path.points.ra.size(), expected.size() * 2 / 3);
}

TEST_F(BoundaryPathTest, MadeAgainWhenTheArcsChange) {
    arcs[2] = {2.0f, 0.1f, 0.6f};
    update_boundary_path(path, arcs);
    expect_path(expected_ends(arcs[2], false));
    const std::size_t points = path.points.ra.size();

    update_boundary_path(path, arcs);  // the same data: the same path
    EXPECT_EQ(path.points.ra.size(), points);
    expect_path(expected_ends(arcs[2], false));

    arcs[2].end = 0.9f;  // longer meridian
    update_boundary_path(path, arcs);
    expect_path(expected_ends(arcs[2], false));

    arcs[2] = {};
    arcs[4] = {3.5f, -0.4f, -0.1f};  // another record, a meridian
    update_boundary_path(path, arcs);
    expect_path(expected_ends(arcs[4], false));
}

TEST(MilkyWayPath, SegmentsAndSeedsPointAtTheirOwnEndsAndAreMadeAgainWhenTheTablesChange) {
    auto mw = std::make_unique<MilkyWayData>();
    // A closed square of four segments repeated through the table, two seeds.
    const float c[4][2] = {{1.0f, 0.1f}, {1.2f, 0.1f}, {1.2f, 0.3f}, {1.0f, 0.3f}};
    for (int k = 1; k <= MILKY_WAY_SEGMENT_COUNT; ++k) {
        const int i = (k - 1) % 4, j = k % 4;
        mw->segments[k] = {c[i][0], c[i][1], c[j][0], c[j][1]};
    }
    for (int k = 1; k <= MILKY_WAY_SEED_COUNT; ++k) mw->seeds[k] = {1.1f, k % 2 ? 0.2f : 0.25f};

    MilkyWayPath path;
    const auto check = [&] {
        ASSERT_EQ(path.segments.size(), std::size_t(MILKY_WAY_SEGMENT_COUNT));
        ASSERT_EQ(path.seeds.size(), std::size_t(MILKY_WAY_SEED_COUNT));
        for (int k = 1; k <= MILKY_WAY_SEGMENT_COUNT; ++k) {
            const MilkyWaySegment& s = mw->segments[k];
            const MilkyWayPathSegment& p = path.segments[std::size_t(k - 1)];
            EXPECT_EQ(path.points.ra[std::size_t(p.from)], s.ra1) << k;
            EXPECT_EQ(path.points.dec[std::size_t(p.from)], s.dec1) << k;
            EXPECT_EQ(path.points.ra[std::size_t(p.to)], s.ra2) << k;
            EXPECT_EQ(path.points.dec[std::size_t(p.to)], s.dec2) << k;
        }
        for (int k = 1; k <= MILKY_WAY_SEED_COUNT; ++k) {
            const std::size_t i = std::size_t(path.seeds[std::size_t(k - 1)]);
            EXPECT_EQ(path.points.ra[i], mw->seeds[k].ra) << k;
            EXPECT_EQ(path.points.dec[i], mw->seeds[k].dec) << k;
        }
    };
    update_milky_way_path(path, *mw);
    check();
    EXPECT_EQ(path.points.ra.size(), 6u);  // four corners, two seeds

    mw->segments[7].dec2 = 0.35f;  // one segment end moved
    mw->seeds[235].ra = 1.15f;     // and the last seed
    update_milky_way_path(path, *mw);
    check();
    EXPECT_EQ(path.points.ra.size(), 8u);
}

TEST(FigurePath, LinesJoinTheirEndsInRadiansSkipEmptyRecordsAndFollowTheTable) {
    auto data = std::make_unique<ConstellationData>();
    FigureSegment* s = data->figure_segments;
    // A triangle of three lines meeting at its corners, an empty record
    // between them; the rest of the table is empty.
    s[1] = {10000, 5000, 12000, 5000};
    s[2] = {12000, 5000, 11000, 7000};
    s[3] = {3000, 3000, 3000, 3000};
    s[4] = {11000, 7000, 10000, 5000};
    FigurePath path;
    const auto expect_lines = [&](std::initializer_list<int> records) {
        ASSERT_EQ(path.lines.size(), records.size());
        std::size_t i = 0;
        for (int k : records) {
            const FigureLine& l = path.lines[i++];
            EXPECT_EQ(path.points.ra[std::size_t(l.from)], s[k].ra1 / FIGURE_UNIT) << k;
            EXPECT_EQ(path.points.dec[std::size_t(l.from)], s[k].dec1 / FIGURE_UNIT) << k;
            EXPECT_EQ(path.points.ra[std::size_t(l.to)], s[k].ra2 / FIGURE_UNIT) << k;
            EXPECT_EQ(path.points.dec[std::size_t(l.to)], s[k].dec2 / FIGURE_UNIT) << k;
        }
    };
    update_figure_path(path, s);
    expect_lines({1, 2, 4});
    EXPECT_EQ(path.points.ra.size(), 3u);  // the three corners

    s[3] = {3000, 3000, 3500, 2000};  // the empty record becomes a line
    s[4].ra2 = 10100;
    update_figure_path(path, s);
    expect_lines({1, 2, 3, 4});
    EXPECT_EQ(path.points.ra.size(), 6u);
}
