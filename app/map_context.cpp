#include "app/map_context.h"

SkyContext sky_context(AppState& st) {
    return SkyContext{st.disp,          st.data_root,       st.screen_w,
                      st.screen_h,      st.view,            st.layers,
                      st.map,           st.astro,           st.place,
                      st.stars,         st.constellations,  st.lm,
                      st.horizon,       st.milky_way,       st.venus_picture,   st.settings.horizon_dy,
                      st.settings.horizon_dx};
}

ProjectionParams projection_params(const AppState& st) {
    return projection_params(st.view, st.place.observer_latitude,
                             st.astro.time.local_sidereal_time);
}
