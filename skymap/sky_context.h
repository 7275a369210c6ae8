// What a map layer reads and draws on: the view and layer records, the
// per-redraw map view, the astronomy results, the observer's place and the
// sky tables, all read-only; the page it draws on; and the memos it may
// fill (pure functions of what it reads). The application builds one for
// each redraw from its state; the references point into that state.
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
    const SkyView& view;
    const MapLayers& layers;
    const MapView& map;
    const AstroState& astro;
    const ObserverPlace& place;
    const StarCatalogues& stars;
    const ConstellationData& constellations;
    const LmAreaData& lm;
    const HorizonSet& horizon;  // its pictures read before the redraw (load_horizon_pictures)
    const MilkyWayData& milky_way;  // mw.dat as read before the redraw (milky_way_data)
    const Picture& venus_picture;
    int horizon_dy, horizon_dx;  // offsets of the panorama picture, pixels
    MapMemos& memo;
};
