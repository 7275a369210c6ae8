// vespera-gallery: renders the standard scenes of the sky map to PNG files
// through the program's own start-up and redraw, for looking at and for
// comparing builds. Beside each picture it writes the state as JSON.
//
//   vespera-gallery [--data DIR] [--size WxH] OUTDIR
#include <cstdio>
#include <cstring>
#include <string>

#include "app/main_loop.h"
#include "app/pipeline.h"
#include "app/render_script.h"
#include "app/state_json.h"
#include "astro/switches.h"
#include "astro/transforms.h"
#include "skymap/projection.h"
#include "showers/shower_table.h"
#include "skymap/view_modes.h"
#include "state/view_rules.h"
#include "support/atomic_file.h"

namespace {

struct Scene {
    const char* name;
    const char* at;  // working time, local clock of the main locality
    void (*setup)(AppState&);
};

// One calculation phase outside a redraw, so that a scene can aim with the
// sidereal time of its instant.
void run_calculations_for(AppState& st) {
    prepare_redraw(st);
    run_calculations(st);
}

// Aims the horizon-tied views at a point of the sky.
void aim_at(AppState& st, float ra_h, float dec_deg) {
    run_calculations_for(st);
    const float ra = ra_h * 15 * DEG, dec = dec_deg * DEG;
    st.look.view.horizon_centre_az = equatorial_to_horizontal(0, ra, dec, st.calc.astro.time.local_sidereal_time, st.look.place.observer_latitude);
    st.look.view.horizon_centre_alt = equatorial_to_horizontal(1, ra, dec, st.calc.astro.time.local_sidereal_time, st.look.place.observer_latitude);
    st.look.view.click_ra = ra, st.look.view.click_dec = dec;
    st.look.view.view_centre_lon = ra, st.look.view.view_centre_lat = dec;
    st.look.view.zone_centre_ra = ra, st.look.view.zone_centre_dec = dec;
}

// The state's defaults already show the all-sky view.
void allsky(AppState&) {}
void allsky_layers(AppState& st) {
    st.look.layers.show_milky_way = SWITCH_ON, st.look.layers.show_grid = SWITCH_ON, st.look.layers.show_boundaries = SWITCH_ON;
    st.look.layers.con_names_mode = CON_NAMES_ABBREVIATIONS;
}
// The horizon view as a click at azimuth az (from the south towards the
// west), 20 degrees up, leaves it: centre column and star zone there.
void horizon_towards(AppState& st, float az) {
    run_calculations_for(st);
    st.look.view.projection = HorizonView, st.look.view.zoom_level = 0;
    st.look.view.view_centre_lon = az, st.look.view.view_centre_lat = float(PI / 4);
    st.look.view.horizon_centre_az = az, st.look.view.horizon_centre_alt = 20 * DEG;
    const float lst = st.calc.astro.time.local_sidereal_time, lat = st.look.place.observer_latitude;
    st.look.view.zone_centre_ra = horizontal_to_equatorial(0, az, 20 * DEG, lst, lat);
    st.look.view.zone_centre_dec = horizontal_to_equatorial(1, az, 20 * DEG, lst, lat);
}
void horizon_south(AppState& st) { horizon_towards(st, 0.0f); }
void horizon_east(AppState& st) { horizon_towards(st, float(1.5 * PI)); }
void zenith(AppState& st) {
    st.look.view.projection = ZenithView, st.look.view.zoom_level = 0;
    st.look.view.view_centre_lon = 0, st.look.view.view_centre_lat = st.look.place.observer_latitude;
}
void mars_locked(AppState& st) { choose_lock(st, LOCK_MARS); }
void orion_zoom1(AppState& st) {
    aim_at(st, 5.6f, 0.0f);
    st.look.view.zoom_level = 1, st.look.view.projection = Gnomonic;
}
void orion_zoom6(AppState& st) {
    aim_at(st, 5.6f, -1.0f);
    st.look.view.lock_target = LOCK_EQUATOR, st.look.view.view_family = FAMILY_EQUATORIAL;
    st.look.view.zoom_level = 6, st.look.view.projection = Gnomonic;
}
void scheme(AppState& st, int s) {
    horizon_east(st);
    st.look.layers.colour_scheme = s;
}
void scheme1(AppState& st) { scheme(st, SCHEME_WHITE_CHART); }
void scheme2(AppState& st) { scheme(st, SCHEME_BLACK_CHART); }
void scheme3(AppState& st) { scheme(st, SCHEME_NATURAL_SKY); }
void scheme4(AppState& st) { scheme(st, SCHEME_PLAIN_GROUND); }
void moon_locked(AppState& st) { choose_lock(st, LOCK_MOON); }
void cygnus_summer(AppState& st) { allsky_layers(st); }
// The night of a shower's maximum with that shower selected (red marker,
// red row, its name in the top bar).
void select_code(AppState& st, const char* code) {
    for (int i = 1; i <= shower_count(st.data.showers); ++i)
        if (st.data.showers.rows[i].code == code) st.look.selected_shower = i;
}
void geminids_selected(AppState& st) { select_code(st, "GEM"); }
void perseids_shower_list(AppState& st) {
    select_code(st, "PER");
    st.ui.panel_showers = SWITCH_ON;
}
// The Perseid night with the shower information panel open.
void perseids_info(AppState& st) {
    select_code(st, "PER");
    st.ui.panel_info = SWITCH_ON;
}
// The Perseid night with both calculators open: a count of 30 Perseids
// from 22:10 to 23:10 typed into the ZHR calculator.
void perseids_calculators(AppState& st) {
    select_code(st, "PER");
    st.ui.panel_zhr = SWITCH_ON, st.ui.panel_lm = SWITCH_ON;
    st.ui.zhr.zhr_end_hour = 23, st.ui.zhr.zhr_end_min = 10;
    st.ui.zhr.zhr_lm = 6.5f, st.ui.zhr.zhr_count = 30;
}

// The information panel and the night chart together at a given latitude
// (degrees north), with a shower selected.
void info_chart(AppState& st, const char* code, float latitude_deg) {
    select_code(st, code);
    st.ui.panel_info = SWITCH_ON;
    st.look.place.observer_latitude = latitude_deg * DEG;
}
void perseids_chart_50n(AppState& st) { info_chart(st, "PER", 50); }
void geminids_chart_60n(AppState& st) { info_chart(st, "GEM", 60); }
// The lunar-impact panel on a shower's night at 50 degrees north with that
// shower selected.
void impacts_at_50n(AppState& st, const char* code) {
    st.look.place.observer_latitude = 50 * DEG;
    select_code(st, code);
    st.ui.panel_impacts = SWITCH_ON;
}
void perseids_impacts(AppState& st) { impacts_at_50n(st, "PER"); }
void leonids_impacts(AppState& st) { impacts_at_50n(st, "LEO"); }
// The year at a glance at 50 degrees north with the Perseids selected.
void year_at_50n(AppState& st) {
    st.look.place.observer_latitude = 50 * DEG;
    select_code(st, "PER");
    st.ui.panel_year = SWITCH_ON;
}

// The watch log of the Perseid night at 50 N: three periods counted, the
// second with magnitudes (the panel's own keys, as an observer types them).
void watch_perseids_50n(AppState& st) {
    st.look.place.observer_latitude = 50 * DEG;
    select_code(st, "PER");
    redraw(st);  // the radiant pass: the active showers and the selected radiant
    toggle_watch_panel(st);
    st.ui.watch.watch.observer = "Jana Novakova";
    st.ui.watch.watch.place.country = "Czech Republic";
    const char* const periods[] = {"1111120110", " 12131-10411", "1111111111100"};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) add_watch_period(st);
        for (const char* k = periods[i]; *k; ++k) watch_panel_key(st, std::string(1, *k));
        if (st.ui.watch.magnitude_mode) watch_panel_key(st, " ");
    }
}

const Scene SCENES[] = {
    {"allsky_default", nullptr, allsky},
    // The README's picture (docs/first-screen.png): a first start on the
    // evening of the Geminid maximum.
    {"first_screen", "2026-12-13T20:00:00", allsky},
    {"allsky_all_layers", "2026-12-12T21:00:00", allsky_layers},
    {"allsky_summer_milky_way", "2026-08-12T23:00:00", cygnus_summer},
    {"radiants_geminids_selected", "2026-12-14T22:00:00", geminids_selected},
    {"radiants_perseids_shower_list", "2026-08-12T22:00:00", perseids_shower_list},
    {"info_perseids", "2026-08-12T22:00:00", perseids_info},
    {"chart_perseids_50n", "2026-08-12T23:30:00", perseids_chart_50n},
    {"chart_geminids_60n", "2026-12-13T23:30:00", geminids_chart_60n},
    {"chart_perseids_full_moon_50n", "2030-08-12T23:30:00", perseids_chart_50n},
    {"year_2027_50n", "2027-08-12T23:00:00", year_at_50n},
    {"watch_perseids_50n", "2026-08-12T22:00:00", watch_perseids_50n},
    {"calculators_perseids", "2026-08-12T22:10:00", perseids_calculators},
    {"impacts_perseids", "2026-08-12T22:00:00", perseids_impacts},
    {"impacts_leonids", "2026-11-18T00:44:00", leonids_impacts},
    {"horizon_night", "2026-12-12T22:00:00", horizon_south},
    {"horizon_dusk", "2026-12-12T16:30:00", horizon_south},
    {"zenith", "2026-12-12T22:00:00", zenith},
    {"conical_mars", "2026-12-12T22:00:00", mars_locked},
    {"gnomonic_orion_zoom1", "2026-12-12T23:00:00", orion_zoom1},
    {"gnomonic_orion_zoom6", "2026-12-12T23:00:00", orion_zoom6},
    {"scheme1_white_chart", "2026-12-12T22:00:00", scheme1},
    {"scheme2_black_chart", "2026-12-12T22:00:00", scheme2},
    {"scheme3_natural", "2026-12-12T22:00:00", scheme3},
    {"scheme4_natural_ground", "2026-12-12T22:00:00", scheme4},
    {"lunar_eclipse_2022_11_08", "2022-11-08T11:59:00", moon_locked},
};

}  // namespace

int main(int argc, char** argv) {
    RenderOptions base;
    base.today[0] = 2026, base.today[1] = 12, base.today[2] = 12;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--data") && i + 1 < argc) base.data_root = argv[++i];
        else if (!std::strcmp(argv[i], "--size") && i + 1 < argc)
            std::sscanf(argv[++i], "%dx%d", &base.width, &base.height);
        else out = argv[i];
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: vespera-gallery [--data DIR] [--size WxH] OUTDIR\n");
        return 2;
    }
    int status = 0;
    for (const Scene& s : SCENES) {
        static AppState st;
        st = AppState();
        RenderOptions opt = base;
        if (s.at) {
            parse_iso_datetime(s.at, opt.at);
            opt.has_at = true;
        }
        render_startup(st, opt);
        st.ui.first_pass = FLAG_CLEAR;
        s.setup(st);
        redraw(st);
        const std::string path = out + "/" + s.name + ".png";
        if (!save_png(path, page_picture(st.disp, st.disp.visible_page))) status = 1;
        std::string reason;
        if (!replace_file_atomically(out + "/" + s.name + ".json", state_to_json(st), &reason)) {
            std::fprintf(stderr, "vespera-gallery: %s/%s.json: %s\n", out.c_str(), s.name, reason.c_str());
            status = 1;
        }
        std::printf("%s\n", path.c_str());
        shutdown(st);
    }
    return status;
}
