// The map's view of the application state: the context every map layer
// draws with, and the projection of the current view.
#pragma once

#include "app/map_context.h"
#include "app/app_state.h"
#include "skymap/projection.h"
#include "skymap/sky_context.h"

SkyContext sky_context(AppState& st);
ProjectionParams projection_params(const AppState& st);
