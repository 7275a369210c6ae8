// The constellation boundaries as the map draws them, kept between
// redraws: every boundary arc of the equinox 1875.0 cut into its 0.1 rad
// steps, each step end precessed to J2000.0 and wrapped into 0..2 pi, with
// the sine and cosine of its declination. None of this depends on the view
// or the time, so it is worked out once and again only when the boundary
// data change; a redraw then only projects the points and joins them.
//
// A point shared by several steps (the end of one step that is the start of
// the next, the corner where arcs meet) is held once, so it is projected
// once per redraw.
#pragma once

#include <vector>

#include "datafiles/constellations.h"
#include "skymap/sky_point_set.h"

// Boundary arcs are followed in steps of 0.1 rad so that long arcs bend
// with the projection.
constexpr float BOUNDARY_ARC_STEP = 0.1f;

struct BoundaryStep {
    int from, to;  // indices into BoundaryPath::points
};

struct BoundaryPath {
    // The records 1..BOUNDARY_RECORD_COUNT the path was made from (empty
    // until the first use), compared bit for bit at every use.
    std::vector<BoundaryArc> source;
    SkyPointSet points;               // J2000.0, ra in 0..2 pi
    std::vector<BoundaryStep> steps;  // in drawing order
};

// Brings `path` up to date with the boundary records arcs[1..806] (made
// again when they differ from the ones it was made from) and returns it.
const BoundaryPath& update_boundary_path(BoundaryPath& path, const BoundaryArc* arcs);
