/*
 * Turns keys, wheel steps, map clicks and menu choices into changes of st.look.view: zoom level,
 * projection, centres, lock target and rotations. The projection is not stored on its own but
 * follows from the zoom level, the view family and, in the horizontal family at zoom 0, the
 * altitude of the pointer that st.calc holds. A click stores the pointer's place so that a later
 * zoom to level 2 or more can centre on it.
 */
#include "state/view_rules.h"

#include "astro/switches.h"
#include "skymap/projection.h"
#include "skymap/view_modes.h"

// The zoom level is held at 0 or above but has no upper bound. Level 1 gives Conical in the
// equatorial family, else Gnomonic. Level 0 in the horizontal family picks HorizonView when the
// pointer is at 60° or lower and ZenithView above. Level 2 and higher always centre a Gnomonic
// view on the last clicked RA and Dec. Level 0 in the equatorial family leaves the projection as
// it was.
void set_zoom(AppState& st, int delta) {
    st.look.view.zoom_level += delta;
    if (st.look.view.zoom_level < 0) st.look.view.zoom_level = 0;
    st.ui.last_wheel = st.ui.mouse_wheel;
    if (st.look.view.zoom_level == 1) st.look.view.projection = st.look.view.view_family == FAMILY_EQUATORIAL ? Conical : Gnomonic;
    if (st.look.view.zoom_level == 0 && st.look.view.view_family == FAMILY_HORIZONTAL) {
        st.look.view.projection = st.calc.pointer_alt <= 60 * DEG ? HorizonView : ZenithView;
        st.look.view.view_centre_lon = st.look.view.horizon_centre_az;
    }
    if (st.look.view.zoom_level >= 2) {
        st.look.view.projection = Gnomonic;
        st.look.view.view_centre_lon = st.look.view.click_ra;
        st.look.view.view_centre_lat = st.look.view.click_dec;
        st.look.view.zone_centre_ra = st.look.view.click_ra;
        st.look.view.zone_centre_dec = st.look.view.click_dec;
    }
}

void click_map(AppState& st) {
    st.look.view.click_ra = st.calc.pointer_ra;
    st.look.view.click_dec = st.calc.pointer_dec;
    st.look.view.horizon_centre_az = st.calc.pointer_az;
    st.look.view.horizon_centre_alt = st.calc.pointer_alt;
    st.look.view.view_centre_lon = st.calc.pointer_ra;
    st.look.view.view_centre_lat = st.calc.pointer_dec;
    st.look.view.zone_centre_ra = st.calc.pointer_ra;
    st.look.view.zone_centre_dec = st.calc.pointer_dec;
    // The horizontal family at zoom 0 centres on the pointer's azimuth instead of its RA. The
    // threshold is 55° while HorizonView is shown and 60° otherwise. At a pointer altitude of 58°,
    // HorizonView switches to ZenithView, while any other projection goes to HorizonView.
    if (st.look.view.view_family == FAMILY_HORIZONTAL && st.look.view.zoom_level < 1) {
        float t = (st.look.view.projection == HorizonView ? 55 : 60) * DEG;
        float axis_alt;
        if (st.calc.pointer_alt <= t) {
            st.look.view.projection = HorizonView;
            // HorizonView's axis is set at 45° of altitude. ZenithView uses the observer's
            // latitude as its centre latitude.
            axis_alt = float(PI / 4);
        } else {
            st.look.view.projection = ZenithView;
            axis_alt = st.look.place.observer_latitude;
        }
        st.look.view.view_centre_lon = st.calc.pointer_az;
        st.look.view.view_centre_lat = axis_alt;
    }
    if (st.look.view.view_family == FAMILY_EQUATORIAL && st.look.view.zoom_level == 1) st.look.view.projection = Conical;
}

// Resets the zoom, the lock and the all-sky turn together, so the all-sky picture always starts
// unrotated and locked to the horizon.
void choose_all_sky(AppState& st) {
    st.look.view.projection = AllSky;
    st.look.view.zoom_level = 0;
    st.look.view.lock_target = LOCK_HORIZON;
    st.look.view.allsky_rotation = 0;
}

void choose_lock(AppState& st, int target) {
    // The radiant check comes before the range check, so a radiant lock with no shower selected is
    // dropped without a message.
    if (target == LOCK_RADIANT && st.look.selected_shower == 0) return;  // offered only with a shower selected
    if (target < LOCK_HORIZON || target > LOCK_RADIANT) return;
    st.look.view.lock_target = target;
    // Every accepted lock goes to zoom 1. The horizon lock also clears map_rotation and uses
    // Gnomonic, while the other locks use Conical.
    st.look.view.zoom_level = 1;
    if (target == LOCK_HORIZON) {
        st.look.view.map_rotation = 0;
        st.look.view.projection = Gnomonic;
    } else {
        st.look.view.projection = Conical;
    }
}

void rotate_all_sky(AppState& st) {
    // Quarter turns add up without wrapping, so four presses give 2π rather than 0.
    if (st.look.view.projection == AllSky) st.look.view.allsky_rotation += float(PI / 2);
}

void toggle_full_screen(AppState& st) { toggle_switch(st.look.view.full_screen); }

void next_colour_scheme(AppState& st) { st.look.layers.colour_scheme -= 1; }
