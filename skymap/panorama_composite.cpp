// The horizon view's mask and panorama composed into one picture for the
// night's opacity, kept while the opacity stays (it changes only with the
// Sun's altitude), so that a redraw copies runs instead of drawing two
// 4000 x 620 pictures pixel by pixel.
#include <cstdint>
#include <vector>

#include "display/display.h"
#include "display/large_pixels.h"
#include "skymap/panorama_draw.h"

namespace {

constexpr Rgb COLOUR_BITS = 0x00FFFFFF;

bool valid_picture(const Picture& p) {
    return p.w > 0 && p.h > 0 && p.px.size() == std::size_t(p.w) * std::size_t(p.h);
}

// Opacities whose runs are alike: the panorama left out, mixed, or opaque.
enum OpacityRange { RANGE_LEFT_OUT = 0, RANGE_MIXED = 1, RANGE_OPAQUE = 2 };

int opacity_range(int a) { return a == 0 ? RANGE_LEFT_OUT : a == 255 ? RANGE_OPAQUE : RANGE_MIXED; }

enum class RunKind { None, Copy, Mix };

RunKind kind_of(Rgb pano, Rgb mask, int range) {
    const bool pano_shows = range != RANGE_LEFT_OUT && pano != KEY_COLOUR;
    const bool mask_shows = mask != KEY_COLOUR;
    if (pano_shows && !mask_shows && range == RANGE_MIXED) return RunKind::Mix;
    return pano_shows || mask_shows ? RunKind::Copy : RunKind::None;
}

void find_runs(PanoramaComposite& c, const Picture& panorama, const Picture& mask, int range) {
    const int w = panorama.w, h = panorama.h;
    c.runs.clear();
    for (int row = 0; row < h; ++row) {
        const std::size_t at = std::size_t(row) * std::size_t(w);
        const Rgb* pano = panorama.px.data() + at;
        const Rgb* msk = mask.px.data() + at;
        RunKind open = RunKind::None;
        int start = 0;
        for (int x = 0; x <= w; ++x) {
            const RunKind k = x < w ? kind_of(pano[x] & COLOUR_BITS, msk[x] & COLOUR_BITS, range) : RunKind::None;
            if (k == open) continue;
            if (open != RunKind::None)
                c.runs.push_back(PictureRun{row, start, x,
                                            open == RunKind::Copy ? PictureMode::Opaque : PictureMode::Blend});
            open = k;
            start = x;
        }
    }
    c.run_range = range;
}

// blend_colour(s, t, a) component by component, as a table of s and t.
using MixTable = std::vector<std::uint8_t>;

void fill_mix_table(MixTable& mix, int a) {
    mix.resize(256 * 256);
    for (int s = 0; s < 256; ++s) {
        const Rgb over = rgb(s, 0, 0);
        for (int t = 0; t < 256; ++t) mix[std::size_t(s) * 256 + std::size_t(t)] = std::uint8_t(rgb_r(blend_colour(over, rgb(t, 0, 0), a)));
    }
}

// The composite for opacity a; the runs are found again unless
// runs_hold (same pictures, a in the range they were found for).
void compose(PanoramaComposite& c, const Picture& panorama, const Picture& mask, int a, bool runs_hold) {
    const int w = panorama.w, h = panorama.h;
    const std::size_t n = std::size_t(w) * std::size_t(h);
    c.picture.w = w;
    c.picture.h = h;
    if (c.picture.px.size() != n) assign_large_pixels(c.picture.px, n, 0);
    const int range = opacity_range(a);
    if (!runs_hold || c.run_range != range) find_runs(c, panorama, mask, range);
    c.opacity = a;

    MixTable mix{};
    if (range == RANGE_MIXED) fill_mix_table(mix, a);
    // Only the run pixels are drawn: a Copy pixel is the panorama over the
    // mask (mixed at this opacity) or the mask alone, a Mix pixel the
    // panorama's own colour.
    for (const PictureRun& r : c.runs) {
        const std::size_t at = std::size_t(r.row) * std::size_t(w);
        const Rgb* pano = panorama.px.data() + at;
        const Rgb* msk = mask.px.data() + at;
        Rgb* out = c.picture.px.data() + at;
        if (r.mode == PictureMode::Blend) {
            for (int x = r.x0; x < r.x1; ++x) out[x] = pano[x] & COLOUR_BITS;
            continue;
        }
        for (int x = r.x0; x < r.x1; ++x) {
            const Rgb p = pano[x] & COLOUR_BITS, m = msk[x] & COLOUR_BITS;
            if (range == RANGE_LEFT_OUT || p == KEY_COLOUR) {
                out[x] = m;
            } else if (range == RANGE_OPAQUE) {
                out[x] = p;
            } else {
                const auto one = [&mix](int s, int t) { return int(mix[std::size_t(s) * 256 + std::size_t(t)]); };
                out[x] = rgb(one(rgb_r(p), rgb_r(m)), one(rgb_g(p), rgb_g(m)), one(rgb_b(p), rgb_b(m)));
            }
        }
    }
}

}  // namespace

void compose_panorama(PanoramaComposite& c, const Picture& panorama, const Picture& mask, int a) {
    compose(c, panorama, mask, a, false);
}

bool panorama_composable(const HorizonSet& hs) {
    return valid_picture(hs.panorama) && valid_picture(hs.mask) && hs.panorama.w == hs.mask.w &&
           hs.panorama.h == hs.mask.h;
}

const PanoramaComposite& panorama_composite(HorizonSet& hs, int a) {
    PanoramaComposite& c = hs.composite;
    const bool same_pictures = c.serial == hs.pictures_serial && c.panorama_px == hs.panorama.px.data() &&
                               c.mask_px == hs.mask.px.data() && c.picture.w == hs.panorama.w &&
                               c.picture.h == hs.panorama.h;
    if (!same_pictures || c.opacity != a) {
        compose(c, hs.panorama, hs.mask, a, same_pictures);
        c.serial = hs.pictures_serial;
        c.panorama_px = hs.panorama.px.data();
        c.mask_px = hs.mask.px.data();
    }
    return c;
}
