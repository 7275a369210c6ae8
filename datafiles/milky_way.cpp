#include "datafiles/milky_way.h"

void read_milky_way(MilkyWayData& mw, TextInput& in) {
    mw.segments[0] = MilkyWaySegment{};
    mw.seeds[0] = MilkyWaySeed{};
    for (int k = 1; k <= MILKY_WAY_SEGMENT_COUNT; ++k) {
        MilkyWaySegment& s = mw.segments[k];
        s.ra1 = text_read_float(in);
        s.dec1 = text_read_float(in);
        s.ra2 = text_read_float(in);
        s.dec2 = text_read_float(in);
    }
    for (int k = 1; k <= MILKY_WAY_SEED_COUNT; ++k) {
        mw.seeds[k].ra = text_read_float(in);
        mw.seeds[k].dec = text_read_float(in);
    }
}

void load_milky_way(MilkyWayData& mw, const std::string& path) {
    TextInput in;
    text_open(in, path);
    read_milky_way(mw, in);
}
