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
