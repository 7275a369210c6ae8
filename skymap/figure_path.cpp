#include "skymap/figure_path.h"

const FigurePath& update_figure_path(FigurePath& path, const FigureSegment* segments) {
    if (same_records(path.source, segments + 1, FIGURE_SEGMENT_COUNT)) return path;
    path = FigurePath{};
    path.source.assign(segments + 1, segments + 1 + FIGURE_SEGMENT_COUNT);
    for (int k = 1; k <= FIGURE_SEGMENT_COUNT; ++k) {
        const FigureSegment& s = segments[k];
        if (s.ra1 == s.ra2 && s.dec1 == s.dec2) continue;  // empty record
        const int from = add_sky_point(path.points, s.ra1 / FIGURE_UNIT, s.dec1 / FIGURE_UNIT);
        const int to = add_sky_point(path.points, s.ra2 / FIGURE_UNIT, s.dec2 / FIGURE_UNIT);
        path.lines.push_back({from, to});
    }
    return path;
}
