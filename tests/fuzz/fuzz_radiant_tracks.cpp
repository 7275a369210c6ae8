// libFuzzer target: the radiant-track reader on arbitrary text must keep
// every track, point and value in range, and the radiant it places along
// any kept track must be in range too.
#include <cstdint>
#include <string>

#include "showers/radiant_tracks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RadiantTracks tracks;
    load_radiant_tracks_from_text(tracks, std::string(reinterpret_cast<const char*>(data), size));
    if (tracks.tracks.size() > std::size_t(MOST_RADIANT_TRACKS) || tracks.refused_lines < 0) __builtin_trap();
    for (const RadiantTrack& t : tracks.tracks) {
        if (t.code.size() != 3 || t.points.empty() || t.points.size() > std::size_t(MOST_TRACK_POINTS))
            __builtin_trap();
        for (float lambda = 0; lambda < 360; lambda += 11.5f) {
            float ra = 0, dec = 0;
            if (track_radiant(t, lambda, ra, dec) && !(ra >= 0 && ra < 360 && dec >= -90 && dec <= 90))
                __builtin_trap();
        }
    }
    return 0;
}
