#include "app/pipeline.h"

#include "panels/help_screen.h"
#include "panels/menu_bar.h"
#include "panels/readouts.h"
#include "state/data_report.h"
#include "panels/impacts_panel.h"
#include "panels/info_panel.h"
#include "panels/lm_panel.h"
#include "panels/locality_panel.h"
#include "panels/map_context.h"
#include "panels/night_chart.h"
#include "panels/redraw_map.h"
#include "panels/rise_set_panel.h"
#include "panels/shower_panels.h"
#include "panels/time_panel.h"
#include "state/typed_line.h"
#include "panels/watch_panel.h"
#include "panels/year_panel.h"
#include "panels/zhr_panel.h"
#include "astro/astro_pass.h"
#include "display/palette.h"
#include "skymap/horizon_set.h"
#include "skymap/projection.h"

void run_calculations(AppState& st) {
    compute_time_and_bodies(st.look.clock, st.look.place, st.look.settings.selected_locality != 0, st.calc.astro, st.data.planet_cache,
                            st.data.data_root);
}

namespace {

// Horizon pictures that stopped reading after start-up: on stderr and in
// the notice on the map, after what start-up found.
void tell_late_horizon_problems(AppState& st) {
    if (st.data.horizon.late_problems.empty()) return;
    std::vector<std::string> earlier = std::move(st.ui.data_problems);
    st.ui.data_problems = std::move(st.data.horizon.late_problems);
    st.data.horizon.late_problems.clear();
    report_data_problems(st);
    earlier.insert(earlier.end(), st.ui.data_problems.begin(), st.ui.data_problems.end());
    st.ui.data_problems = std::move(earlier);
}

}  // namespace

void work_out_redraw(AppState& st) {
    st.calc.trial_passes = 0;
    run_calculations(st);
    set_up_map(st);
    tell_late_horizon_problems(st);
    // The panels' results, in the panels' order (their trial passes add up
    // in st.calc.trial_passes).
    st.calc.night_dates = night_dates_of(st.look.clock.work_time);
    work_out_impact_theta(st);
    forget_shown_lm(st);
    work_out_night_chart(st);
    work_out_list_rows(st);
    work_out_zhr(st);
    work_out_shower_info(st);
    work_out_year_panel(st);
    work_out_watch_panel(st);
}

void draw_panels(Display& d, const ShownState& st, DrawMemos& memo) {
    // In this order, each only when open, later ones over earlier ones:
    // orientation labels (drawn with the all-sky mask), date and time,
    // lunar impacts, radiant-altitude chart, rise and set tables, source
    // list, LM calculator, ZHR calculator, shower information, custom
    // radiant, list of showers, localities.
    draw_time_panel(d, st);
    draw_impacts_panel(d, st, memo);
    draw_night_chart(d, st);
    draw_rise_set_panel(d, st);
    draw_source_list_panel(d, st, memo.name_stamp);
    draw_lm_panel(d, st);
    draw_zhr_panel(d, st, memo.name_stamp);
    draw_info_panel(d, st, memo.name_stamp);
    draw_custom_radiant_panel(d, st);
    draw_shower_list_panel(d, st);
    draw_year_panel(d, st);
    draw_watch_panel(d, st);
    draw_locality_panel(d, st);
}

void draw_frame(Display& d, const ShownState& st, DrawMemos& memo) {
    draw_map(d, st, memo.map);  // clears the work page first where its background does not cover it
    draw_panels(d, st, memo);
    draw_menu_bar(d, st);
    // The place shown, named from the first picture on (the passes after
    // it keep it up to date while the pointer moves).
    // The year at a glance covers the place's name and says it in its title.
    if (st.look.view.full_screen == SWITCH_OFF && st.ui.panel_year != SWITCH_ON) draw_locality_readout(d, st);
    set_colours(d, TEXT_GREY, SCREEN_BLACK);
    if (st.ui.help_on == SWITCH_ON) draw_help(d, st);
    if (typing(st.ui.typed)) draw_typed_line(d, st.ui.typed);
}

void pointer_to_sky(AppState& st) {
    SkyPointer p = screen_to_sky(st.ui.mouse_px, st.ui.mouse_py, st.ui.screen_w, st.ui.screen_h, projection_params(st));
    st.calc.pointer_ra = p.ra;
    st.calc.pointer_dec = p.dec;
    st.calc.pointer_az = p.az;
    st.calc.pointer_alt = p.alt;
    st.look.view.view_centre_lat = p.centre_lat;  // the conical view clamps its centre off the equator
}

void startup_pictures(AppState& st) {
    prepare_horizon_set(st.disp, st.data.horizon, st.data.data_root, st.look.settings.horizon_prefix, st.look.layers.panorama_on,
                        st.data.config_dir, &st.ui.data_problems);
}

void startup_glyph_sprites(AppState& st) { cut_glyph_sprites(st.disp, st.data.horizon); }
