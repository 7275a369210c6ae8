#include "app/render_script.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "app/main_loop.h"
#include "app/state_json.h"
#include "settings/settings_file.h"
#include "support/atomic_file.h"
#include "display/input_codes.h"

namespace {

std::string trim(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    std::size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

bool key_code(const std::string& name, std::string& code) {
    static const struct {
        const char* name;
        std::string code;
    } named[] = {{"Escape", "\x1B"},
                 {"Tab", "\t"},
                 {"Enter", "\r"},
                 {"Space", " "},
                 {"Backspace", "\b"},
                 {"Up", extended_key_text(KEY_UP)},
                 {"Down", extended_key_text(KEY_DOWN)},
                 {"Left", extended_key_text(KEY_LEFT)},
                 {"Right", extended_key_text(KEY_RIGHT)},
                 {"Ctrl+F1", extended_key_text(KEY_CTRL_F1)}};
    for (const auto& n : named)
        if (name == n.name) {
            code = n.code;
            return true;
        }
    if (name.size() == 1) {
        code = name;
        return true;
    }
    return false;
}

bool parse_ints(const std::string& rest, int& a, int& b) {
    char tail;
    return std::sscanf(rest.c_str(), "%d %d %c", &a, &b, &tail) == 2;
}

bool parse_int(const std::string& rest, int& a) {
    char tail;
    return std::sscanf(rest.c_str(), "%d %c", &a, &tail) == 1;
}

bool valid_date(int y, int m, int d) { return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= 31; }

// Writes the shown page as a PNG, enlarged by the display's scale; at scale
// 1 straight from the page.
bool save_shown_page(Display& d, const std::string& path, int level) {
    if (d.scale > 1) return save_png_at_level(path, enlarge_picture(page_picture(d, d.visible_page), d.scale), level);
    const PagePixels& page = d.page[d.visible_page];
    if (page.size() != std::size_t(d.w) * std::size_t(d.h)) return save_png_at_level(path, Picture{}, level);
    return save_pixels_png(path, d.w, d.h, page.data(), level);
}

}  // namespace

bool parse_iso_date(const std::string& s, int ymd[3]) {
    int y, m, d;
    char tail;
    if (std::sscanf(s.c_str(), "%d-%d-%d%c", &y, &m, &d, &tail) != 3 || !valid_date(y, m, d)) return false;
    ymd[0] = y, ymd[1] = m, ymd[2] = d;
    return true;
}

bool parse_iso_datetime(const std::string& s, int v[6]) {
    int y, mo, d, h, mi, se;
    char tail;
    if (std::sscanf(s.c_str(), "%d-%d-%dT%d:%d:%d%c", &y, &mo, &d, &h, &mi, &se, &tail) != 6) return false;
    if (!valid_date(y, mo, d) || h < 0 || h > 23 || mi < 0 || mi > 59 || se < 0 || se > 59) return false;
    v[0] = y, v[1] = mo, v[2] = d, v[3] = h, v[4] = mi, v[5] = se;
    return true;
}

bool parse_render_script(const std::string& text, std::vector<ScriptEvent>& out, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int lineno = 0;
    while (std::getline(in, raw)) {
        ++lineno;
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        std::size_t sp = line.find_first_of(" \t");
        std::string verb = line.substr(0, sp);
        std::string rest = sp == std::string::npos ? "" : trim(line.substr(sp + 1));
        ScriptEvent e;
        bool ok = true;
        if (verb == "key") {
            e.kind = ScriptEvent::Key;
            ok = key_code(rest, e.text);
        } else if (verb == "type") {
            e.kind = ScriptEvent::Type;
            // Keep the text as written after the single separating blank.
            e.text = sp == std::string::npos ? "" : line.substr(sp + 1);
        } else if (verb == "move" || verb == "click") {
            e.kind = verb == "move" ? ScriptEvent::Move : ScriptEvent::Click;
            ok = parse_ints(rest, e.x, e.y);
        } else if (verb == "cell" || verb == "clickcell") {
            e.kind = verb == "cell" ? ScriptEvent::Move : ScriptEvent::Click;
            int r, c;
            ok = parse_ints(rest, r, c);
            e.x = (c - 1) * 8 + 4;
            e.y = (r - 1) * 14 + 7;
        } else if (verb == "wheel") {
            e.kind = ScriptEvent::Wheel;
            ok = parse_int(rest, e.x);
        } else if (verb == "idle") {
            e.kind = ScriptEvent::Idle;
            ok = parse_int(rest, e.x) && e.x >= 0 && e.x <= 1000000;
        } else {
            ok = false;
        }
        if (!ok) {
            error = "script line " + std::to_string(lineno) + ": cannot read \"" + line + "\"";
            return false;
        }
        out.push_back(e);
    }
    return true;
}

void render_startup(AppState& st, const RenderOptions& opt) {
    st.data.data_root = opt.data_root;
    st.data.config_dir = opt.config_dir;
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
    if (!opt.out_state.empty() && !replace_file_atomically(opt.out_state, state_to_json(st), &reason)) {
        std::fprintf(stderr, "vespera-render: cannot write %s: %s\n", opt.out_state.c_str(), reason.c_str());
        status = 1;
    }
    shutdown(st);
    return status;
}
