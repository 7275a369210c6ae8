#include "datafiles/constellation_files.h"

void read_constellation_figures(ConstellationData& data, TextInput& in) {
    data.figure_segments[0] = FigureSegment{};
    for (int k = 1; k <= FIGURE_SEGMENT_COUNT; ++k) {
        FigureSegment& s = data.figure_segments[k];
        s.ra1 = text_read_float(in);
        s.dec1 = text_read_float(in);
        s.ra2 = text_read_float(in);
        s.dec2 = text_read_float(in);
    }
}

void load_constellation_figures(ConstellationData& data, const std::string& path) {
    TextInput in;
    text_open(in, path);
    read_constellation_figures(data, in);
}
