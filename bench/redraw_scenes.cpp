#include "redraw_scenes.h"

#include "app/main_loop.h"
#include "app/render_script.h"
#include "astro/transforms.h"
#include "state/view_rules.h"

namespace {

// Alnilam, the middle star of Orion's belt (J2000).
constexpr float ORION_RA = float(84.0534 * PI / 180), ORION_DEC = float(-1.2019 * PI / 180);

// The start-up view and layer switches.
void start_view(AppState& st) {
    choose_all_sky(st);
    st.look.view.view_family = 1;
    st.look.view.map_rotation = 0;
    st.look.view.view_centre_lon = float(PI), st.look.view.view_centre_lat = 0;
    st.look.view.horizon_centre_az = 0, st.look.view.horizon_centre_alt = 0;
    st.look.view.click_ra = 0, st.look.view.click_dec = 0;
    st.look.view.full_screen = -1;
    st.look.layers.colour_scheme = 3;
    st.look.layers.show_milky_way = -1, st.look.layers.show_figures = 1, st.look.layers.show_boundaries = -1;
    st.look.layers.show_grid = -1, st.look.layers.show_horizon = 1, st.look.layers.show_lm_areas = -1;
    st.look.layers.con_names_mode = 0;
    st.look.selected_shower = 0;
    st.ui.panel_info = st.ui.panel_zhr = st.ui.panel_lm = st.ui.panel_impacts = st.ui.panel_year = SWITCH_OFF;
    st.look.settings.night_mode = SWITCH_OFF;
    st.ui.panel_watch = SWITCH_OFF;
}

void all_layers(AppState& st) {
    start_view(st);
    st.look.layers.show_milky_way = st.look.layers.show_figures = st.look.layers.show_boundaries = 1;
    st.look.layers.show_grid = st.look.layers.show_horizon = st.look.layers.show_lm_areas = 1;
    st.look.layers.con_names_mode = 2;
}

void all_sky_default(AppState& st) { start_view(st); }
void all_sky(AppState& st) { all_layers(st); }
void all_sky_scheme(AppState& st, int scheme) {
    all_layers(st);
    st.look.layers.colour_scheme = scheme;
}
void all_sky_scheme1(AppState& st) { all_sky_scheme(st, 1); }
void all_sky_scheme2(AppState& st) { all_sky_scheme(st, 2); }
void all_sky_scheme4(AppState& st) { all_sky_scheme(st, 4); }

// As a click on the southern sky 20 deg up leaves it.
void horizon_view(AppState& st) {
    all_layers(st);
    st.look.view.projection = HorizonView;
    st.look.view.horizon_centre_az = 0, st.look.view.horizon_centre_alt = 20 * DEG;
    st.look.view.view_centre_lon = 0, st.look.view.view_centre_lat = float(PI / 4);
}
void horizon_scheme1(AppState& st) {
    horizon_view(st);
    st.look.layers.colour_scheme = 1;
}
void horizon_scheme4(AppState& st) {
    horizon_view(st);
    st.look.layers.colour_scheme = 4;
}

void zenith_view(AppState& st) {
    all_layers(st);
    st.look.view.projection = ZenithView;
    st.look.view.horizon_centre_az = 0, st.look.view.horizon_centre_alt = 70 * DEG;
    st.look.view.view_centre_lon = 0, st.look.view.view_centre_lat = st.look.place.observer_latitude;
}

void conical_mars(AppState& st) {
    all_layers(st);
    st.look.view.lock_target = 7;
    st.look.view.zoom_level = 1;
    st.look.view.projection = Conical;
}

// As a click on Orion's belt followed by "+" (zoom 1) or more.
void gnomonic_orion(AppState& st, int zoom) {
    all_layers(st);
    const float lst = st.calc.astro.time.local_sidereal_time, lat = st.look.place.observer_latitude;
    st.look.view.horizon_centre_az = equatorial_to_horizontal(0, ORION_RA, ORION_DEC, lst, lat);
    st.look.view.horizon_centre_alt = equatorial_to_horizontal(1, ORION_RA, ORION_DEC, lst, lat);
    st.look.view.click_ra = st.look.view.view_centre_lon = st.look.view.zone_centre_ra = ORION_RA;
    st.look.view.click_dec = st.look.view.view_centre_lat = st.look.view.zone_centre_dec = ORION_DEC;
    st.look.view.zoom_level = zoom;
    st.look.view.projection = Gnomonic;
}
void gnomonic_orion_zoom1(AppState& st) { gnomonic_orion(st, 1); }
void gnomonic_orion_zoom6(AppState& st) { gnomonic_orion(st, 6); }
void gnomonic_orion_zoom1_scheme1(AppState& st) {
    gnomonic_orion(st, 1);
    st.look.layers.colour_scheme = 1;
}


void select_geminids(AppState& st) {
    for (int i = 1; i <= shower_count(st.data.showers); ++i)
        if (st.data.showers.rows[i].code == "GEM") st.look.selected_shower = i;
}

// The Geminid night (the scenes' date) with the Geminids selected and the
// shower information panel open: its two scans and the night chart's scan
// run as trial passes in every redraw.
void info_panel_chart(AppState& st) {
    start_view(st);
    select_geminids(st);
    st.ui.panel_info = SWITCH_ON;
}

// The all-sky map with the Geminids selected and both calculators open,
// a count typed into the ZHR calculator (its trial pass runs every redraw).
void calculators_geminids(AppState& st) {
    all_sky(st);
    select_geminids(st);
    st.ui.panel_zhr = SWITCH_ON, st.ui.panel_lm = SWITCH_ON;
    st.ui.zhr.zhr_end_hour = 21, st.ui.zhr.zhr_end_min = 0;
    st.ui.zhr.zhr_lm = 6.2f, st.ui.zhr.zhr_count = 40;
}

// Every tool panel open on the Geminid night with the Geminids selected:
// lunar impacts, the night chart, the LM and ZHR calculators (a count
// typed in) and the information panel, each with its trial passes.
void all_tool_panels(AppState& st) {
    calculators_geminids(st);
    st.ui.panel_info = st.ui.panel_impacts = SWITCH_ON;
}

// The same in night mode: the page shown through night_colour.
void all_sky_night(AppState& st) {
    all_sky(st);
    st.look.settings.night_mode = SWITCH_ON;
}
void all_tool_panels_night(AppState& st) {
    all_tool_panels(st);
    st.look.settings.night_mode = SWITCH_ON;
}

// The Geminid night with the information panel, the night chart's rate
// curves for the Geminids and the year at a glance open over the map.
void year_panel_rates(AppState& st) {
    info_panel_chart(st);
    st.ui.panel_year = SWITCH_ON;
}

// The Geminid night with the watch log open over the map: a watch of eight
// periods, each with a few dozen meteors, half of them with magnitudes;
// the reduction is worked out on every redraw.
void watch_panel_counts(AppState& st) {
    info_panel_chart(st);
    st.ui.watch = WatchState{};
    toggle_watch_panel(st);
    for (int i = 0; i < 8; ++i) {
        if (i > 0) add_watch_period(st);
        for (int k = 0; k < 30; ++k) watch_panel_key(st, std::string(1, char('0' + k % 4)));
        watch_panel_key(st, " ");
        for (int k = 0; k < 20; ++k) {
            watch_panel_key(st, std::string(1, char('0' + k % 3)));
            watch_panel_key(st, std::string(1, char('0' + k % 6)));
        }
        watch_panel_key(st, " ");
    }
}

}  // namespace

const RedrawScene REDRAW_SCENES[] = {
    {"all_sky_default", all_sky_default},
    {"all_sky", all_sky},
    {"all_sky_scheme1", all_sky_scheme1},
    {"all_sky_scheme2", all_sky_scheme2},
    {"all_sky_scheme4", all_sky_scheme4},
    {"horizon_night", horizon_view},
    {"horizon_scheme1", horizon_scheme1},
    {"horizon_scheme4", horizon_scheme4},
    {"zenith", zenith_view},
    {"conical_mars", conical_mars},
    {"gnomonic_orion_zoom1", gnomonic_orion_zoom1},
    {"gnomonic_orion_zoom6", gnomonic_orion_zoom6},
    {"gnomonic_orion_zoom1_scheme1", gnomonic_orion_zoom1_scheme1},
    {"info_panel_chart_geminids", info_panel_chart},
    {"calculators_geminids", calculators_geminids},
    {"all_tool_panels_geminids", all_tool_panels},
    {"year_panel_rates_geminids", year_panel_rates},
    {"all_sky_night", all_sky_night},
    {"all_tool_panels_geminids_night", all_tool_panels_night},
    {"watch_panel_geminids", watch_panel_counts},
};

const std::size_t REDRAW_SCENE_COUNT = sizeof REDRAW_SCENES / sizeof REDRAW_SCENES[0];

void start_scene_program(AppState& st, const char* data_root, int w, int h) {
    RenderOptions opt;
    opt.data_root = data_root;
    opt.width = w, opt.height = h;
    opt.today[0] = 2026, opt.today[1] = 12, opt.today[2] = 13;
    render_startup(st, opt);
    run_pass(st);
}
