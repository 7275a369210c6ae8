// Per-redraw view of the map: projection parameters and the colours derived
// from the Sun's altitude and the colour scheme, set by the view set-up at
// the start of every redraw and read by every layer; and the layers' memos
// (fixed sky points, star trigonometry, the panorama composite), kept from
// one redraw to the next and made again when what they read changes.
#pragma once

#include "display/display.h"
#include "skymap/boundary_path.h"
#include "skymap/figure_path.h"
#include "skymap/horizon_set.h"
#include "skymap/milky_way_path.h"
#include "skymap/projection.h"
#include "skymap/star_trig_cache.h"
#include "skymap/star_zone_extent.h"

// Width in pixels of the ground ring around the all-sky disc that starts
// out as a cleared page would have it: at least twice the largest mark
// radius that is filled by reading the page (the Moon's 8 pixels; a star
// of magnitude -2 at the all-sky limit 6.0 gets 7), plus the outline.
// Marks wholly beyond it are painted over by the mask and read by nothing.
inline constexpr double ALLSKY_READ_BAND = 24;

struct MapView {
    ProjectionParams proj{};     // the view fields of this redraw
    float sun_alt_deg = 0;       // the Sun's altitude, degrees
    int base_level = 255;        // shared level of the sky colour components
    Rgb sky_colour = 0;          // window background
    Rgb disc_colour = 0;         // all-sky disc
    Rgb milky_way_colour = 0;    // outline and fill of the Milky Way
    int twilight_offset = 0;     // 0 or 30, added to the all-sky Milky Way colour
    Rgb star_colour = 0;         // stars
};

// What the layers keep from redraw to redraw, each made again only when
// what it was made from changes: pure functions of the data and the view,
// so that a layer filling one draws exactly what it would without it.
// The equatorial grid's points as last projected (grid_layer.cpp): every
// meridian's points in turn, then every parallel's, and the projection that
// placed them.
struct GridPointsMemo {
    bool ready = false;
    ProjectionParams projected_with{};
    std::vector<ScreenPoint> meridians, parallels;
};

// The points of the horizon line of the zoomed views as last projected
// (grid_layer.cpp): the cardinal ticks' ends, the horizon and the
// refracted horizon (azimuths 0, 6, ... 360 deg) and the skyline (one point
// per profile column), with everything that placed them.
struct HorizonLineMemo {
    bool ready = false, with_skyline = false;
    ProjectionParams projected_with{};
    float sidereal_time = 0, latitude = 0, tick = 0;
    int horizon_dx = 0, horizon_dy = 0;
    HorizonProfile profile{};
    std::vector<ScreenPoint> ticks, horizon, refracted, skyline;
};

struct MapMemos {
    // The constellation boundaries ready to project (made again when the
    // boundary data change) and the stick figures, likewise.
    BoundaryPath boundary_path;
    FigurePath figure_path;
    // The Milky Way outline and seeds, made again when mw.dat has changed.
    MilkyWayPath milky_way_path;
    // The catalogue stars' own sines and cosines, per zone.
    StarTrigCache star_trig;
    // The circle of catalogue zones the view reads, while the view is unchanged.
    StarZoneMemo star_zone;
    // The horizon view's panorama over its mask at the night's opacity.
    PanoramaComposite panorama;
    // The equatorial grid, while the projection is the same.
    GridPointsMemo grid_points;
    // The horizon line of the zoomed views, likewise.
    HorizonLineMemo horizon_line;
};
