// Whole frames of the program on the headless display, for the tests that
// look at the shown page after a full start-up and redraw.
#pragma once

#include <cstddef>

#include "app/main_loop.h"
#include "app/render_script.h"
#include "tests/headless_options.h"
#include "tests/map_colours.h"

// The program started with the given options and one pass run; shut down
// when the frame goes.
struct Frame {
    AppState st;
    explicit Frame(const RenderOptions& options) {
        render_startup(st, options);
        run_pass(st);
    }
    ~Frame() { shutdown(st); }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    // The shown page at logical (x, y); 0 off the window.
    Rgb at(int x, int y) const {
        const Display& d = st.disp;
        const int px = x + d.w / 2, py = d.h / 2 - y;
        if (px < 0 || py < 0 || px >= d.w || py >= d.h) return 0;
        return d.page[1][std::size_t(py) * std::size_t(d.w) + std::size_t(px)];
    }
    // Pixels of the shown page in colour c.
    int count(Rgb c) const {
        int n = 0;
        for (Rgb p : st.disp.page[1]) n += p == c;
        return n;
    }
};
