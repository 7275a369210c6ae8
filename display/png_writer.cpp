// The pages' 0x00RRGGBB words are handed to libpng row by row as they lie
// in memory; libpng drops the unused byte and orders the colours while it
// filters the row, so there is no converted copy of the picture.
#include "display/png_writer.h"

#include <png.h>

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdio>

#include "support/atomic_file.h"

namespace {

// Everything libpng may long-jump across is a plain pointer, closed by the
// caller.
bool write_rows(std::FILE* f, int w, int h, const Rgb* px, int level) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, level);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, level >= PNG_LEVEL_ADAPTIVE_FILTERS ? PNG_ALL_FILTERS : PNG_FILTER_NONE);
    png_write_info(png, info);
    // In memory a word 0x00RRGGBB is B, G, R, 0 on a little-endian machine
    // and 0, R, G, B on a big-endian one.
    if constexpr (std::endian::native == std::endian::little) {
        png_set_bgr(png);
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    } else {
        png_set_filler(png, 0, PNG_FILLER_BEFORE);
    }
    for (int y = 0; y < h; ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(px + std::size_t(y) * std::size_t(w)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool save_png_at_level(const std::string& path, const Picture& p, int level) {
    if (p.px.size() != std::size_t(p.w) * std::size_t(p.h)) return false;
    return save_pixels_png(path, p.w, p.h, p.px.data(), level);
}

// Written through the atomic writer: a failed or interrupted write leaves
// whatever file was there before.
bool save_pixels_png(const std::string& path, int w, int h, const Rgb* px, int level) {
    if (w <= 0 || h <= 0 || !px) return false;
    const int lv = std::clamp(level, PNG_LEVEL_MIN, PNG_LEVEL_MAX);
    return write_file_atomically(path, [&](std::FILE* f) { return write_rows(f, w, h, px, lv); });
}

bool save_png(const std::string& path, const Picture& p) { return save_png_at_level(path, p, PNG_LEVEL_FAST); }
