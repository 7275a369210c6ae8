#include "app/view_rules.h"

#include "astro/switches.h"
#include "skymap/projection.h"
#include "skymap/view_modes.h"

void set_zoom(AppState& st, int delta) {
    st.view.zoom_level += delta;
    if (st.view.zoom_level < 0) st.view.zoom_level = 0;
    st.last_wheel = st.mouse_wheel;
    if (st.view.zoom_level == 1) st.view.projection = st.view.view_family == FAMILY_EQUATORIAL ? Conical : Gnomonic;
    if (st.view.zoom_level == 0 && st.view.view_family == FAMILY_HORIZONTAL) {
        st.view.projection = st.pointer_alt <= 60 * DEG ? HorizonView : ZenithView;
        st.view.view_centre_lon = st.view.horizon_centre_az;
    }
    if (st.view.zoom_level >= 2) {
        st.view.projection = Gnomonic;
        st.view.view_centre_lon = st.view.click_ra;
        st.view.view_centre_lat = st.view.click_dec;
        st.view.zone_centre_ra = st.view.click_ra;
        st.view.zone_centre_dec = st.view.click_dec;
    }
}

void click_map(AppState& st) {
    st.view.click_ra = st.pointer_ra;
    st.view.click_dec = st.pointer_dec;
    st.view.horizon_centre_az = st.pointer_az;
    st.view.horizon_centre_alt = st.pointer_alt;
    st.view.view_centre_lon = st.pointer_ra;
    st.view.view_centre_lat = st.pointer_dec;
    st.view.zone_centre_ra = st.pointer_ra;
    st.view.zone_centre_dec = st.pointer_dec;
    if (st.view.view_family == FAMILY_HORIZONTAL && st.view.zoom_level < 1) {
        float t = (st.view.projection == HorizonView ? 55 : 60) * DEG;
        float axis_alt;
        if (st.pointer_alt <= t) {
            st.view.projection = HorizonView;
            axis_alt = float(PI / 4);
        } else {
            st.view.projection = ZenithView;
            axis_alt = st.place.observer_latitude;
        }
        st.view.view_centre_lon = st.pointer_az;
        st.view.view_centre_lat = axis_alt;
    }
    if (st.view.view_family == FAMILY_EQUATORIAL && st.view.zoom_level == 1) st.view.projection = Conical;
}

void choose_all_sky(AppState& st) {
    st.view.projection = AllSky;
    st.view.zoom_level = 0;
    st.view.lock_target = LOCK_HORIZON;
    st.view.allsky_rotation = 0;
}

void choose_lock(AppState& st, int target) {
    if (target == LOCK_RADIANT && st.selected_shower == 0) return;  // offered only with a shower selected
    if (target < LOCK_HORIZON || target > LOCK_RADIANT) return;
    st.view.lock_target = target;
    st.view.zoom_level = 1;
    if (target == LOCK_HORIZON) {
        st.view.map_rotation = 0;
        st.view.projection = Gnomonic;
    } else {
        st.view.projection = Conical;
    }
}

void rotate_all_sky(AppState& st) {
    if (st.view.projection == AllSky) st.view.allsky_rotation += float(PI / 2);
}

void toggle_full_screen(AppState& st) { toggle_switch(st.view.full_screen); }

void next_colour_scheme(AppState& st) { st.layers.colour_scheme -= 1; }
