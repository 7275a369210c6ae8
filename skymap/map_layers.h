// The layers of the sky map, in the order the redraw paints them (the
// background comes first, the all-sky mask between the horizon line and
// the panorama). Each reads the map context, sky.map being the view of
// this redraw, and draws on the work page.
#pragma once

#include "skymap/sky_context.h"

void draw_milky_way(const SkyContext& sky);             // filled Milky Way
void draw_altitude_mark(const SkyContext& sky);         // 60 deg circle / dashed 55 deg line
void draw_grid_and_ecliptic(const SkyContext& sky);     // grid, poles, equator, ecliptic
void draw_constellation_boundaries(const SkyContext& sky);
void draw_constellation_figures(const SkyContext& sky);
void draw_lm_areas(const SkyContext& sky);              // limiting-magnitude areas
void draw_stars(const SkyContext& sky);
void draw_constellation_names(const SkyContext& sky);
void draw_sun_moon_planets(const SkyContext& sky);
void draw_horizon_line(const SkyContext& sky);          // horizon, ticks, profile
void draw_panorama(const SkyContext& sky);              // panorama and ground
