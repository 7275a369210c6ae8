// A set of fixed sky points (J2000 right ascension and declination) that a
// layer projects at every redraw, kept between redraws with the sine and
// cosine of each declination. A point that occurs several times in a layer
// (the end of one outline segment that starts the next) is held once and
// so projected once per redraw.
#pragma once

#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "skymap/projection.h"

struct SkyPointSet {
    std::vector<float> ra, dec;     // radians
    std::vector<DecTrig> dec_trig;  // dec_trig(dec[i])
    // Index of each point by its coordinates, bit for bit (points with the
    // same bits project alike).
    std::unordered_map<std::uint64_t, int> index;
    // The points as last projected and the projection that placed them:
    // while the view stays the same from one redraw to the next (a click
    // on a panel, a menu) nothing is projected again. Cleared by every
    // point added.
    std::vector<ScreenPoint> projected;
    ProjectionParams projected_with;
    bool projected_ready = false;
};

// The index of (ra, dec) in the set, added when new.
int add_sky_point(SkyPointSet& set, float ra, float dec);

// Projects every point of the set into out (resized to the set's size):
// out[i] is project_to_screen(params, set.ra[i], set.dec[i]).
void project_sky_points(const SkyPointSet& set, const ProjectionParams& params,
                        std::vector<ScreenPoint>& out);

// The set's points as project_sky_points places them with params, kept in
// the set: projected again only when the set or the projection changed
// since the last call.
const std::vector<ScreenPoint>& projected_sky_points(SkyPointSet& set, const ProjectionParams& params);

// Whether `kept` holds exactly the n records from `first` on, bit for bit:
// the test of a kept path against the table it was made from.
template <class T>
bool same_records(const std::vector<T>& kept, const T* first, int n) {
    return kept.size() == std::size_t(n) && std::memcmp(kept.data(), first, sizeof(T) * std::size_t(n)) == 0;
}
