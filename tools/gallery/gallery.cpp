// vespera-gallery: renders the standard scenes of the sky map to PNG files
// through the program's own start-up and redraw, for looking at and for
// comparing builds. Beside each picture it writes the state as JSON.
//
//   vespera-gallery [--data DIR] [--size WxH] OUTDIR
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "app/main_loop.h"
#include "app/pipeline.h"
#include "app/render_script.h"
#include "app/state_json.h"
#include "astro/transforms.h"
#include "skymap/view_rules.h"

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
    st.horizon_centre_az = equatorial_to_horizontal(0, ra, dec, st.local_sidereal_time, st.observer_latitude);
    st.horizon_centre_alt = equatorial_to_horizontal(1, ra, dec, st.local_sidereal_time, st.observer_latitude);
    st.click_ra = ra, st.click_dec = dec;
    st.view_centre_lon = ra, st.view_centre_lat = dec;
    st.zone_centre_ra = ra, st.zone_centre_dec = dec;
}

void allsky(AppState&) {}
void allsky_layers(AppState& st) {
    st.show_milky_way = 1, st.show_grid = 1, st.show_boundaries = 1, st.con_names_mode = 1;
}
// The horizon view as a click at azimuth az (from the south towards the
// west), 20 degrees up, leaves it: centre column and star zone there.
void horizon_towards(AppState& st, float az) {
    run_calculations_for(st);
    st.projection = 1, st.zoom_level = 0;
    st.view_centre_lon = az, st.view_centre_lat = float(PI / 4);
    st.horizon_centre_az = az, st.horizon_centre_alt = 20 * DEG;
    const float lst = st.local_sidereal_time, lat = st.observer_latitude;
    st.zone_centre_ra = horizontal_to_equatorial(0, az, 20 * DEG, lst, lat);
    st.zone_centre_dec = horizontal_to_equatorial(1, az, 20 * DEG, lst, lat);
}
void horizon_south(AppState& st) { horizon_towards(st, 0.0f); }
void horizon_east(AppState& st) { horizon_towards(st, float(1.5 * PI)); }
void zenith(AppState& st) {
    st.projection = 2, st.zoom_level = 0, st.view_centre_lon = 0, st.view_centre_lat = st.observer_latitude;
}
void mars_locked(AppState& st) { choose_lock(st, 7); }
void orion_zoom1(AppState& st) {
    aim_at(st, 5.6f, 0.0f);
    st.zoom_level = 1, st.projection = 4;
}
void orion_zoom6(AppState& st) {
    aim_at(st, 5.6f, -1.0f);
    st.lock_target = 2, st.view_family = -1;
    st.zoom_level = 6, st.projection = 4;
}
void scheme(AppState& st, int s) {
    horizon_east(st);
    st.colour_scheme = s;
}
void scheme1(AppState& st) { scheme(st, 1); }
void scheme2(AppState& st) { scheme(st, 2); }
void scheme3(AppState& st) { scheme(st, 3); }
void scheme4(AppState& st) { scheme(st, 4); }
void moon_locked(AppState& st) { choose_lock(st, 4); }
void cygnus_summer(AppState& st) { allsky_layers(st); }

const Scene SCENES[] = {
    {"allsky_default", nullptr, allsky},
    {"allsky_all_layers", "2026-12-12T21:00:00", allsky_layers},
    {"allsky_summer_milky_way", "2026-08-12T23:00:00", cygnus_summer},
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
        st.first_pass = 0;
        s.setup(st);
        redraw(st);
        const std::string path = out + "/" + s.name + ".png";
        if (!save_png(path, page_picture(st.disp, st.disp.visible_page))) status = 1;
        std::ofstream json(out + "/" + s.name + ".json");
        json << state_to_json(st);
        if (!json) status = 1;
        std::printf("%s\n", path.c_str());
        shutdown(st);
    }
    return status;
}
