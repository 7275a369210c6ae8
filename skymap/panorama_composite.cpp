// The horizon view's mask and panorama composed into one picture for the
// night's opacity, kept while the opacity stays (it changes only with the
// Sun's altitude), so that a redraw copies runs instead of drawing two
// 4000 x 620 pictures pixel by pixel.
#include "display/display.h"
#include "skymap/panorama_draw.h"

namespace {

constexpr Rgb COLOUR_BITS = 0x00FFFFFF;

bool valid_picture(const Picture& p) {
    return p.w > 0 && p.h > 0 && p.px.size() == std::size_t(p.w) * std::size_t(p.h);
}

enum class RunKind { None, Copy, Mix };

RunKind kind_of(Rgb pano, Rgb mask, int a) {
    const bool pano_shows = a != 0 && pano != KEY_COLOUR;
    const bool mask_shows = mask != KEY_COLOUR;
    if (pano_shows && !mask_shows && a != 255) return RunKind::Mix;
    return pano_shows || mask_shows ? RunKind::Copy : RunKind::None;
}

}  // namespace

void compose_panorama(PanoramaComposite& c, const Picture& panorama, const Picture& mask, int a) {
    const int w = panorama.w, h = panorama.h;
    c.picture.w = w;
    c.picture.h = h;
    c.picture.px.resize(std::size_t(w) * std::size_t(h));
    c.runs.clear();
    c.opacity = a;
    for (int row = 0; row < h; ++row) {
        const std::size_t at = std::size_t(row) * std::size_t(w);
        const Rgb* pano = panorama.px.data() + at;
        const Rgb* msk = mask.px.data() + at;
        Rgb* out = c.picture.px.data() + at;
        RunKind open = RunKind::None;
        int start = 0;
        for (int x = 0; x <= w; ++x) {
            RunKind k = RunKind::None;
            if (x < w) {
                const Rgb p = pano[x] & COLOUR_BITS, m = msk[x] & COLOUR_BITS;
                k = kind_of(p, m, a);
                if (k == RunKind::Copy)  // the panorama over the mask, or the mask alone
                    out[x] = a != 0 && p != KEY_COLOUR ? (a == 255 ? p : blend_colour(p, m, a)) : m;
                else
                    out[x] = p;
            }
            if (k == open) continue;
            if (open != RunKind::None)
                c.runs.push_back(PictureRun{row, start, x,
                                            open == RunKind::Copy ? PictureMode::Opaque : PictureMode::Blend});
            open = k;
            start = x;
        }
    }
}

bool panorama_composable(const HorizonSet& hs) {
    return valid_picture(hs.panorama) && valid_picture(hs.mask) && hs.panorama.w == hs.mask.w &&
           hs.panorama.h == hs.mask.h;
}

const PanoramaComposite& panorama_composite(HorizonSet& hs, int a) {
    PanoramaComposite& c = hs.composite;
    if (c.opacity != a || c.serial != hs.pictures_serial || c.panorama_px != hs.panorama.px.data() ||
        c.mask_px != hs.mask.px.data() || c.picture.w != hs.panorama.w || c.picture.h != hs.panorama.h) {
        compose_panorama(c, hs.panorama, hs.mask, a);
        c.serial = hs.pictures_serial;
        c.panorama_px = hs.panorama.px.data();
        c.mask_px = hs.mask.px.data();
    }
    return c;
}
