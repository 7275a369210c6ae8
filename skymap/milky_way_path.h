// The Milky Way outline and fill seeds ready to project, kept between
// redraws: the distinct points of the outline segments and the seeds with
// the sines and cosines of their declinations, made again only when the
// tables read from mw.dat change. Consecutive outline segments share their
// ends, so each end is projected once per redraw instead of twice.
#pragma once

#include <vector>

#include "datafiles/milky_way.h"
#include "skymap/sky_point_set.h"

struct MilkyWayPathSegment {
    int from, to;  // indices into MilkyWayPath::points
};

struct MilkyWayPath {
    // The tables the path was made from (empty until the first use),
    // compared bit for bit at every use; rows 1.. as in MilkyWayData.
    std::vector<MilkyWaySegment> source_segments;
    std::vector<MilkyWaySeed> source_seeds;
    SkyPointSet points;
    std::vector<MilkyWayPathSegment> segments;  // segment k at k - 1
    std::vector<int> seeds;                     // seed k at k - 1
};

// Brings `path` up to date with mw (made again when the tables differ from
// the ones it was made from) and returns it.
const MilkyWayPath& update_milky_way_path(MilkyWayPath& path, const MilkyWayData& mw);
