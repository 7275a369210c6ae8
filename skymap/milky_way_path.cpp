#include "skymap/milky_way_path.h"

const MilkyWayPath& update_milky_way_path(MilkyWayPath& path, const MilkyWayData& mw) {
    if (same_records(path.source_segments, mw.segments + 1, MILKY_WAY_SEGMENT_COUNT) &&
        same_records(path.source_seeds, mw.seeds + 1, MILKY_WAY_SEED_COUNT))
        return path;
    path = MilkyWayPath{};
    path.source_segments.assign(mw.segments + 1, mw.segments + 1 + MILKY_WAY_SEGMENT_COUNT);
    path.source_seeds.assign(mw.seeds + 1, mw.seeds + 1 + MILKY_WAY_SEED_COUNT);
    for (int k = 1; k <= MILKY_WAY_SEGMENT_COUNT; ++k) {
        const MilkyWaySegment& s = mw.segments[k];
        const int from = add_sky_point(path.points, s.ra1, s.dec1);
        const int to = add_sky_point(path.points, s.ra2, s.dec2);
        path.segments.push_back({from, to});
    }
    for (int k = 1; k <= MILKY_WAY_SEED_COUNT; ++k)
        path.seeds.push_back(add_sky_point(path.points, mw.seeds[k].ra, mw.seeds[k].dec));
    return path;
}
