#include "app/map_context.h"

SkyContext sky_context(AppState& st) {
    return SkyContext{st.disp,          st.data.data_root,       st.ui.screen_w,
                      st.ui.screen_h,      st.look.view,            st.look.layers,
                      st.calc.map,           st.calc.astro,           st.look.place,
                      st.data.stars,         st.data.constellations,  st.data.lm,
                      st.data.horizon,       st.data.milky_way,       st.data.venus_picture,   st.look.settings.horizon_dy,
                      st.look.settings.horizon_dx};
}

ProjectionParams projection_params(const AppState& st) {
    return projection_params(st.look.view, st.look.place.observer_latitude,
                             st.calc.astro.time.local_sidereal_time);
}
