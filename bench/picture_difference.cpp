// vespera-picture-difference A.ppm B.ppm: how two pictures of the same
// size (binary PPM, 8 bits per channel) differ, as one line:
//   "<n> pixels differ, largest move <d> px"
// A pixel that differs has moved by the distance (the larger of the
// horizontal and vertical steps) to the nearest pixel of the other picture
// that holds its colour, looked for both ways: where the colour B shows
// there stands in A, and where A's colour there went in B. A drawn point
// rounded to the neighbouring pixel moves by 1; a colour not found within
// SEARCH_RADIUS pixels is reported as "more than" it. Exit status 0 when
// the pictures are identical, 1 when they differ, 2 on a read error.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int SEARCH_RADIUS = 8;

struct Ppm {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;  // 0xRRGGBB, row-major
};

bool read_ppm(const char* path, Ppm& out) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    int maxval = 0;
    const bool header = std::fscanf(f, "P6 %d %d %d", &out.w, &out.h, &maxval) == 3 && std::fgetc(f) != EOF;
    bool ok = header && out.w > 0 && out.h > 0 && maxval == 255 && out.w <= 100000 && out.h <= 100000;
    if (ok) {
        std::vector<unsigned char> raw(std::size_t(out.w) * std::size_t(out.h) * 3);
        ok = std::fread(raw.data(), 1, raw.size(), f) == raw.size();
        out.px.resize(std::size_t(out.w) * std::size_t(out.h));
        for (std::size_t i = 0; ok && i < out.px.size(); ++i)
            out.px[i] = std::uint32_t(raw[3 * i]) << 16 | std::uint32_t(raw[3 * i + 1]) << 8 | raw[3 * i + 2];
    }
    std::fclose(f);
    return ok;
}

// The distance to the nearest pixel of p holding colour c around (x, y),
// rings of growing radius; SEARCH_RADIUS + 1 when none is that near.
int nearest_of_colour(const Ppm& p, int x, int y, std::uint32_t c) {
    for (int r = 0; r <= SEARCH_RADIUS; ++r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                if (std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy) != r) continue;
                const int u = x + dx, v = y + dy;
                if (u < 0 || v < 0 || u >= p.w || v >= p.h) continue;
                if (p.px[std::size_t(v) * std::size_t(p.w) + std::size_t(u)] == c) return r;
            }
    return SEARCH_RADIUS + 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vespera-picture-difference A.ppm B.ppm\n");
        return 2;
    }
    Ppm a, b;
    if (!read_ppm(argv[1], a) || !read_ppm(argv[2], b)) {
        std::fprintf(stderr, "cannot read %s or %s as binary PPM\n", argv[1], argv[2]);
        return 2;
    }
    if (a.w != b.w || a.h != b.h) {
        std::printf("sizes differ: %dx%d and %dx%d\n", a.w, a.h, b.w, b.h);
        return 1;
    }
    long long differ = 0;
    int largest = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(a.w) + std::size_t(x);
            if (a.px[i] == b.px[i]) continue;
            ++differ;
            largest = std::max({largest, nearest_of_colour(a, x, y, b.px[i]), nearest_of_colour(b, x, y, a.px[i])});
        }
    if (largest > SEARCH_RADIUS)
        std::printf("%lld pixels differ, largest move more than %d px\n", differ, SEARCH_RADIUS);
    else
        std::printf("%lld pixels differ, largest move %d px\n", differ, largest);
    return differ == 0 ? 0 : 1;
}
