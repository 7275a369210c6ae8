// Picture files: 24-bit uncompressed BMP (read and write).
//
// BMP layout: a 14-byte file header ("BM", size, reserved, pixel offset),
// then an info header (BITMAPCOREHEADER of 12 bytes or BITMAPINFOHEADER of
// 40 bytes and its later extensions), then rows of B, G, R bytes, each row
// padded to a multiple of 4 bytes, bottom row first unless the height is
// negative (top-down). All fields little-endian.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "display/display.h"
#include "display/large_pixels.h"
#include "display/raster.h"

namespace {

// Largest picture side and pixel count accepted from a file.
constexpr std::int64_t MAX_BMP_SIDE = 16384;
constexpr std::int64_t MAX_BMP_PIXELS = std::int64_t(1) << 26;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::uint32_t u16_at(const unsigned char* b) { return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8; }
std::uint32_t u32_at(const unsigned char* b) {
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
           std::uint32_t(b[3]) << 24;
}
std::int32_t s32_at(const unsigned char* b) { return std::int32_t(u32_at(b)); }

void put_u16(unsigned char* b, std::uint32_t v) {
    b[0] = (unsigned char)(v & 255);
    b[1] = (unsigned char)((v >> 8) & 255);
}
void put_u32(unsigned char* b, std::uint32_t v) {
    put_u16(b, v & 0xFFFF);
    put_u16(b + 2, v >> 16);
}

std::int64_t file_size(std::FILE* f) {
    if (std::fseek(f, 0, SEEK_END) != 0) return -1;
    const long size = std::ftell(f);
    if (size < 0 || std::fseek(f, 0, SEEK_SET) != 0) return -1;
    return size;
}

}  // namespace

namespace {

// Where and how a BMP file holds its pixels.
struct BmpLayout {
    std::int64_t width = 0, height = 0;  // height positive
    bool top_down = false;
    std::int64_t offset = 0, stride = 0;
};

// Reads and checks the headers of an open BMP file against its length.
// False for anything load_bmp does not take.
bool read_bmp_layout(std::FILE* f, BmpLayout& out) {
    const std::int64_t size = file_size(f);
    unsigned char head[54] = {};
    if (size < 26 || std::fread(head, 1, 26, f) != 26) return false;
    if (head[0] != 'B' || head[1] != 'M') return false;
    const std::int64_t offset = u32_at(head + 10);
    const std::uint32_t info_size = u32_at(head + 14);

    std::int64_t width, height;
    std::uint32_t planes, bits, compression = 0;
    if (info_size == 12) {  // BITMAPCOREHEADER: unsigned 16-bit sizes, bottom-up
        width = u16_at(head + 18);
        height = u16_at(head + 20);
        planes = u16_at(head + 22);
        bits = u16_at(head + 24);
    } else if (info_size >= 40 && info_size <= 1024) {
        if (size < 54 || std::fread(head + 26, 1, 28, f) != 28) return false;
        width = s32_at(head + 18);
        height = s32_at(head + 22);
        planes = u16_at(head + 26);
        bits = u16_at(head + 28);
        compression = u32_at(head + 30);
    } else {
        return false;
    }
    if (planes != 1 || bits != 24 || compression != 0) return false;
    const bool top_down = height < 0;
    if (top_down) height = -height;  // 64-bit: safe even for INT32_MIN
    if (width <= 0 || height <= 0 || width > MAX_BMP_SIDE || height > MAX_BMP_SIDE ||
        width * height > MAX_BMP_PIXELS)
        return false;

    const std::int64_t stride = (width * 3 + 3) / 4 * 4;
    // The pixel data must lie after the headers and be complete; the
    // padding of the last row may be missing.
    if (offset < 14 + std::int64_t(info_size) || offset > size) return false;
    if (offset + stride * (height - 1) + width * 3 > size) return false;
    out = BmpLayout{width, height, top_down, offset, stride};
    return true;
}

}  // namespace

bool bmp_picture_size(const std::string& path, int& w, int& h) {
    File f(std::fopen(path.c_str(), "rb"));
    BmpLayout bmp;
    if (!f || !read_bmp_layout(f.get(), bmp)) return false;
    w = int(bmp.width);
    h = int(bmp.height);
    return true;
}

bool load_bmp(const std::string& path, Picture& out) {
    File f(std::fopen(path.c_str(), "rb"));
    BmpLayout bmp;
    if (!f || !read_bmp_layout(f.get(), bmp)) return false;
    const std::int64_t width = bmp.width, height = bmp.height, stride = bmp.stride;

    // The rows are read in blocks of about 1 MB into one reused buffer and
    // each row's B, G, R bytes turned into words in one pass (no second
    // copy of the whole picture in memory).
    const std::int64_t block_rows = std::max<std::int64_t>(1, (std::int64_t(1) << 20) / stride);
    std::vector<unsigned char> block(std::size_t(std::min(block_rows, height) * stride));
    if (std::fseek(f.get(), long(bmp.offset), SEEK_SET) != 0) return false;
    Picture p;
    p.w = int(width);
    p.h = int(height);
    assign_large_pixels(p.px, std::size_t(width * height), 0);
    for (std::int64_t r0 = 0; r0 < height; r0 += block_rows) {
        const std::int64_t rows = std::min(block_rows, height - r0);
        // Whole padded rows, but the padding of the picture's last row may
        // be missing from the file.
        const bool last = r0 + rows == height;
        const std::size_t want = std::size_t((rows - 1) * stride + (last ? width * 3 : stride));
        if (std::fread(block.data(), 1, want, f.get()) != want) return false;
        for (std::int64_t k = 0; k < rows; ++k) {
            const std::int64_t r = r0 + k;
            const unsigned char* src = block.data() + k * stride;
            Rgb* dst = p.px.data() + (bmp.top_down ? r : height - 1 - r) * width;
            for (std::int64_t x = 0; x < width; ++x, src += 3)
                dst[x] = Rgb(src[2]) << 16 | Rgb(src[1]) << 8 | Rgb(src[0]);
        }
    }
    out = std::move(p);
    return true;
}

bool save_bmp(const std::string& path, const Picture& p) {
    if (p.w <= 0 || p.h <= 0 || p.w > MAX_BMP_SIDE || p.h > MAX_BMP_SIDE ||
        p.px.size() != std::size_t(p.w) * std::size_t(p.h))
        return false;
    const std::uint32_t stride = (std::uint32_t(p.w) * 3 + 3) / 4 * 4;
    const std::uint32_t data_size = stride * std::uint32_t(p.h);
    unsigned char head[54] = {};
    head[0] = 'B';
    head[1] = 'M';
    put_u32(head + 2, 54 + data_size);
    put_u32(head + 10, 54);
    put_u32(head + 14, 40);
    put_u32(head + 18, std::uint32_t(p.w));
    put_u32(head + 22, std::uint32_t(p.h));  // positive: bottom-up
    put_u16(head + 26, 1);
    put_u16(head + 28, 24);
    put_u32(head + 34, data_size);
    put_u32(head + 38, 2835);  // 72 dpi in pixels per metre
    put_u32(head + 42, 2835);

    File f(std::fopen(path.c_str(), "wb"));
    if (!f) return false;
    if (std::fwrite(head, 1, sizeof head, f.get()) != sizeof head) return false;
    std::vector<unsigned char> row(stride, 0);
    for (int y = p.h - 1; y >= 0; --y) {
        const Rgb* src = p.px.data() + std::size_t(y) * std::size_t(p.w);
        for (int x = 0; x < p.w; ++x) {
            row[std::size_t(3 * x)] = (unsigned char)rgb_b(src[x]);
            row[std::size_t(3 * x + 1)] = (unsigned char)rgb_g(src[x]);
            row[std::size_t(3 * x + 2)] = (unsigned char)rgb_r(src[x]);
        }
        if (std::fwrite(row.data(), 1, row.size(), f.get()) != row.size()) return false;
    }
    return std::fflush(f.get()) == 0;
}

// save_png: display/png_writer.cpp.
