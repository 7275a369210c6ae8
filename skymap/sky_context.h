// What a map layer reads and draws on: the view and layer records, the
// per-redraw map view, the astronomy results, the observer's place and the
// sky tables. The application builds one for each redraw from its state;
// the references point into that state.
#pragma once

#include <string>

#include "astro/astro_state.h"
#include "datafiles/constellations.h"
#include "datafiles/lm_areas.h"
#include "datafiles/milky_way.h"
#include "datafiles/star_catalogue.h"
#include "display/display.h"
#include "skymap/horizon_set.h"
#include "skymap/map_view.h"
#include "skymap/sky_view.h"

struct SkyContext {
    Display& disp;
    const std::string& data_root;  // the folder that holds data/
    int screen_w, screen_h;
    SkyView& view;
    MapLayers& layers;
    MapView& map;
    const AstroState& astro;
    const ObserverPlace& place;
    StarCatalogues& stars;
    const ConstellationData& constellations;
    const LmAreaData& lm;
    HorizonSet& horizon;
    MilkyWayFile& milky_way;  // mw.dat, read again only when it changes
    const Picture& venus_picture;
    int horizon_dy, horizon_dx;  // offsets of the panorama picture, pixels
};
