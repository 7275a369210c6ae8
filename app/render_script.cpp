#include "app/render_script.h"

#include "showers/year_overview.h"
#include "state/year_scan.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "app/main_loop.h"
#include "app/state_json.h"
#include "astro/working_time.h"
#include "settings/settings_file.h"
#include "support/atomic_file.h"
#include "display/input_codes.h"

namespace {

// Writes the shown page as a PNG, enlarged by the display's scale; at scale
// 1 straight from the page.
bool save_shown_page(Display& d, const std::string& path, int level) {
    if (d.scale > 1) return save_png_at_level(path, enlarge_picture(page_picture(d, d.visible_page), d.scale), level);
    const PagePixels& page = d.page[d.visible_page];
    if (page.size() != std::size_t(d.w) * std::size_t(d.h)) return save_png_at_level(path, Picture{}, level);
    return save_pixels_png(path, d.w, d.h, page.data(), level);
}

}  // namespace

void render_startup(AppState& st, const RenderOptions& opt) {
    st.data.data_root = opt.data_root;
    st.data.config_dir = opt.config_dir;
    st.data.watches_dir = opt.watches_dir;
    st.disp.scale = opt.scale;
    st.disp.w = opt.width;
    st.disp.h = opt.height;
    if (opt.today[0] != 0) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", opt.today[1], opt.today[2], opt.today[0]);
        st.disp.today_override = buf;
    }
    startup(st);
    if (opt.has_at) {
        st.look.clock.work_time[TIME_DAY] = opt.at[2];
        st.look.clock.work_time[TIME_MONTH] = opt.at[1];
        st.look.clock.work_time[TIME_YEAR] = opt.at[0];
        st.look.clock.work_time[TIME_HOUR] = opt.at[3];
        st.look.clock.work_time[TIME_MINUTE] = opt.at[4];
        st.look.clock.work_time[TIME_SECOND] = opt.at[5];
    }
}

bool render_event(AppState& st, const std::vector<ScriptEvent>& script, std::size_t& index) {
    Display& d = st.disp;
    const ScriptEvent& e = script[index++];
    // Lines typed after this event are waiting in the keyboard buffer
    // before its pass, for a line entry that the event may open.
    // They reach the program when it waits for a line, not through the
    // pass's own key poll; what no entry took stays waiting as keys.
    auto queue_typed = [&](const std::string& text) {
        for (char c : text) d.input.typed_ahead.push_back(std::string(1, c));
        d.input.typed_ahead.push_back("\r");
    };
    if (e.kind == ScriptEvent::Type) {
        queue_typed(e.text);
    } else {
        while (index < script.size() && script[index].kind == ScriptEvent::Type) queue_typed(script[index++].text);
    }
    int passes = 1;
    switch (e.kind) {
        case ScriptEvent::Key: d.input.keys.push_back(e.text); break;
        case ScriptEvent::Type: break;
        case ScriptEvent::Move:
            d.input.mouse_x = e.x;
            d.input.mouse_y = e.y;
            break;
        case ScriptEvent::Click:
            d.input.mouse_x = e.x;
            d.input.mouse_y = e.y;
            d.input.buttons = MOUSE_LEFT;
            break;
        case ScriptEvent::Wheel: d.input.wheel += e.x; break;
        case ScriptEvent::Idle: passes = e.x; break;
    }
    bool running = true;
    for (int i = 0; i < passes && running; ++i) {
        d.input.headless_ms += SCRIPT_PASS_MS;
        running = run_pass(st) != PassResult::Quit;
    }
    d.input.buttons = 0;
    release_typed_ahead(d.input);
    return running;
}


int run_render(AppState& st, const RenderOptions& opt) {
    render_startup(st, opt);
    bool running = run_pass(st) != PassResult::Quit;  // the first pass draws
    std::size_t i = 0;
    while (running && i < opt.script.size()) running = render_event(st, opt.script, i);
    // A redraw asked for later (a flash shown until then) is the picture's
    // last step.
    if (running && st.ui.redraw_due_ms != 0) {
        st.disp.input.headless_ms = std::max(st.disp.input.headless_ms, st.ui.redraw_due_ms);
        run_pass(st);
    }
    int status = 0;
    if (!opt.out_png.empty() && !save_shown_page(st.disp, opt.out_png, opt.png_level)) {
        std::fprintf(stderr, "vespera-render: cannot write %s\n", opt.out_png.c_str());
        status = 1;
    }
    std::string reason;
    if (!opt.out_year_csv.empty()) {
        const std::string csv = year_overview_csv(year_overview(st), st.data.showers);
        if (!replace_file_atomically(opt.out_year_csv, csv, &reason)) {
            std::fprintf(stderr, "vespera-render: cannot write %s: %s\n", opt.out_year_csv.c_str(), reason.c_str());
            status = 1;
        }
    }
    if (!opt.out_state.empty() && !replace_file_atomically(opt.out_state, state_to_json(st), &reason)) {
        std::fprintf(stderr, "vespera-render: cannot write %s: %s\n", opt.out_state.c_str(), reason.c_str());
        status = 1;
    }
    shutdown(st);
    return status;
}
