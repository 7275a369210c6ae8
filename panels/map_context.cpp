#include "panels/map_context.h"

SkyContext sky_context(Display& d, const ShownState& st, MapMemos& memo) {
    return SkyContext{d,
                      st.data.data_root,
                      st.ui.screen_w,
                      st.ui.screen_h,
                      st.look.view,
                      st.look.layers,
                      st.calc.map,
                      st.calc.astro,
                      st.look.place,
                      st.data.stars,
                      st.data.constellations,
                      st.data.lm,
                      st.data.horizon,
                      st.data.milky_way.data,
                      st.data.venus_picture,
                      st.look.settings.horizon_dy,
                      st.look.settings.horizon_dx,
                      memo};
}

ProjectionParams projection_params(const LookState& look, const RedrawResults& calc) {
    return projection_params(look.view, look.place.observer_latitude, calc.astro.time.local_sidereal_time);
}
