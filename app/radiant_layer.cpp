#include "app/radiant_layer.h"


#include "astro/astro_constants.h"
#include "showers/radiant_pass.h"
#include "skymap/radiant_markers.h"

void radiant_layer(AppState& st, const SkyContext& sky) {
    custom_radiant_redraw_step(st.custom_radiant);
    RadiantPassInput in;
    in.sun_ra = st.astro.sun_ra;
    in.sun_dec = st.astro.sun_dec;
    in.obliquity = st.astro.time.obliquity;
    in.day_of_year = st.astro.time.day_of_year;
    in.zoom_level = st.view.zoom_level;
    in.custom_radiant_on = st.custom_radiant.panel_radiant == SWITCH_ON;
    in.selected_shower = st.selected_shower;
    const RadiantPassResult r = radiant_pass(st.showers, in, st.active, st.antihelion);
    st.solar_longitude = r.solar_longitude;
    st.selected_shower = r.selected_shower;
    st.selected_slot = float(r.selected_slot);
    if (r.selected_slot > 0) {
        const ActiveRadiant& sel = st.active.slots[r.selected_slot];
        st.selected_radiant_ra = sel.ra * DEG;
        st.selected_radiant_dec = sel.dec * DEG;
    }

    const ProjectionParams& proj = sky.map.proj;
    if (r.antihelion_placed) {
        draw_antihelion(sky.disp, proj, sky.screen_w, sky.screen_h, st.antihelion.ra,
                        st.antihelion.dec, st.antihelion.colour);
    }
    RadiantMarker markers[ACTIVE_RADIANT_SLOTS];
    int count = 0;
    for (int k = 1; k <= st.active.active_count; ++k) {
        const ActiveRadiant& a = st.active.slots[k];
        if (a.kind == SHOWER_DAYTIME) continue;  // daytime radiants get no marker
        RadiantMarker& m = markers[count++];
        m.ra_deg = a.ra;
        m.dec_deg = a.dec;
        m.colour = shower_colours[a.colour];
        st.showers.rows[a.shower].code.copy(m.code, SHOWER_CODE_CHARS);
        m.code[SHOWER_CODE_CHARS] = '\0';
    }
    draw_radiant_markers(sky.disp, proj, markers, count, st.view.zoom_level,
                         st.layers.colour_scheme);
}
