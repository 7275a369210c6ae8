#include <cmath>

#include "skymap/map_layers.h"
#include "skymap/panorama_draw.h"
#include "display/palette.h"

int panorama_opacity(float sun_alt_deg) {
    if (sun_alt_deg > PANORAMA_OPAQUE_ABOVE_DEG) return 255;
    int a = nearest(12.0 * sun_alt_deg);
    if (a < -240) a = -240;
    return a & 255;
}

int panorama_left_x(float horizon_centre_az, int horizon_dx, int map_origin_x) {
    float A = horizon_centre_az - 70 * DEG;
    const float two_pi = float(2 * PI);
    A = std::fmod(A, two_pi);
    if (A < 0) A += two_pi;
    return nearest(-720.0 - double(A) * 636.6 + horizon_dx + map_origin_x);
}

int ground_green(float sun_alt_deg) {
    if (sun_alt_deg > 0) return 100;
    return int(std::floor(sun_alt_deg + 100.0));
}

void draw_panorama(const SkyContext& sky) {
    Display& d = sky.disp;
    const int W = sky.screen_w, H = sky.screen_h;
    const float s = sky.map.sun_alt_deg;
    if (sky.layers.colour_scheme == SCHEME_PLAIN_GROUND) {
        fill_box(d, -W / 2, HORIZON_LINE_Y, W / 2, -H / 2, rgb(0, ground_green(s), 0));
        return;
    }
    if (sky.layers.colour_scheme != SCHEME_NATURAL_SKY) return;

    const int x = panorama_left_x(sky.view.horizon_centre_az, sky.horizon_dx, sky.view.map_origin_x);
    const int y = sky.horizon_dy;
    // The three copies side by side never overlap, so each page pixel gets
    // at most one mask pixel and the panorama pixel over it.
    const int xs[3] = {x, x - PANORAMA_W, x + PANORAMA_W};
    const int a = panorama_opacity(s);
    const HorizonSet& hs = sky.horizon;
    if (panorama_composable(hs)) {
        // Colours are made for the columns of each copy that fall on the
        // page (its left edge at pixel px + w/2), a column spare each side.
        for (int px : xs) {
            const int left = px + d.w / 2;
            const PanoramaComposite& c = panorama_composite(hs, sky.memo.panorama, a, -left - 1, d.w - left + 1);
            draw_picture_runs(d, px, y, c.picture, c.runs, a);
        }
    } else {
        for (int px : xs) draw_picture(d, px, y, hs.mask, PictureMode::Transparent);
        // Full opacity is the plain transparent copy; 0 leaves the panorama out.
        if (a == 255)
            for (int px : xs) draw_picture(d, px, y, hs.panorama, PictureMode::Transparent);
        else if (a != 0)
            for (int px : xs) draw_picture(d, px, y, hs.panorama, PictureMode::Blend, a);
    }
    line(d, -W / 2, HORIZON_LINE_Y, W / 2, HORIZON_LINE_Y, HORIZON_LINE_COLOUR);
}
