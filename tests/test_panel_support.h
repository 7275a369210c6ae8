// Helpers for the shower panel tests: a small shower table, a glyph strip
// whose ink is known, and read-back of text cells and pixels of the work
// page of a headless display.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "display/display.h"
#include "tests/page_reading.h"
#include "showers/shower_table.h"

namespace panel_test {

// Three IMO showers, two other showers (the custom radiant last) and two
// daytime showers, rows as the shipped table writes them.
inline const char* const SMALL_TABLE =
    "3 2 2\n"
    "Test table\n"
    "Shower              Cod Start  End    Max    Sol.L. RA  Dec dRA  dDec V  r   ZHR\n"
    "01-Capricornids     CAP Jul 03 Aug 15 Jul 31    128 307 -10 0.91 0.27 23 2.5   5 3\n"
    "Perseids            PER Jul 17 Aug 24 Aug 12 140.00  48 +58 1.42 0.20 59 2.2 100 4\n"
    "July 03-Draconids   GDR Jul 25 Jul 31 Jul 28 125.13 280 +51 1.00 0.00 27 3.0   5 3\n"
    "N. 04-Aquariids     NDA Jul 25 Sep 23 Aug 18 145.40 352 +04 0.79 0.34 38 3.0   - 7\n"
    "Custom radiant      XXX Jan 01 Dec 31 Jul 01  99.60   0 +00 0.00 0.00  0 3.0   - 5\n"
    "06-Perseids         ZPE May 30 Jun 20 Jun 09  78.60  67 +23 0.88 0.12 28   -   - 8\n"
    "02-Taurids          BTA Jun 15 Jul 05 Jun 25     94  82 +20 0.81 0.06 33   -   - 8\n"
    "--------------------------------------------------------------------------------\n";

inline ShowerTable small_table() {
    ShowerTable t;
    load_shower_table_from_text(t, SMALL_TABLE);
    return t;
}

constexpr Rgb STRIP_INK = rgb(101, 101, 101);    // sums to 303
constexpr Rgb STRIP_PALE = rgb(200, 200, 100);   // sums to 500: ink only below 600
constexpr Rgb STRIP_GROUND = rgb(255, 255, 255);

// Column of glyph n's ink bar, and of its single pale pixel (row 0).
inline int ink_column(int n) { return (n - 1) % 8; }
inline int pale_column(int n) { return (ink_column(n) + 4) % 8; }

// A 200 x 12 strip: glyph n has a full-height bar of STRIP_INK in column
// ink_column(n) and one STRIP_PALE pixel in row 0, column pale_column(n).
inline Picture test_strip(int width = 200) {
    Picture p = make_picture(width, 12, STRIP_GROUND);
    for (int n = 1; 8 * n <= width; ++n) {
        for (int q = 0; q < 12; ++q) p.px[std::size_t(q) * width + 8 * (n - 1) + ink_column(n)] = STRIP_INK;
        p.px[std::size_t(8 * (n - 1) + pale_column(n))] = STRIP_PALE;
    }
    return p;
}

// Pixel (x, y) of the work page, counted from the top-left corner.
inline Rgb pixel(const Display& d, int x, int y) {
    return d.page[d.work_page][std::size_t(y) * std::size_t(d.w) + std::size_t(x)];
}

// Text cells and colour counts of the work page.
inline bool text_at(const Display& d, int row, int col, const std::string& text, Rgb fg, Rgb bg) {
    return page_test::text_at(d, d.work_page, row, col, text, fg, bg);
}
inline int count_colour(const Display& d, int x0, int y0, int x1, int y1, Rgb c) {
    return page_test::count_colour(d, d.work_page, x0, y0, x1, y1, c);
}

}  // namespace panel_test
