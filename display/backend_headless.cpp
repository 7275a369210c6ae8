// Backend without a window: the desktop is whatever size the caller chose,
// nothing is shown and nothing sleeps, so runs are fast and reproducible.
#include "display/backend.h"
#include "display/headless.h"

// No backend state: d.backend stays null, so a Display needs no clean-up.

bool backend_desktop_size(Display& d, int& w, int& h) {
    if (d.w <= 0 || d.h <= 0) {
        d.w = 1920;
        d.h = 1080;
    }
    w = d.w;
    h = d.h;
    return true;
}

bool backend_open(Display& /*d*/) { return true; }

void backend_pump(Display& d, int wait_ms) {
    d.visible_dirty = false;
    // A wait for keys (line entry) receives what the script typed.
    if (wait_ms > 0 && d.input.keys.empty()) {
        release_typed_ahead(d.input);
    }
}

void backend_present(Display& d) {
    ++d.presents;
    d.visible_dirty = false;
}


// Nothing was opened, so nothing is closed.
void backend_close(Display& /*d*/) {}

bool backend_input_live(const Display& d) { return d.input.headless_input_live; }

std::int64_t backend_ms(const Display& d) { return d.input.headless_ms; }

std::string backend_present_path(const Display& /*d*/) { return ""; }

double backend_present_seconds(const Display& /*d*/) { return 0.0; }

void headless_attach(Display& d, int w, int h) {
    if (w <= 0 || h <= 0) {
        w = 1920;
        h = 1080;
    }
    display_init(d, w, h);
    backend_open(d);
}

void headless_type(Display& d, std::string_view text) {
    for (const char ch : text) d.input.keys.emplace_back(1, ch);
}

bool headless_dump_png(const Display& d, const std::string& path) {
    return save_png(path, page_picture(d, d.visible_page));
}
