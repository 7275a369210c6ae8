// The Milky Way: an outline of short segments in the Milky Way colour,
// two pixels thick so that it closes against the flood fill, and the
// patches inside it filled from seed points. mw.dat is read at the first
// redraw that shows the layer and again only when the file changes.
#include <vector>

#include "datafiles/data_directory.h"
#include "datafiles/milky_way.h"
#include "skymap/grid_pen.h"
#include "skymap/map_layers.h"
#include "skymap/milky_way_path.h"

namespace {

// Longest outline segment, in pixels, that is drawn: longer ones wrap
// round the projection or end at the gnomonic off-map point.
constexpr long long SEGMENT_LIMIT = 500;

}  // namespace

void draw_milky_way(const SkyContext& sky) {
    Display& d = sky.disp;
    const ProjectionParams& proj = sky.map.proj;
    const Rgb c = sky.map.milky_way_colour;
    const MilkyWayData& mw = sky.milky_way;

    const bool all_sky = sky.view.projection == AllSky;
    const double R = sky.view.map_scale;
    const int X0 = sky.view.map_origin_x, Y0 = sky.view.map_origin_y;
    // The horizon circle stops the fills at the edge of the all-sky disc.
    if (all_sky) circle(d, X0, Y0, R, c);

    constexpr long long limit2 = SEGMENT_LIMIT * SEGMENT_LIMIT;
    MilkyWayPath& path = sky.memo.milky_way_path;
    update_milky_way_path(path, mw);
    const std::vector<ScreenPoint>& at = projected_sky_points(path.points, proj);
    for (const MilkyWayPathSegment& s : path.segments) {
        const ScreenPoint a = at[std::size_t(s.from)], b = at[std::size_t(s.to)];
        if (screen_distance2(a, b) > limit2) continue;
        line(d, a.x, a.y, b.x, b.y, c);
        line(d, a.x + 1, a.y, b.x + 1, b.y, c);
        line(d, a.x, a.y + 1, b.x, b.y + 1, c);
    }

    // In the all-sky view a seed below the horizon would only fill the
    // ground around the disc: the horizon circle keeps such a fill out of
    // the disc, and the mask paints the ground over afterwards. Skipping
    // those seeds leaves the picture unchanged and saves filling most of
    // the window (about 4 ms at 1920 x 1080).
    const double outside2 = (R + 1) * (R + 1);
    for (const int seed : path.seeds) {
        const ScreenPoint p = at[std::size_t(seed)];
        if (all_sky) {
            const double dx = double(p.x) - X0, dy = double(p.y) - Y0;
            if (dx * dx + dy * dy > outside2) continue;
        }
        flood_fill(d, p.x, p.y, c, c);
    }
}
