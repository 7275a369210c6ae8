// The sines and cosines of the catalogue stars' right ascensions and
// declinations, kept from one redraw to the next.
//
// The star layer reads the zones around the map at every redraw (the
// reading itself is cheap: the catalogues are in memory). The sines and
// cosines of each star's own coordinates, two of them per coordinate, are
// kept per zone with the stars they were worked out for; a zone whose
// stars read differently (another limiting magnitude, other data) has them
// worked out again. The hour angle's sine and cosine then follow from the
// difference formulas with the view's prepared sidereal time.
#pragma once

#include <vector>

#include "datafiles/star_catalogue.h"

struct StarTrig {
    double sin_ra, cos_ra, sin_dec, cos_dec;
};

struct KeptZoneStars {
    std::vector<CatalogueStar> stars;  // as read when the sines were worked out
    std::vector<StarTrig> trig;        // one per star
};

struct StarTrigCache {
    std::vector<KeptZoneStars> zones;  // STAR_ZONES_RA x STAR_ZONES_DEC, made on first use
    int zones_worked_out = 0;          // zones whose sines were worked out (not kept) since start-up
};

// The sines and cosines of `stars`, read from zone (i, j), one per star:
// the kept ones when the zone read the very same stars before, else worked
// out and kept. Null for a zone outside 0..35 x 0..17.
const StarTrig* zone_star_trig(StarTrigCache& cache, int i, int j, const std::vector<CatalogueStar>& stars);
