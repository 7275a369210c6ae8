// The horizon view's mask and panorama composed into one picture for the
// night's opacity, kept while the opacity stays (it changes only with the
// Sun's altitude), so that a redraw copies runs instead of drawing two
// 4000 x 620 pictures pixel by pixel.
#include <algorithm>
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
void fill_mix_table(std::vector<std::uint8_t>& mix, int a) {
    mix.resize(256 * 256);
    for (int s = 0; s < 256; ++s) {
        const Rgb over = rgb(s, 0, 0);
        for (int t = 0; t < 256; ++t)
            mix[std::size_t(s) * 256 + std::size_t(t)] = std::uint8_t(rgb_r(blend_colour(over, rgb(t, 0, 0), a)));
    }
}

// The colours of the run pixels in columns lo..hi-1 at c.opacity: a Copy
// pixel is the panorama over the mask (mixed) or the mask alone, a Mix
// pixel the panorama's own colour.
void compose_columns(PanoramaComposite& c, const Picture& panorama, const Picture& mask, int lo, int hi) {
    const int w = panorama.w;
    const int range = opacity_range(c.opacity);
    const std::uint8_t* mix = c.mix.data();
    const auto one = [mix](int s, int t) { return int(mix[std::size_t(s) * 256 + std::size_t(t)]); };
    for (const PictureRun& r : c.runs) {
        const int x0 = std::max(r.x0, lo), x1 = std::min(r.x1, hi);
        if (x0 >= x1) continue;
        const std::size_t at = std::size_t(r.row) * std::size_t(w);
        const Rgb* pano = panorama.px.data() + at;
        const Rgb* msk = mask.px.data() + at;
        Rgb* out = c.picture.px.data() + at;
        if (r.mode == PictureMode::Blend) {
            for (int x = x0; x < x1; ++x) out[x] = pano[x] & COLOUR_BITS;
            continue;
        }
        for (int x = x0; x < x1; ++x) {
            const Rgb p = pano[x] & COLOUR_BITS, m = msk[x] & COLOUR_BITS;
            if (range == RANGE_LEFT_OUT || p == KEY_COLOUR) out[x] = m;
            else if (range == RANGE_OPAQUE) out[x] = p;
            else out[x] = rgb(one(rgb_r(p), rgb_r(m)), one(rgb_g(p), rgb_g(m)), one(rgb_b(p), rgb_b(m)));
        }
    }
}

// Makes c current for the pictures, opacity a and columns lo..hi-1: the
// runs found again unless `same_pictures` and a lies in their range, the
// blocks of those columns not made for a made again.
void update(PanoramaComposite& c, const Picture& panorama, const Picture& mask, int a, bool same_pictures,
            int lo, int hi) {
    const int w = panorama.w, h = panorama.h;
    const std::size_t n = std::size_t(w) * std::size_t(h);
    const std::size_t blocks = std::size_t((w + PANORAMA_BLOCK_COLUMNS - 1) / PANORAMA_BLOCK_COLUMNS);
    c.picture.w = w;
    c.picture.h = h;
    if (c.picture.px.size() != n) assign_large_pixels(c.picture.px, n, 0);
    const int range = opacity_range(a);
    if (!same_pictures || c.run_range != range || c.block_opacity.size() != blocks) {
        find_runs(c, panorama, mask, range);
        c.block_opacity.assign(blocks, -1);
    }
    if (c.opacity != a) {
        c.opacity = a;
        if (range == RANGE_MIXED) fill_mix_table(c.mix, a);
    }
    lo = std::clamp(lo, 0, w);
    hi = std::clamp(hi, 0, w);
    // Neighbouring blocks to make again are made in one pass over the runs.
    int first_stale = -1;
    const int b_lo = lo / PANORAMA_BLOCK_COLUMNS, b_end = (hi + PANORAMA_BLOCK_COLUMNS - 1) / PANORAMA_BLOCK_COLUMNS;
    for (int b = b_lo; b <= b_end; ++b) {
        const bool stale = b < b_end && c.block_opacity[std::size_t(b)] != a;
        if (stale && first_stale < 0) first_stale = b;
        if (!stale && first_stale >= 0) {
            compose_columns(c, panorama, mask, first_stale * PANORAMA_BLOCK_COLUMNS,
                            std::min(w, b * PANORAMA_BLOCK_COLUMNS));
            for (int k = first_stale; k < b; ++k) c.block_opacity[std::size_t(k)] = a;
            first_stale = -1;
        }
    }
}

}  // namespace

void compose_panorama(PanoramaComposite& c, const Picture& panorama, const Picture& mask, int a) {
    update(c, panorama, mask, a, false, 0, panorama.w);
}

bool panorama_composable(const HorizonSet& hs) {
    return valid_picture(hs.panorama) && valid_picture(hs.mask) && hs.panorama.w == hs.mask.w &&
           hs.panorama.h == hs.mask.h;
}

const PanoramaComposite& panorama_composite(const HorizonSet& hs, PanoramaComposite& c, int a, int first_column,
                                           int end_column) {
    const bool same_pictures = c.serial == hs.pictures_serial && c.panorama_px == hs.panorama.px.data() &&
                               c.mask_px == hs.mask.px.data() && c.picture.w == hs.panorama.w &&
                               c.picture.h == hs.panorama.h;
    update(c, hs.panorama, hs.mask, a, same_pictures, first_column, end_column);
    c.serial = hs.pictures_serial;
    c.panorama_px = hs.panorama.px.data();
    c.mask_px = hs.mask.px.data();
    return c;
}

const PanoramaComposite& panorama_composite(const HorizonSet& hs, PanoramaComposite& c, int a) {
    return panorama_composite(hs, c, a, 0, hs.panorama.w);
}
