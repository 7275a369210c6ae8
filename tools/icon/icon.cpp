// vespera-icon: draws the desktop icon from the program's own rendering:
// the all-sky view of a summer night (the Summer Triangle near the zenith),
// the middle of the disc cut out and reduced to ICON_SIZE by averaging.
//
//   vespera-icon [--data DIR] OUT.png      (packaging/vespera.png)
#include <cstdio>
#include <cstring>
#include <string>

#include "app/main_loop.h"
#include "app/render_script.h"

namespace {

constexpr int ICON_SIZE = 256;
constexpr int REDUCTION = 2;        // each icon pixel averages 2 x 2 pixels
constexpr int RENDER_SIZE = 1024;   // square desktop for the rendering
// The all-sky disc of a 1024 x 1024 desktop is centred at this pixel.
constexpr int DISC_CENTRE_X = 672, DISC_CENTRE_Y = 565;

Picture reduce(const Picture& page) {
    Picture icon = make_picture(ICON_SIZE, ICON_SIZE);
    const int span = ICON_SIZE * REDUCTION;
    const int x0 = DISC_CENTRE_X - span / 2, y0 = DISC_CENTRE_Y - span / 2;
    for (int y = 0; y < ICON_SIZE; ++y) {
        for (int x = 0; x < ICON_SIZE; ++x) {
            unsigned sum[3] = {0, 0, 0};
            for (int dy = 0; dy < REDUCTION; ++dy) {
                for (int dx = 0; dx < REDUCTION; ++dx) {
                    const Rgb c = page.px[std::size_t(y0 + y * REDUCTION + dy) * std::size_t(page.w) +
                                          std::size_t(x0 + x * REDUCTION + dx)];
                    sum[0] += c >> 16 & 0xFF;
                    sum[1] += c >> 8 & 0xFF;
                    sum[2] += c & 0xFF;
                }
            }
            const unsigned n = REDUCTION * REDUCTION;
            icon.px[std::size_t(y) * ICON_SIZE + std::size_t(x)] =
                rgb(int((sum[0] + n / 2) / n), int((sum[1] + n / 2) / n), int((sum[2] + n / 2) / n));
        }
    }
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    RenderOptions opt;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--data") && i + 1 < argc) opt.data_root = argv[++i];
        else if (argv[i][0] != '-' && out.empty()) out = argv[i];
        else {
            std::fprintf(stderr, "usage: vespera-icon [--data DIR] OUT.png\n");
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: vespera-icon [--data DIR] OUT.png\n");
        return 2;
    }
    opt.width = opt.height = RENDER_SIZE;
    opt.today[0] = 2026, opt.today[1] = 8, opt.today[2] = 12;
    parse_iso_datetime("2026-08-12T23:00:00", opt.at);
    opt.has_at = true;
    static AppState st;
    render_startup(st, opt);
    run_pass(st);  // the first pass draws
    const Picture page = page_picture(st.disp, st.disp.visible_page);
    const bool ok = page.w == RENDER_SIZE && page.h == RENDER_SIZE && save_png(out, reduce(page));
    shutdown(st);
    if (!ok) {
        std::fprintf(stderr, "vespera-icon: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
