#include "skymap/star_trig_cache.h"

#include <cmath>
#include <cstring>

const StarTrig* zone_star_trig(StarTrigCache& cache, int i, int j, const std::vector<CatalogueStar>& stars) {
    if (i < 0 || i >= STAR_ZONES_RA || j < 0 || j >= STAR_ZONES_DEC) return nullptr;
    if (cache.zones.empty()) cache.zones.resize(std::size_t(STAR_ZONES_RA) * STAR_ZONES_DEC);
    KeptZoneStars& z = cache.zones[std::size_t(i) * STAR_ZONES_DEC + std::size_t(j)];
    const bool same = z.stars.size() == stars.size() &&
                      (stars.empty() || std::memcmp(z.stars.data(), stars.data(), stars.size() * sizeof(CatalogueStar)) == 0);
    if (same) return z.trig.data();
    z.stars = stars;
    z.trig.resize(stars.size());
    for (std::size_t k = 0; k < stars.size(); ++k) {
        const double ra = stars[k].ra, dec = stars[k].dec;
        z.trig[k] = {std::sin(ra), std::cos(ra), std::sin(dec), std::cos(dec)};
    }
    ++cache.zones_worked_out;
    return z.trig.data();
}
