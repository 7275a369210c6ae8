// Helpers for the input, menu, help and readout tests: a started program on
// the headless display, scripted passes, and checks of text cells and
// pixels on the shown page.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "app/render_script.h"
#include "tests/headless_options.h"
#include "tests/page_reading.h"

namespace menu_test {

// A started program with the first picture drawn. Without real data the
// tables are empty, which keeps each redraw cheap.
struct Program {
    AppState st;
    explicit Program(int w = 1280, int h = 800, bool real_data = false) {
        render_startup(st, headless_options(real_data ? VESPERA_SOURCE_DIR : "/nonexistent-vespera-data", w, h,
                                            "2026-12-12T22:00:00"));
        run_pass(st);
    }
    ~Program() { shutdown(st); }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
};

inline std::vector<ScriptEvent> parse(const std::string& script) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_TRUE(parse_render_script(script, events, error)) << error;
    return events;
}

// Runs every event of the script (one pass each, "idle N" N passes).
inline void run_script(AppState& st, const std::string& script) {
    const std::vector<ScriptEvent> events = parse(script);
    std::size_t i = 0;
    while (i < events.size())
        if (!render_event(st, events, i)) break;
}

// One event on one pass; returns that pass's result.
inline PassResult act(AppState& st, const std::string& line) {
    const std::vector<ScriptEvent> events = parse(line);
    EXPECT_EQ(events.size(), 1u) << line;
    if (events.empty()) return PassResult::Idle;
    const ScriptEvent& e = events[0];
    Display& d = st.disp;
    switch (e.kind) {
        case ScriptEvent::Key: d.input.keys.push_back(e.text); break;
        case ScriptEvent::Move: d.input.mouse_x = e.x, d.input.mouse_y = e.y; break;
        case ScriptEvent::Click: d.input.mouse_x = e.x, d.input.mouse_y = e.y, d.input.buttons = 1; break;
        case ScriptEvent::Wheel: d.input.wheel += e.x; break;
        default: break;
    }
    d.input.headless_ms += SCRIPT_PASS_MS;  // as a script's events, one after another
    const PassResult r = run_pass(st);
    d.input.buttons = 0;
    return r;
}

inline const char* result_name(PassResult r) {
    switch (r) {
        case PassResult::Redraw: return "Redraw";
        case PassResult::Idle: return "Idle";
        case PassResult::Quit: return "Quit";
    }
    return "?";
}

// Pixel of the page at a logical point (origin at the centre, y up).
inline Rgb pixel_at(const Display& d, int page, double x, double y) {
    const int px = int(x) + d.w / 2, py = d.h / 2 - int(y);
    if (px < 0 || py < 0 || px >= d.w || py >= d.h) return 0xFFFFFFFFu;
    return d.page[page][std::size_t(py) * std::size_t(d.w) + std::size_t(px)];
}

using page_test::count_colour;
using page_test::text_at;

}  // namespace menu_test
