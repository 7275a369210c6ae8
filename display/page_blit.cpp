#include "display/page_blit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

void blit_page_scaled(const Rgb* src, int w, int h, int n, const PixelTarget& dst) {
    if (!src || !dst.pixels || w <= 0 || h <= 0) return;
    if (n < 1) n = 1;
    const long long out_w = std::min<long long>(dst.w, 1LL * w * n);
    const long long out_h = std::min<long long>(dst.h, 1LL * h * n);
    if (out_w <= 0 || out_h <= 0) return;
    auto* base = static_cast<unsigned char*>(dst.pixels);
    const std::size_t row_bytes = std::size_t(out_w) * sizeof(Rgb);
    for (long long y = 0; y < out_h; ++y) {
        auto* out = reinterpret_cast<Rgb*>(base + std::size_t(y) * dst.pitch);
        if (n == 1) {
            std::memcpy(out, src + std::size_t(y) * std::size_t(w), row_bytes);
        } else if (y % n != 0) {
            std::memcpy(out, base + std::size_t(y - 1) * dst.pitch, row_bytes);
        } else {
            const Rgb* in = src + std::size_t(y / n) * std::size_t(w);
            long long x = 0;
            for (int sx = 0; x < out_w; ++sx)
                for (int k = 0; k < n && x < out_w; ++k) out[x++] = in[sx];
        }
    }
}

namespace {

// Pixels compared at once while looking for the first and last change of
// a row (a block compare is far faster than pixel by pixel).
constexpr int COMPARE_BLOCK = 64;

// The first and last column where rows a and b differ; false when equal.
bool changed_span(const Rgb* a, const Rgb* b, int w, int& first, int& last) {
    if (std::memcmp(a, b, std::size_t(w) * sizeof(Rgb)) == 0) return false;
    int x = 0;
    while (x + COMPARE_BLOCK <= w && std::memcmp(a + x, b + x, COMPARE_BLOCK * sizeof(Rgb)) == 0) x += COMPARE_BLOCK;
    while (a[x] == b[x]) ++x;  // a difference lies ahead: the rows differ
    first = x;
    int end = w;  // one past the last column still to look at
    while (end - COMPARE_BLOCK > first &&
           std::memcmp(a + end - COMPARE_BLOCK, b + end - COMPARE_BLOCK, COMPARE_BLOCK * sizeof(Rgb)) == 0)
        end -= COMPARE_BLOCK;
    while (a[end - 1] == b[end - 1]) --end;
    last = end - 1;
    return true;
}

}  // namespace

void blit_page_changes(const Rgb* src, int w, int h, const PixelTarget& dst, std::vector<PixelRect>& changed) {
    changed.clear();
    if (!src || !dst.pixels || w <= 0 || h <= 0) return;
    const int out_w = std::min(dst.w, w), out_h = std::min(dst.h, h);
    if (out_w <= 0 || out_h <= 0) return;
    auto* base = static_cast<unsigned char*>(dst.pixels);
    for (int band = 0; band < out_h; band += CHANGE_BAND_ROWS) {
        PixelRect r;
        r.x0 = out_w, r.x1 = -1;
        const int band_end = std::min(out_h, band + CHANGE_BAND_ROWS);
        for (int y = band; y < band_end; ++y) {
            const Rgb* in = src + std::size_t(y) * std::size_t(w);
            auto* out = reinterpret_cast<Rgb*>(base + std::size_t(y) * dst.pitch);
            int first = 0, last = 0;
            if (!changed_span(in, out, out_w, first, last)) continue;
            std::memcpy(out + first, in + first, std::size_t(last - first + 1) * sizeof(Rgb));
            if (r.x1 < 0) r.y0 = y;
            r.y1 = y;
            r.x0 = std::min<long long>(r.x0, first);
            r.x1 = std::max<long long>(r.x1, last);
        }
        if (r.x1 >= 0) changed.push_back(r);
    }
}
