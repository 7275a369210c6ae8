#include "skymap/boundary_path.h"

#include <cmath>

#include "datafiles/program_pi.h"
#include "skymap/boundary_precession.h"

namespace {

// No boundary arc runs further than once round the sky; a longer one (or
// one with non-finite ends) is not boundary data and is skipped.
constexpr float ARC_MAX_SPAN = float(2 * PI) + BOUNDARY_ARC_STEP;
constexpr int ARC_MAX_STEPS = 64;  // > ARC_MAX_SPAN / BOUNDARY_ARC_STEP

float wrap_ra(float ra) {
    const float two_pi = float(2 * PI);
    if (ra >= 0 && ra < two_pi) return ra;
    ra = std::fmod(ra, two_pi);
    if (ra < 0) ra += two_pi;
    return ra;
}

// A step end of the equinox 1875.0 as a point of the path.
int add_point(SkyPointSet& points, float ra_1875, float dec_1875) {
    const BoundaryPoint p = precess_boundary_point(ra_1875, dec_1875);
    return add_sky_point(points, wrap_ra(p.ra), p.dec);
}

void add_arc(SkyPointSet& points, std::vector<BoundaryStep>& steps, const BoundaryArc& arc,
             bool parallel) {
    const float a = arc.start, b = arc.end;
    // Zero-length and reversed arcs draw nothing.
    if (!(b > a) || !(b - a <= ARC_MAX_SPAN) || !std::isfinite(arc.constant)) return;
    for (int k = 0; k <= ARC_MAX_STEPS; ++k) {
        const float t = a + BOUNDARY_ARC_STEP * float(k);
        if (!(t <= b)) break;
        const float u = std::fmin(t + BOUNDARY_ARC_STEP, b);
        const int from = parallel ? add_point(points, t, arc.constant) : add_point(points, arc.constant, t);
        const int to = parallel ? add_point(points, u, arc.constant) : add_point(points, arc.constant, u);
        steps.push_back({from, to});
    }
}

}  // namespace

const BoundaryPath& update_boundary_path(BoundaryPath& path, const BoundaryArc* arcs) {
    if (same_records(path.source, arcs + 1, BOUNDARY_RECORD_COUNT)) return path;
    path = BoundaryPath{};
    path.source.assign(arcs + 1, arcs + 1 + BOUNDARY_RECORD_COUNT);
    // Records 1..726 come in pairs (a parallel, then a meridian); the
    // rest are meridians.
    for (int k = 1; k <= BOUNDARY_RECORD_COUNT; ++k)
        add_arc(path.points, path.steps, arcs[k], boundary_record_is_parallel(k));
    return path;
}
