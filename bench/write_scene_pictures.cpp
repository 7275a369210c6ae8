// vespera-bench-scenes OUTDIR: redraws every benchmark scene once and
// writes its page as OUTDIR/<scene>.ppm (binary PPM, 8 bits per channel),
// so that two builds can be compared pixel for pixel on the very views the
// benchmark times (tools/compare_pictures.sh does that).
#include <cstdio>
#include <string>

#include "app/main_loop.h"
#include "display/display.h"
#include "redraw_scenes.h"

namespace {

bool write_ppm(const std::string& path, const Picture& p) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", p.w, p.h);
    std::string row(std::size_t(p.w) * 3, '\0');
    for (int y = 0; y < p.h; ++y) {
        for (int x = 0; x < p.w; ++x) {
            const Rgb c = p.px[std::size_t(y) * std::size_t(p.w) + std::size_t(x)];
            row[std::size_t(x) * 3] = char(rgb_r(c));
            row[std::size_t(x) * 3 + 1] = char(rgb_g(c));
            row[std::size_t(x) * 3 + 2] = char(rgb_b(c));
        }
        std::fwrite(row.data(), 1, row.size(), f);
    }
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vespera-bench-scenes OUTDIR\n");
        return 2;
    }
    static AppState st;
    start_scene_program(st, VESPERA_SOURCE_DIR);
    int failed = 0;
    for (std::size_t i = 0; i < REDRAW_SCENE_COUNT; ++i) {
        REDRAW_SCENES[i].setup(st);
        // Twice: the second redraw is the one that keeps what the first
        // left (the steady state of an animation).
        redraw(st);
        redraw(st);
        const std::string path = std::string(argv[1]) + "/" + REDRAW_SCENES[i].name + ".ppm";
        if (!write_ppm(path, page_picture(st.disp, 1))) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            failed = 1;
        }
    }
    return failed;
}
