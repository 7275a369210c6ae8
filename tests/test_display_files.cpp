// BMP reading and writing, PNG writing.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/headless.h"
#include "display/png_writer.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// Each test gets its own temporary folder, named from the gtest random seed and the test's name.
// SetUp creates it and TearDown removes it with everything inside, so files left by one test never
// meet another. path() joins a file name onto that folder.
class DisplayBmp : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("vespera_bmp_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    // Creates or truncates the file, then writes the bytes. An empty vector leaves an empty file
    // on disk, which the "empty" malformed case relies on. ASSERT_NE inside this void helper
    // returns only from the helper, not from the test.
    void write(const std::string& name, const Bytes& b) const {
        std::FILE* f = std::fopen(path(name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        if (!b.empty()) std::fwrite(b.data(), 1, b.size(), f);
        std::fclose(f);
    }
    // Reads the whole file one byte at a time. A missing file gives an empty vector instead of a
    // failure, so a size comparison on the result simply fails.
    Bytes read(const std::string& name) const {
        Bytes b;
        std::FILE* f = std::fopen(path(name).c_str(), "rb");
        if (!f) return b;
        int c;
        while ((c = std::fgetc(f)) != EOF) b.push_back((unsigned char)c);
        std::fclose(f);
        return b;
    }
};

// Both helpers store little-endian, as BMP header fields are. They index into b rather than
// append, so b must already hold at + 4 (or at + 2) bytes. For example, put32(b, 10, 54) writes
// 0x36 0x00 0x00 0x00.
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = (unsigned char)(v >> (8 * i));
}
void put16(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = (unsigned char)v;
    b[at + 1] = (unsigned char)(v >> 8);
}

// A hand-made 24-bit BMP with BITMAPINFOHEADER; pixel (x, y) from the top
// has colour rgb(10 * x, 20 * y, 7).
Bytes make_bmp(int w, int h, bool top_down) {
    // Rows are padded to a multiple of four bytes. For w = 5, 15 bytes round up to 16; for w = 4,
    // 12 bytes need no padding.
    const int stride = (w * 3 + 3) / 4 * 4;
    // The 54 bytes are a 14-byte file header plus a 40-byte info header. Offsets used below: 2
    // file size, 10 pixel data offset, 14 info size, 18 width, 22 height, 26 planes, 28 bits per
    // pixel. Compression, at 30, stays 0 from the zero fill.
    Bytes b(54 + std::size_t(stride) * h, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, std::uint32_t(b.size()));
    put32(b, 10, 54);
    put32(b, 14, 40);
    put32(b, 18, std::uint32_t(w));
    // A negative height marks a top-down file. Casting -h to uint32 keeps its two's-complement
    // bits.
    put32(b, 22, std::uint32_t(top_down ? -h : h));
    put16(b, 26, 1);
    put16(b, 28, 24);
    for (int y = 0; y < h; ++y) {
        // A bottom-up file stores the picture's last row first, so picture row y lands at file row
        // h - 1 - y.
        const int file_row = top_down ? y : h - 1 - y;
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &b[54 + std::size_t(file_row) * stride + 3 * x];
            // Each pixel is stored as blue, green, red. The tests keep 10 * x and 20 * y below 256
            // (at most 6 x 5), so the unsigned char casts lose nothing.
            p[0] = 7;                     // blue
            p[1] = (unsigned char)(20 * y);  // green
            p[2] = (unsigned char)(10 * x);  // red
        }
    }
    return b;
}

// The size is checked with ASSERT first, so a wrong size stops the check before px is indexed.
// Then every pixel is compared with make_bmp's pattern, top row first.
void expect_pattern(const Picture& p, int w, int h) {
    ASSERT_EQ(p.w, w);
    ASSERT_EQ(p.h, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) EXPECT_EQ(p.px[std::size_t(y) * w + x], rgb(10 * x, 20 * y, 7)) << x << "," << y;
}

TEST_F(DisplayBmp, ReadsBottomUpAndTopDownWithRowPadding) {
    for (bool top_down : {false, true}) {
        write("a.bmp", make_bmp(5, 3, top_down));  // 15 bytes a row, padded to 16
        Picture p;
        ASSERT_TRUE(load_bmp(path("a.bmp"), p)) << top_down;
        expect_pattern(p, 5, 3);
    }
    // The padding of the very last row may be missing.
    Bytes b = make_bmp(5, 3, false);
    // Dropping the final byte removes one padding byte of the last row stored (16 bytes become
    // 15). All 15 pixel bytes of that row are still present, and the loader must accept the file.
    b.pop_back();
    write("short_pad.bmp", b);
    Picture p;
    EXPECT_TRUE(load_bmp(path("short_pad.bmp"), p));
    expect_pattern(p, 5, 3);
}

TEST_F(DisplayBmp, SaveThenLoadGivesTheSamePicture) {
    // These widths cover every padding amount. Widths 1, 2 and 3 give 3, 6 and 9 bytes a row,
    // padded by 1, 2 and 3. Width 4 gives 12 bytes with no padding. Width 7 gives 21 bytes, padded
    // by 3.
    for (int w : {1, 2, 3, 4, 7}) {
        Picture p = make_picture(w, 3);
        for (std::size_t i = 0; i < p.px.size(); ++i) p.px[i] = rgb(int(i * 37), int(i * 11), int(255 - i));
        ASSERT_TRUE(save_bmp(path("r.bmp"), p));
        // The expected size means save_bmp writes a 54-byte header and padded rows. For w = 7: 54
        // + 24 * 3 = 126 bytes.
        EXPECT_EQ(read("r.bmp").size(), 54u + std::size_t((w * 3 + 3) / 4 * 4) * 3);
        Picture q;
        ASSERT_TRUE(load_bmp(path("r.bmp"), q));
        EXPECT_EQ(q.w, w);
        EXPECT_EQ(q.h, 3);
        EXPECT_EQ(q.px, p.px);
    }
    // Both an empty picture and a file in a missing folder must be reported as failures.
    EXPECT_FALSE(save_bmp(path("empty.bmp"), Picture{}));
    EXPECT_FALSE(save_bmp((dir / "no_such_dir" / "x.bmp").string(), make_picture(2, 2)));
}

TEST_F(DisplayBmp, RejectsMalformedFilesWithoutTouchingThePicture) {
    const Bytes good = make_bmp(4, 3, false);
    struct Case {
        const char* name;
        std::function<void(Bytes&)> spoil;
    };
    // Each case spoils one field, or the length, of an otherwise valid 4 x 3 file. For example, a
    // height of 300 claims 300 * 12 bytes of pixels, far more than the file holds.
    const Case cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }},
        {"truncated file header", [](Bytes& b) { b.resize(10); }},
        {"truncated info header", [](Bytes& b) { b.resize(40); }},
        {"wrong magic", [](Bytes& b) { b[0] = 'P'; }},
        {"32 bits", [](Bytes& b) { put16(b, 28, 32); }},
        {"8 bits", [](Bytes& b) { put16(b, 28, 8); }},
        {"RLE compression", [](Bytes& b) { put32(b, 30, 1); }},
        {"bitfields", [](Bytes& b) { put32(b, 30, 3); }},
        {"two planes", [](Bytes& b) { put16(b, 26, 2); }},
        {"zero width", [](Bytes& b) { put32(b, 18, 0); }},
        {"negative width", [](Bytes& b) { put32(b, 18, std::uint32_t(-4)); }},
        {"zero height", [](Bytes& b) { put32(b, 22, 0); }},
        {"most negative height", [](Bytes& b) { put32(b, 22, 0x80000000u); }},
        {"huge width", [](Bytes& b) { put32(b, 18, 100000); }},
        {"huge both", [](Bytes& b) { put32(b, 18, 16384); put32(b, 22, 16384); }},
        {"pixel data short", [](Bytes& b) { b.erase(b.end() - 5, b.end()); }},
        {"pixels larger than file", [](Bytes& b) { put32(b, 22, 300); }},
        {"offset past end", [](Bytes& b) { put32(b, 10, 0xFFFFFFF0u); }},
        {"offset inside header", [](Bytes& b) { put32(b, 10, 20); }},
        {"unknown info size", [](Bytes& b) { put32(b, 14, 20); }},
        {"info size past end", [](Bytes& b) { put32(b, 14, 0x7FFFFFFFu); }},
    };
    for (const auto& c : cases) {
        Bytes b = good;
        c.spoil(b);
        write("bad.bmp", b);
        // The output starts as a known 2 x 1 picture, so any change made by a failing load shows
        // up in the three checks below.
        Picture out = make_picture(2, 1, rgb(1, 2, 3));
        EXPECT_FALSE(load_bmp(path("bad.bmp"), out)) << c.name;
        int w = -1, h = -1;
        EXPECT_FALSE(bmp_picture_size(path("bad.bmp"), w, h)) << c.name;  // the start-up check agrees
        EXPECT_EQ(out.w, 2) << c.name;
        EXPECT_EQ(out.h, 1) << c.name;
        EXPECT_EQ(out.px, std::vector<Rgb>(2, rgb(1, 2, 3))) << c.name;
    }
    Picture out;
    EXPECT_FALSE(load_bmp(path("missing.bmp"), out));
    EXPECT_FALSE(load_bmp(dir.string(), out)) << "a directory";
    int w = -1, h = -1;
    EXPECT_FALSE(bmp_picture_size(path("missing.bmp"), w, h));
    EXPECT_FALSE(bmp_picture_size(dir.string(), w, h)) << "a directory";
}

// Random corruption of header and data bytes must never read out of bounds;
// whatever loads has the size the header claims and pixels for all of it.
TEST_F(DisplayBmp, SurvivesRandomCorruption) {
    const Bytes good = make_bmp(6, 5, false);
    std::uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    // Each of the 500 rounds overwrites 1 to 4 bytes within the first 60 (the header plus the
    // start of the pixels) with random values. One round in four also truncates the file. The
    // fixed LCG seed makes every run identical.
    for (int round = 0; round < 500; ++round) {
        Bytes b = good;
        const int flips = 1 + int(next() % 4);
        for (int i = 0; i < flips; ++i) b[next() % 60] = (unsigned char)(next() >> 24);
        // next() % b.size() is always below the size, so resize always shortens the file, possibly
        // to zero bytes.
        if (next() % 4 == 0) b.resize(next() % b.size());
        write("fuzz.bmp", b);
        Picture p;
        // The size check without pixels says yes exactly for the files
        // that load, with the size they load at.
        int w = -1, h = -1;
        // The size check runs before load_bmp, so its answer cannot depend on anything the load
        // does.
        const bool sized = bmp_picture_size(path("fuzz.bmp"), w, h);
        if (load_bmp(path("fuzz.bmp"), p)) {
            EXPECT_GT(p.w, 0);
            EXPECT_GT(p.h, 0);
            EXPECT_EQ(p.px.size(), std::size_t(p.w) * std::size_t(p.h));
            EXPECT_TRUE(sized);
            EXPECT_EQ(w, p.w);
            EXPECT_EQ(h, p.h);
        } else {
            EXPECT_FALSE(sized);
        }
    }
}

TEST_F(DisplayBmp, CoreHeaderIsAccepted) {
    // BITMAPCOREHEADER (12 bytes): 16-bit width and height.
    const Bytes info = make_bmp(2, 2, false);
    // The core layout is a 14-byte file header plus a 12-byte core header, so pixels start at
    // offset 26. Width, height, planes and bit count are 16-bit fields at offsets 18, 20, 22 and
    // 24.
    Bytes b(26 + 16, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, std::uint32_t(b.size()));
    put32(b, 10, 26);
    put32(b, 14, 12);
    put16(b, 18, 2);
    put16(b, 20, 2);
    put16(b, 22, 1);
    put16(b, 24, 24);
    // These are the pixel rows of a 2 x 2 info-header file: 6 bytes padded to 8, two rows, 16
    // bytes. That exactly fills b after offset 26.
    std::copy(info.begin() + 54, info.end(), b.begin() + 26);
    write("core.bmp", b);
    Picture p;
    ASSERT_TRUE(load_bmp(path("core.bmp"), p));
    expect_pattern(p, 2, 2);
    int w = 0, h = 0;
    ASSERT_TRUE(bmp_picture_size(path("core.bmp"), w, h));
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
}

TEST_F(DisplayBmp, PngOfTheVisiblePage) {
    Display d;
    headless_attach(d, 6, 4);
    // On the 6 x 4 page the origin is pixel (3, 2). Logical (-3, 2) maps to pixel (0, 0), and (2,
    // -1) maps to pixel (5, 3), the last pixel.
    pset(d, -3, 2, rgb(255, 0, 0));
    pset(d, 2, -1, rgb(1, 2, 3));
    ASSERT_TRUE(headless_dump_png(d, path("page.png")));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path("page.png").c_str()));
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> buf(PNG_IMAGE_SIZE(image));
    // A row stride of 0 lets libpng use tightly packed rows. No colormap is needed for RGB output.
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, buf.data(), 0, nullptr));
    ASSERT_EQ(image.width, 6u);
    ASSERT_EQ(image.height, 4u);
    EXPECT_EQ(buf[0], 255);
    EXPECT_EQ(buf[1], 0);
    // Read as RGB, each pixel takes 3 bytes, so pixel (5, 3) starts at (3 * 6 + 5) * 3 = 69.
    const std::size_t last = (3 * 6 + 5) * 3;
    EXPECT_EQ(buf[last], 1);
    EXPECT_EQ(buf[last + 1], 2);
    EXPECT_EQ(buf[last + 2], 3);
    EXPECT_FALSE(save_png(path("empty.png"), Picture{}));
}

}  // namespace

namespace {

// Every pixel of the PNG file through libpng's own reader, as 0x00RRGGBB.
bool decode_png(const std::string& file, Picture& out) {
    // libpng converts whatever the file stores into 8-bit RGB, and each triple is packed with
    // rgb(). If either read step fails, the function returns false and out is left unchanged.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> buf(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, buf.data(), 0, nullptr)) return false;
    out = make_picture(int(image.width), int(image.height));
    for (std::size_t i = 0; i < out.px.size(); ++i) out.px[i] = rgb(buf[3 * i], buf[3 * i + 1], buf[3 * i + 2]);
    return true;
}

}  // namespace

TEST_F(DisplayBmp, PngKeepsEveryPixelAtEveryLevel) {
    // Every channel value in every position, with noise that defeats the
    // row filters, and the unused top byte set (it must not leak into the
    // colours).
    Picture p = make_picture(67, 41);
    std::uint32_t seed = 12345;
    for (std::size_t i = 0; i < p.px.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        // Red cycles through all 256 values and green steps by 7, which is coprime with 256, so it
        // also hits every value. Blue and the top byte come from the random seed. With 2747
        // pixels, each channel takes every level. The top byte must be dropped, as the 0x00FFFFFF
        // mask below expects.
        p.px[i] = (seed & 0xFF000000u) | rgb(int(i % 256), int((i * 7) % 256), int(seed >> 8) & 255);
    }
    std::uintmax_t stored = 0, smallest = 0;
    for (int level = PNG_LEVEL_MIN; level <= PNG_LEVEL_MAX; ++level) {
        const std::string file = path("level" + std::to_string(level) + ".png");
        ASSERT_TRUE(save_png_at_level(file, p, level)) << level;
        Picture back;
        ASSERT_TRUE(decode_png(file, back)) << level;
        ASSERT_EQ(back.w, p.w);
        ASSERT_EQ(back.h, p.h);
        for (std::size_t i = 0; i < p.px.size(); ++i)
            ASSERT_EQ(back.px[i], p.px[i] & 0x00FFFFFFu) << "level " << level << " pixel " << i;
        if (level == PNG_LEVEL_MIN) stored = fs::file_size(file);
        if (level == PNG_LEVEL_MAX) smallest = fs::file_size(file);
    }
    // The levels reach zlib: level 0 stores, level 9 compresses.
    EXPECT_GT(stored, p.px.size() * 3);
    EXPECT_LT(smallest, stored);
    // A file that cannot be made is reported.
    EXPECT_FALSE(save_png_at_level(path("no/such/folder/x.png"), p, PNG_LEVEL_FAST));
}

TEST_F(DisplayBmp, PngReplacesTheFileWholeOrLeavesItAlone) {
    Picture p = make_picture(5, 3);
    for (std::size_t i = 0; i < p.px.size(); ++i) p.px[i] = rgb(int(i * 40), 7, 200);
    // Over an older file: the new picture, readable by others, and no
    // temporary file left beside it.
    write("x.png", Bytes{1, 2, 3});
    // The three junk bytes already there must be replaced by a complete, decodable picture.
    ASSERT_TRUE(save_png_at_level(path("x.png"), p, PNG_LEVEL_FAST));
    Picture back;
    ASSERT_TRUE(decode_png(path("x.png"), back));
    EXPECT_EQ(back.px, p.px);
    EXPECT_EQ(fs::status(path("x.png")).permissions() & fs::perms::others_read, fs::perms::others_read);
    // A target that cannot be replaced (a folder) is reported and kept.
    fs::create_directory(path("taken.png"));
    EXPECT_FALSE(save_png_at_level(path("taken.png"), p, PNG_LEVEL_FAST));
    EXPECT_TRUE(fs::is_directory(path("taken.png")));
    // The folder should hold only x.png and the taken.png directory. A third entry would be a
    // temporary file left behind by the failed save.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 2) << "a temporary file was left";
}

// The shipped panorama and mask read by load_bmp equal a plain byte-by-byte
// decode of the same files (54-byte header, bottom row first, B, G, R,
// 4000 pixels a row with no padding).
TEST(HorizonPictureFile, ShippedPicturesLoadAsTheirBytesSay) {
    // The test skips, rather than fails, when the data files are not in the source tree.
    for (const char* name : {"horizon.bmp", "horizonc.bmp"}) {
        const std::string file = std::string(VESPERA_SOURCE_DIR) + "/data/" + name;
        std::FILE* f = std::fopen(file.c_str(), "rb");
        if (!f) GTEST_SKIP() << "no " << file;
        std::vector<unsigned char> bytes;
        int c;
        while ((c = std::fgetc(f)) != EOF) bytes.push_back((unsigned char)c);
        std::fclose(f);
        constexpr int W = 4000, H = 620;
        ASSERT_GE(bytes.size(), 54u + 3u * W * H) << name;
        Picture p;
        ASSERT_TRUE(load_bmp(file, p)) << name;
        ASSERT_EQ(p.w, W);
        ASSERT_EQ(p.h, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // Rows of 4000 * 3 = 12000 bytes are a multiple of four, so there is no padding.
                // Picture row y is file row H - 1 - y; for x = 0 and y = 0 that gives offset 54 +
                // 619 * 12000 = 7428054.
                const std::size_t at = 54 + (std::size_t(H - 1 - y) * W + std::size_t(x)) * 3;
                ASSERT_EQ(p.px[std::size_t(y) * W + x], rgb(bytes[at + 2], bytes[at + 1], bytes[at]))
                    << name << " " << x << "," << y;
            }
    }
}
