#include "app/main_loop.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "panels/readouts.h"
#include "state/data_report.h"
#include "app/dispatch.h"
#include "app/frame_stats.h"
#include "state/input_pauses.h"
#include "app/typed_input.h"
#include "app/pipeline.h"
#include "astro/astro_pass.h"
#include "astro/working_time.h"
#include "state/load_data.h"
#include "display/backend.h"
#include "display/night_colours.h"
#include "display/palette.h"

// The Venus picture: four overlapping circles flood-filled from the middle,
// cut out on the transparent key colour.
static void build_venus_picture(AppState& st) {
    Display& d = st.disp;
    fill_box(d, 20, 20, 60, 60, KEY_COLOUR);
    circle(d, 32, 31, 8, VENUS_RIM);
    circle(d, 32, 31, 8, VENUS_RIM);
    circle(d, 32, 48, 8, VENUS_RIM);
    circle(d, 48, 31, 8, VENUS_RIM);
    circle(d, 48, 48, 8, VENUS_RIM);
    flood_fill(d, 40, 40, VENUS_FILL, VENUS_RIM);
    st.data.venus_picture = copy_block(d, 31, 31, 48, 48);
    fill_box(d, 20, 20, 60, 60, SCREEN_BLACK);
}

void startup(AppState& st) {
    Display& d = st.disp;
    int w = 0, h = 0;
    backend_desktop_size(d, w, h);
    // HiDPI: lay out and draw for a desktop scale times smaller; the backend
    // shows each pixel enlarged.
    d.scale = desktop_scale(d.scale, w);
    w = std::max(1, w / d.scale);
    h = std::max(1, h / d.scale);
    st.ui.screen_w = w;
    st.ui.screen_h = h;
    display_init(d, w, h);
    backend_open(d);
    set_work_page(d, 0);
    set_visible_page(d, 0);

    load_data_files(st);
    set_layout_defaults(st);

    startup_pictures(st);  // glyph strip, horizon panorama and mask
    report_data_problems(st);
    build_venus_picture(st);
    st.ui.first_pass = FLAG_SET;
    startup_glyph_sprites(st);

    start_working_time_from_text(st.look.clock, today_date(st.disp));
}

void prepare_redraw(AppState& st) {
    st.ui.menu_hit = MENU_NONE;
    set_bg(st.disp, SCREEN_BLACK);
    if (st.look.settings.selected_locality == 0) set_local_zone(st.look.place);
    if (st.look.layers.con_names_mode > CON_NAMES_FULL) st.look.layers.con_names_mode = CON_NAMES_NONE;
    if (st.ui.panel_showers == SWITCH_OFF) st.ui.panel_imo_list = SWITCH_OFF;
    if (st.look.layers.colour_scheme < SCHEME_WHITE_CHART) st.look.layers.colour_scheme = SCHEME_PLAIN_GROUND;
    st.look.layers.panorama_on = FLAG_SET;
    st.look.layers.drawn_scheme = st.look.layers.colour_scheme;
    if (st.look.layers.colour_scheme == SCHEME_PLAIN_GROUND) {
        st.look.layers.drawn_scheme = SCHEME_NATURAL_SKY;
        st.look.layers.panorama_on = FLAG_CLEAR;
    }
    if (st.look.clock.step_item == TIME_SECOND + 1) st.look.clock.step_item = TIME_DAY;
    if (st.look.clock.step_item == TIME_DAY - 1) st.look.clock.step_item = TIME_SECOND;
    if (st.look.view.lock_target == LOCK_HORIZON) st.look.view.view_family = FAMILY_HORIZONTAL;
    if (st.look.view.lock_target >= LOCK_EQUATOR) {
        st.look.view.view_family = FAMILY_EQUATORIAL;
        st.look.view.map_rotation = 0;
    }
    normalise_clock_fields(st.look.clock.work_time);
}

void present(AppState& st) {
    Display& d = st.disp;
    if (st.look.settings.night_mode == SWITCH_ON) {
        // Night: the finished page stays on page 2 in its own colours, and
        // what the passes draw before the next redraw (the readouts, the
        // typed line) goes there too; page 1 shows it in night colours
        // (show_night_rows).
        set_work_page(d, NIGHT_DRAWN_PAGE);
        set_visible_page(d, NIGHT_SHOWN_PAGE);
        copy_rows_in_night_colours(d, NIGHT_DRAWN_PAGE, NIGHT_SHOWN_PAGE, 0, d.h - 1);
        wait_retrace_and_show(d);
        return;
    }
    set_work_page(d, 1);
    set_visible_page(d, 1);
    // The finished page becomes the shown one without a copy; the next
    // redraw paints every pixel of page 2 again (nothing of the previous
    // page survives a redraw).
    exchange_pages(d, 2, 1);
    wait_retrace_and_show(d);
}

void show_night_rows(AppState& st, int y0, int y1) {
    Display& d = st.disp;
    if (st.look.settings.night_mode != SWITCH_ON || d.work_page != NIGHT_DRAWN_PAGE ||
        d.visible_page != NIGHT_SHOWN_PAGE)
        return;  // not since the last redraw: drawn straight on the shown page
    copy_rows_in_night_colours(d, NIGHT_DRAWN_PAGE, NIGHT_SHOWN_PAGE, y0, y1);
}

void redraw(AppState& st) {
    Display& d = st.disp;
    prepare_redraw(st);
    work_out_redraw(st);
    set_work_page(d, 2);
    set_visible_page(d, 1);
    draw_frame(d, st, st.memo);
    // What one frame shows once: any redraw is the one asked for, and the
    // main locality's name after the panel closed has been drawn.
    st.ui.redraw_due_ms = 0;
    st.ui.loc_panel_closed = FLAG_CLEAR;  // any redraw is the one asked for
    present(st);
}

PassResult run_pass(AppState& st) {
    Display& d = st.disp;
    if (st.ui.first_pass == FLAG_SET) {
        st.ui.first_pass = FLAG_CLEAR;
        redraw(st);
        return PassResult::Redraw;
    }
    backend_pump(d, 0);
    st.ui.key = poll_key(d);
    poll_mouse(d, st.ui.mouse_px, st.ui.mouse_py, st.ui.mouse_wheel, st.ui.mouse_buttons);
    const int W = st.ui.screen_w, H = st.ui.screen_h;
    st.ui.pointer_x = nearest(st.ui.mouse_px - W / 2.0 + 1);
    st.ui.pointer_y = nearest((H - st.ui.mouse_py) - H / 2.0 - 1);

    if (typing(st.ui.typed)) return typed_line_pass(st);

    pointer_to_sky(st);
    if (std::fabs(st.calc.pointer_ra) < 0.00029f) st.calc.pointer_ra = 0;
    st.calc.pointer_az_deg = float((PI + st.calc.pointer_az) * RAD);
    if (st.calc.pointer_az_deg >= 360) st.calc.pointer_az_deg -= 360;
    if (std::fabs(st.calc.pointer_az_deg) < 0.2f) st.calc.pointer_az_deg = 0;

    bool jumped = false;
    if (st.ui.help_on == SWITCH_OFF && st.look.view.full_screen == SWITCH_OFF && st.ui.mouse_row >= 3) {
        if (st.ui.open_menu != MENU_NONE) {
            jumped = true;
        } else if (st.ui.pointer_x != st.ui.readout_x || st.ui.pointer_y != st.ui.readout_y) {
            draw_cursor_readout(d, st);
            st.ui.readout_x = st.ui.pointer_x;
            st.ui.readout_y = st.ui.pointer_y;
        }
    }
    if (!jumped && st.look.view.full_screen == SWITCH_OFF) draw_locality_readout(d, st);
    show_night_rows(st, READOUTS_TOP_PIXEL_ROW, READOUTS_BOTTOM_PIXEL_ROW);

    const PassResult r = dispatch_input(st, jumped);
    // A line a click has just begun takes the keys already waiting for it.
    if (typing(st.ui.typed)) take_typed_keys(st);
    return finish_pass(st, r);
}

PassResult finish_pass(AppState& st, PassResult r) {
    if (r == PassResult::Quit) return r;
    if (r == PassResult::Idle && st.look.clock.animate == SWITCH_ON) {
        int item = st.look.clock.step_item;
        if (is_time_field(item)) st.look.clock.work_time[item] += st.look.clock.time_step;
        r = PassResult::Redraw;
    }
    if (r == PassResult::Idle && redraw_due(st)) r = PassResult::Redraw;
    if (r == PassResult::Redraw) redraw(st);
    return r;
}

void shutdown(AppState& st) {
    close_data_files(st);
    backend_close(st.disp);
}

int run_main_loop(AppState& st) {
    // VESPERA_FRAME_STATS=1: on exit, the frames shown per second while
    // the animation ran, and the time the backend took to show each.
    const bool stats_on = frame_stats_wanted(std::getenv("VESPERA_FRAME_STATS"));
    long anim_frames = 0;
    double anim_seconds = 0, anim_present_seconds = 0;
    for (;;) {
        const bool animating = stats_on && st.look.clock.animate == SWITCH_ON;
        const double t0 = animating ? monotonic_seconds() : 0.0;
        const long shown0 = st.disp.presents;
        const double present0 = animating ? backend_present_seconds(st.disp) : 0.0;
        PassResult r = run_pass(st);
        if (animating) {
            anim_seconds += monotonic_seconds() - t0;
            anim_frames += st.disp.presents - shown0;
            anim_present_seconds += backend_present_seconds(st.disp) - present0;
        }
        // The window manager's close request quits in every mode (in the
        // horizon adjustment Escape only leaves the mode).
        if (r == PassResult::Quit || st.disp.input.quit_requested) break;
        // Nothing to do: wait briefly for input instead of spinning a core.
        if (r == PassResult::Idle) backend_pump(st.disp, 10);
    }
    if (stats_on)
        std::fputs(frame_stats_text(anim_frames, anim_seconds, anim_present_seconds,
                                    backend_present_path(st.disp))
                       .c_str(),
                   stderr);
    shutdown(st);
    return 0;
}
