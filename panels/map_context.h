// The map's view of the application state: the context every map layer
// draws with, and the projection of the current view.
#pragma once

#include "state/app_state.h"
#include "skymap/projection.h"
#include "skymap/sky_context.h"

// The layers draw on d, read st and fill memo.
SkyContext sky_context(Display& d, const ShownState& st, MapMemos& memo);
// The same on the state's own page and memos.
inline SkyContext sky_context(AppState& st) { return sky_context(st.disp, st, st.memo.map); }
ProjectionParams projection_params(const LookState& look, const RedrawResults& calc);
inline ProjectionParams projection_params(const ShownState& st) { return projection_params(st.look, st.calc); }
