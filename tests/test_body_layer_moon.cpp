// The Moon's phase drawing and phase geometry, checked by pixel colours on
// a bare page and against ERFA's position angle and separation.
#include <gtest/gtest.h>

#include <erfa.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "state/app_state.h"
#include "skymap/moon_phase.h"
#include "skymap/projection.h"

namespace {

constexpr double TAU = 2 * PI;

// A black page to draw on.
struct Page {
    Display d;
    explicit Page(int w = 640, int h = 480) {
        display_init(d, w, h);
        set_work_page(d, 2);
    }
};

// Pixels of the disc of radius r about (xm, ym) by colour, and the mean
// offset of the lit ones from the centre.
struct DiscCount {
    int lit = 0, dark = 0, rim = 0, other = 0;
    double lit_dx = 0, lit_dy = 0;
    double lit_fraction() const { return double(lit) / double(lit + dark + rim + other); }
    double lit_angle() const { return std::atan2(lit_dy, lit_dx); }
};

DiscCount count_disc(const Display& d, int xm, int ym, int r) {
    DiscCount c;
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            if (dx * dx + dy * dy > r * r) continue;
            const Rgb p = point(d, xm + dx, ym + dy);
            if (p == MOON_LIT) {
                ++c.lit;
                c.lit_dx += dx;
                c.lit_dy += dy;
            } else if (p == MOON_DARK) {
                ++c.dark;
            } else if (p == MOON_RIM) {
                ++c.rim;
            } else {
                ++c.other;
            }
        }
    }
    if (c.lit > 0) c.lit_dx /= c.lit, c.lit_dy /= c.lit;
    return c;
}

// True when nothing was drawn on a ring just outside the disc nor in the
// page's corners (a fill that got out of the disc would reach them).
bool stays_inside(const Display& d, int xm, int ym, int r) {
    for (int k = 0; k < 360; ++k) {
        const double a = k * TAU / 360;
        for (double rr : {r + 2.0, r + 3.0})
            if (point(d, nearest(xm + rr * std::cos(a)), nearest(ym + rr * std::sin(a))) != 0) return false;
    }
    const int W = d.w / 2 - 1, H = d.h / 2 - 1;
    return point(d, -W, -H) == 0 && point(d, W, -H) == 0 && point(d, -W, H) == 0 && point(d, W, H) == 0;
}

double angle_diff(double a, double b) {
    double d = std::fmod(a - b, TAU);
    if (d > PI) d -= TAU;
    if (d < -PI) d += TAU;
    return std::fabs(d);
}

}  // namespace

TEST(MoonDrawing, PhaseGivesLitFractionAndSide) {
    // chi is the screen angle of the Sun for a waxing Moon and its
    // opposite for a waning one, so the lit side is chi (E > 0) or
    // chi + pi (E < 0).
    const struct {
        const char* label;
        double E, chi, lit_side;
    } cases[] = {
        {"waxing crescent, west right", 0.8, 0, 0},
        {"first quarter", PI / 2, 0, 0},
        {"waxing gibbous", 2.2, 0, 0},
        {"waning crescent", -0.8, 0, PI},
        {"last quarter", -PI / 2, 0, PI},
        {"waning gibbous", -2.4, 0, PI},
        {"first quarter turned a quarter", PI / 2, PI / 2, PI / 2},
        {"last quarter turned a quarter", -PI / 2, PI / 2, -PI / 2},
        {"crescent turned obliquely", 1.0, 2.5, 2.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Page p;
        const int r = 60;
        draw_moon(p.d, 10, -20, r, c.E, c.chi);
        const DiscCount n = count_disc(p.d, 10, -20, r);
        EXPECT_NEAR(n.lit_fraction(), (1 - std::cos(c.E)) / 2, 0.03);
        EXPECT_LT(angle_diff(n.lit_angle(), c.lit_side), 0.05);
        EXPECT_EQ(n.other, 0);
        EXPECT_TRUE(stays_inside(p.d, 10, -20, r));
    }
}

TEST(MoonDrawing, NewMoonIsAPlainGreyDisc) {
    for (double E : {0.0, 0.1, -0.1, 0.199}) {
        Page p;
        draw_moon(p.d, 0, 0, 40, E, 1.0);
        const DiscCount n = count_disc(p.d, 0, 0, 40);
        EXPECT_EQ(n.lit, 0) << E;
        EXPECT_GT(n.dark, 4000) << E;
        EXPECT_EQ(point(p.d, 40, 0), MOON_RIM) << E;
    }
}

TEST(MoonDrawing, FullMoonIsLitAllOver) {
    Page p;
    draw_moon(p.d, 0, 0, 50, 3.1, 0.3);
    const DiscCount n = count_disc(p.d, 0, 0, 50);
    EXPECT_GT(n.lit_fraction(), 0.97);
    EXPECT_TRUE(stays_inside(p.d, 0, 0, 50));
}

TEST(MoonDrawing, QuarterTerminatorIsAStraightLineThroughTheCentre) {
    Page p;
    const int r = 40;
    draw_moon(p.d, 0, 0, r, PI / 2, 0);  // lit half on the right
    for (int y = -(r - 3); y <= r - 3; ++y) {
        EXPECT_EQ(point(p.d, 0, y), MOON_LIT) << y;
        EXPECT_EQ(point(p.d, 2, y), MOON_LIT) << y;
        EXPECT_EQ(point(p.d, -2, y), MOON_DARK) << y;
    }
}

TEST(MoonDrawing, SmallDiscGetsLimbAndTerminatorButNoFill) {
    Page p;
    draw_moon(p.d, 0, 0, 6, PI / 2, 0);
    EXPECT_EQ(point(p.d, 6, 0), MOON_LIT);   // limb
    EXPECT_EQ(point(p.d, 0, 3), MOON_LIT);   // terminator
    EXPECT_EQ(point(p.d, 3, 0), MOON_DARK);  // not filled
    EXPECT_EQ(point(p.d, 3, 2), MOON_DARK);
    Page q;
    draw_moon(q.d, 0, 0, 7, PI / 2, 0);
    EXPECT_EQ(point(q.d, 3, 0), MOON_LIT);  // from radius 7 on the lit part is filled
}

TEST(MoonDrawing, FillNeverLeavesTheLitPartAtAnyPhaseSizeOrTurn) {
    // Every combination of radius, elongation and limb angle: the fill
    // stays on the disc and on the lit side of the terminator, so the lit
    // area follows (1 - cos E) / 2 to within a pixel's width of limb. Thin
    // crescents (r 57, E -0.26) leave gaps between the drawn terminator and
    // limb through which a fill bounded by their colour alone would flood
    // the whole disc and the page.
    Page p(480, 480);
    std::vector<double> elongations;
    for (int e = -31; e <= 31; ++e)
        if (std::abs(e) >= 2) elongations.push_back(e * 0.1);
    for (double E : {-0.26, 0.26, -0.21, 0.21, 3.14, -3.14}) elongations.push_back(E);
    for (int r : {7, 8, 9, 10, 12, 16, 23, 31, 49, 50, 57, 64, 97, 180}) {
        for (double E : elongations) {
            for (double chi : {0.01, 0.37, 1.3, 2.9, -2.2}) {
                std::fill(p.d.page[2].begin(), p.d.page[2].end(), 0);
                draw_moon(p.d, 3, -1, r, E, chi);
                ASSERT_TRUE(stays_inside(p.d, 3, -1, r)) << "r " << r << " E " << E << " chi " << chi;
                if (r >= 20) {
                    const DiscCount n = count_disc(p.d, 3, -1, r);
                    EXPECT_NEAR(n.lit_fraction(), (1 - std::cos(E)) / 2, 1.0 / r)
                        << "r " << r << " E " << E << " chi " << chi;
                }
            }
        }
    }
}

TEST(MoonDrawing, DiscPartlyOffThePageIsClipped) {
    Page p(200, 200);
    draw_moon(p.d, 95, 0, 30, PI / 2, PI);  // centre on the page, dark right part off it
    draw_moon(p.d, 0, 130, 30, 2.0, 0);    // centre off the page: outline only
    EXPECT_EQ(point(p.d, 80, 0), MOON_LIT);
    EXPECT_EQ(point(p.d, 0, 0), 0u);
}

TEST(MoonPhaseGeometry, ElongationSignAndSunDirection) {
    const struct {
        const char* label;
        float moon_ra, moon_dec, sun_ra, sun_dec;
        double E, sun_direction;  // expected
    } cases[] = {
        {"90 deg east of the Sun", float(PI / 2), 0, 0, 0, PI / 2, 0},
        {"90 deg west of the Sun", float(3 * PI / 2), 0, 0, 0, -PI / 2, PI},
        {"east across 0h", 0.2f, 0, 6.1f, 0, 0.2 + TAU - 6.1, 0},
        {"west across 0h", 6.1f, 0, 0.2f, 0, -(0.2 + TAU - 6.1), PI},
        {"Sun due north", 1.0f, 0, 1.0f, 0.3f, 0.3, PI / 2},
        {"Sun due south", 1.0f, 0.3f, 1.0f, 0, 0.3, -PI / 2},
        {"opposition", 4.0f, -0.1f, float(4.0 - PI), 0.1f, PI, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const MoonPhase ph = moon_phase(c.moon_ra, c.moon_dec, c.sun_ra, c.sun_dec);
        // At opposition the sign depends on the last bit of the right ascensions.
        EXPECT_NEAR(std::fabs(ph.elongation), std::fabs(c.E), 1e-5);
        if (std::fabs(std::fabs(c.E) - PI) > 1e-3) {
            EXPECT_EQ(ph.elongation > 0, c.E > 0);
            EXPECT_LT(angle_diff(ph.sun_direction, c.sun_direction), 1e-5);
        }
    }
}

TEST(MoonPhaseGeometry, AgreesWithErfaPositionAngleAndSeparation) {
    // Position angle of the Sun at the Moon, from north through east; with
    // north up and east to the left it is the screen angle pi/2 + PA.
    unsigned seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return double((seed >> 8) & 0xFFFF) / 65536.0;
    };
    for (int i = 0; i < 400; ++i) {
        const double mra = next() * TAU, mdec = (next() - 0.5) * 1.0;
        const double sra = next() * TAU, sdec = (next() - 0.5) * 0.82;
        const MoonPhase ph = moon_phase(float(mra), float(mdec), float(sra), float(sdec));
        const float fm_ra = float(mra), fm_dec = float(mdec), fs_ra = float(sra), fs_dec = float(sdec);
        const double sep = eraSeps(fm_ra, fm_dec, fs_ra, fs_dec);
        EXPECT_NEAR(std::fabs(ph.elongation), sep, 1e-6) << i;
        if (sep < 0.01 || sep > PI - 0.01) continue;
        const double pa = eraPas(fm_ra, fm_dec, fs_ra, fs_dec);
        EXPECT_LT(angle_diff(PI / 2 + pa, ph.sun_direction), 1e-5) << i;
        // The bright limb of the north-up chart is centred on the Sun.
        const double chi = moon_limb_chi_north_up(ph, 0);
        const double f = ph.elongation >= 0 ? PI : 0;
        EXPECT_LT(angle_diff(chi + PI + f, PI / 2 + pa), 1e-5) << i;
    }
}

TEST(MoonPhaseGeometry, NorthUpLimbMatchesTheEclipticFormula) {
    // chi = atan(u / w) with u and w from the Sun's ecliptic longitude and
    // the obliquity, for a Sun on the ecliptic.
    const double eps = 0.40909281;
    for (int i = 0; i < 36; ++i) {
        const double lambda = i * TAU / 36 + 0.05;
        const double sra = std::atan2(std::sin(lambda) * std::cos(eps), std::cos(lambda));
        const double sdec = std::asin(std::sin(lambda) * std::sin(eps));
        for (double offset : {0.6, 1.4, 2.3, -0.7, -1.9}) {
            const double mra = sra + offset, mdec = 0.2 * std::sin(i + offset);
            const MoonPhase ph = moon_phase(float(mra), float(mdec), float(sra), float(sdec));
            const double u = std::sin(lambda) * (std::sin(eps) * std::cos(mdec) - std::cos(eps) * std::sin(mdec) * std::sin(mra)) -
                             std::cos(lambda) * std::sin(mdec) * std::cos(mra);
            const double w = std::cos(lambda) * std::sin(mra) - std::sin(lambda) * std::cos(eps) * std::cos(mra);
            const double chi_formula = std::atan(u / w);
            // Same axis, modulo pi (the formula's atan), and the chart's
            // chi puts the limb on the Sun's side.
            const double d = std::fmod(std::fabs(moon_limb_chi_north_up(ph, 0) - chi_formula) + 1e-9, PI);
            EXPECT_LT(std::min(d, PI - d), 1e-4) << lambda << " " << offset;
        }
    }
}

TEST(MoonPhaseGeometry, ScreenDirectionFollowsEachProjection) {
    // North and east at a point on each kind of map: north-up charts keep
    // north at +90 deg and east at 180 deg; the gnomonic rotation and the
    // all-sky quarter turn rotate them.
    ProjectionParams p;
    p.latitude = 0.8f;
    p.sidereal_time = 1.0f;
    const struct {
        const char* label;
        int type;
        float scale, rotation, centre_lon, centre_lat, ra, dec;
        double north_angle;
    } cases[] = {
        {"conical at its centre", Conical, 600, 0, 2.0f, 0.4f, 2.0f, 0.4f, PI / 2},
        {"gnomonic at its centre", Gnomonic, 2220, 0, 2.0f, 0.4f, 2.0f, 0.4f, PI / 2},
        {"gnomonic turned 0.5", Gnomonic, 2220, 0.5f, 2.0f, 0.4f, 2.0f, 0.4f, PI / 2 + 0.5},
        // On the meridian south of the zenith (ra = sidereal time).
        {"horizon view due south", HorizonView, 636.6f, 0, 0.0f, 0.0f, 1.0f, 0.2f, PI / 2},
        {"zenith view due south", ZenithView, 636.6f, 0, 0.0f, 0.0f, 1.0f, 0.2f, PI / 2},
        {"all-sky due south", AllSky, 464.4f, 0, 0.0f, 0.0f, 1.0f, 0.2f, PI / 2},
        {"all-sky turned a quarter", AllSky, 464.4f, float(PI / 2), 0.0f, 0.0f, 1.0f, 0.2f, PI},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        p.type = c.type;
        p.scale = c.scale;
        p.rotation = c.rotation;
        p.centre_lon = c.centre_lon;
        p.centre_lat = c.centre_lat;
        p.origin_x = 0;
        p.origin_y = c.type == AllSky ? -60 : 0;
        double north, east;
        ASSERT_TRUE(screen_direction(p, c.ra, c.dec, 0, 1, north));
        ASSERT_TRUE(screen_direction(p, c.ra, c.dec, 1, 0, east));
        EXPECT_LT(angle_diff(north, c.north_angle), 0.03);
        EXPECT_LT(angle_diff(east, c.north_angle + PI / 2), 0.03);  // sky seen from inside: east left of north
    }
}

TEST(MoonPhaseGeometry, ScreenDirectionRefusesTheGnomonicEdgeAndTheStripSeam) {
    ProjectionParams p;
    p.type = Gnomonic;
    p.scale = 720;
    p.centre_lon = 1.0f;
    p.centre_lat = 0.0f;
    double a;
    EXPECT_FALSE(screen_direction(p, 1.0f + 1.385f, 0.0f, 0, 1, a));  // 79.4 deg out: the neighbour is off the map
    EXPECT_TRUE(screen_direction(p, 1.0f + 1.2f, 0.0f, 0, 1, a));
    // Horizon strip facing west: its seam runs through the east point. A
    // point just south of east lies at the left end; the step north of it
    // lands at the right end.
    ProjectionParams h;
    h.type = HorizonView;
    h.scale = 636.6f;
    h.latitude = 0.0f;
    h.sidereal_time = 0.0f;
    h.centre_lon = float(PI / 2);
    EXPECT_FALSE(screen_direction(h, float(PI / 2), -0.01f, 1, 0, a));
    EXPECT_TRUE(screen_direction(h, float(PI / 2), -0.3f, 1, 0, a));
}
