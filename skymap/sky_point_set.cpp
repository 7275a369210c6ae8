#include "skymap/sky_point_set.h"

#include <cstring>

namespace {

std::uint32_t float_bits(float v) {
    std::uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

}  // namespace

int add_sky_point(SkyPointSet& set, float ra, float dec) {
    const std::uint64_t key = (std::uint64_t(float_bits(ra)) << 32) | float_bits(dec);
    const auto [it, added] = set.index.emplace(key, int(set.ra.size()));
    if (added) {
        set.projected_ready = false;
        set.ra.push_back(ra);
        set.dec.push_back(dec);
        set.dec_trig.push_back(dec_trig(dec));
    }
    return it->second;
}

void project_sky_points(const SkyPointSet& set, const ProjectionParams& params,
                        std::vector<ScreenPoint>& out) {
    out.resize(set.ra.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = project_to_screen(params, set.ra[i], set.dec[i], {ra_trig(params, set.ra[i]), set.dec_trig[i]});
}

const std::vector<ScreenPoint>& projected_sky_points(SkyPointSet& set, const ProjectionParams& params) {
    if (!set.projected_ready || !same_projection(set.projected_with, params)) {
        project_sky_points(set, params, set.projected);
        set.projected_with = params;
        set.projected_ready = true;
    }
    return set.projected;
}
