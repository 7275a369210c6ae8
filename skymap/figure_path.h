// The constellation stick figures ready to project, kept between redraws:
// the distinct line ends in radians with the sines and cosines of their
// declinations, made again only when the figure table changes. Lines of a
// figure meet at its stars, so most ends are shared and projected once per
// redraw.
#pragma once

#include <vector>

#include "datafiles/constellations.h"
#include "skymap/sky_point_set.h"

// suhv.dat holds radians x 10000.
constexpr float FIGURE_UNIT = 10000.0f;

struct FigureLine {
    int from, to;  // indices into FigurePath::points
};

struct FigurePath {
    // The records 1..FIGURE_SEGMENT_COUNT the path was made from (empty
    // until the first use), compared bit for bit at every use.
    std::vector<FigureSegment> source;
    SkyPointSet points;
    std::vector<FigureLine> lines;  // the non-empty records in table order
};

// Brings `path` up to date with the figure records segments[1..564] (made
// again when they differ from the ones it was made from) and returns it.
const FigurePath& update_figure_path(FigurePath& path, const FigureSegment* segments);
