// Text cells, the font, print zones, and the PRINT / PRINT USING number forms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <vector>

#include "display/display.h"
#include "display/font_8x14.h"
#include "display/headless.h"

namespace {

const Rgb FG = rgb(255, 200, 0), BG = rgb(0, 0, 90);

class DisplayText : public ::testing::Test {
protected:
    Display d;
    void SetUp() override {
        headless_attach(d, 80, 56);  // 10 columns x 4 rows
        set_colours(d, FG, BG);
    }
    Rgb at(int px, int py) const { return d.page[d.work_page][std::size_t(py) * d.w + px]; }
    // True when cell (row, col) shows the glyph of ch in FG on BG.
    bool cell_matches(int row, int col, unsigned char ch) const {
        for (int r = 0; r < 14; ++r)
            for (int k = 0; k < 8; ++k) {
                const Rgb c = at(8 * (col - 1) + k, 14 * (row - 1) + r);
                const bool ink = (font_8x14[ch][r] >> (7 - k)) & 1;
                if (c != (ink ? FG : BG)) return false;
            }
        return true;
    }
    int ink_count(unsigned char ch) const {
        int n = 0;
        for (int r = 0; r < 14; ++r)
            for (int k = 0; k < 8; ++k) n += (font_8x14[ch][r] >> k) & 1;
        return n;
    }
};

TEST_F(DisplayText, FontHasRealGlyphs) {
    EXPECT_EQ(ink_count(' '), 0);
    EXPECT_EQ(ink_count(0), 0);
    std::set<std::vector<std::uint8_t>> shapes;
    for (unsigned char ch = '!'; ch <= '~'; ++ch) {
        EXPECT_GT(ink_count(ch), 0) << ch;
        shapes.insert(std::vector<std::uint8_t>(font_8x14[ch], font_8x14[ch] + 14));
    }
    EXPECT_EQ(shapes.size(), std::size_t('~' - '!' + 1)) << "every printable ASCII glyph distinct";
    EXPECT_GT(ink_count(0xF8), 3) << "degree sign";
    // Box drawing: horizontal line 0xC4 has a full row, vertical 0xB3 a full column.
    bool full_row = false;
    for (int r = 0; r < 14; ++r) full_row |= font_8x14[0xC4][r] == 0xFF;
    EXPECT_TRUE(full_row);
    for (int r = 0; r < 14; ++r) EXPECT_NE(font_8x14[0xB3][r], 0) << r;
    EXPECT_EQ(ink_count(0xDB), 8 * 14) << "full block";
    // Distinct shapes for look-alike letters.
    EXPECT_NE(std::memcmp(font_8x14[int('O')], font_8x14[int('0')], 14), 0);
    EXPECT_NE(std::memcmp(font_8x14[int('l')], font_8x14[int('1')], 14), 0);
}

TEST_F(DisplayText, PrintPaintsCellsAndAdvancesCursor) {
    locate(d, 2, 3);
    print_text(d, "A ");
    EXPECT_TRUE(cell_matches(2, 3, 'A'));
    EXPECT_TRUE(cell_matches(2, 4, ' '));  // background painted
    EXPECT_EQ(at(8 * 2, 14 * 1), BG);
    EXPECT_EQ(at(8 * 2 - 1, 14), 0u) << "left neighbour untouched";
    EXPECT_EQ(d.cursor_row, 2);
    EXPECT_EQ(d.cursor_col, 5);
    print_text(d, "\xF8", true);  // code page 437 byte
    EXPECT_TRUE(cell_matches(2, 5, 0xF8));
    EXPECT_EQ(d.cursor_row, 3);
    EXPECT_EQ(d.cursor_col, 1);
}

TEST_F(DisplayText, TextIsClippedAtTheRightAndBottomEdges) {
    locate(d, 1, 9);
    print_text(d, "XYZ");
    EXPECT_TRUE(cell_matches(1, 9, 'X'));
    EXPECT_TRUE(cell_matches(1, 10, 'Y'));
    EXPECT_EQ(at(0, 14), 0u) << "nothing wrapped onto the next row";
    EXPECT_EQ(d.cursor_col, 12);
    locate(d, 5, 1);  // below the last row
    print_text(d, "Q");
    for (int y = 0; y < d.h; ++y) EXPECT_NE(at(0, y), FG);
}

TEST_F(DisplayText, PrintZonesAreFourteenColumnsWide) {
    Display wide;
    headless_attach(wide, 640, 100);  // 80 columns
    struct Case {
        int from, to;
    };
    for (const auto& c : {Case{1, 15}, Case{5, 15}, Case{14, 15}, Case{15, 29}, Case{30, 43}}) {
        locate(wide, 1, c.from);
        print_zone(wide);
        EXPECT_EQ(wide.cursor_col, c.to) << c.from;
        EXPECT_EQ(wide.cursor_row, 1);
    }
    locate(wide, 1, 75);  // no zone left on the line
    print_zone(wide);
    EXPECT_EQ(wide.cursor_row, 2);
    EXPECT_EQ(wide.cursor_col, 1);
}

TEST_F(DisplayText, PrintUsingDrawsTheFormattedText) {
    locate(d, 1, 1);
    print_using(d, "##.#", -2.25);
    EXPECT_TRUE(cell_matches(1, 1, '-'));
    EXPECT_TRUE(cell_matches(1, 2, '2'));
    EXPECT_TRUE(cell_matches(1, 3, '.'));
    EXPECT_TRUE(cell_matches(1, 4, '3'));
    EXPECT_EQ(d.cursor_col, 5);
}

struct UsingCase {
    const char* mask;
    double value;
    const char* expect;
};

TEST(DisplayFormat, FormatUsingMasks) {
    const UsingCase cases[] = {
        {"####", 12.4, "  12"},
        {"####", 12.5, "  13"},          // half away from zero
        {"####", -12.5, " -13"},
        {"####", 0, "   0"},
        {"####", 9999, "9999"},
        {"####", -999, "-999"},          // "-" takes a digit position
        {"####", -1000, "%-1000"},
        {"###", 999.5, "%1000"},         // rounding makes it too wide
        {"##", 1e20, "%100000000000000000000"},
        {"##.##", 3.14159, " 3.14"},
        {"##.##", 0.5, " 0.50"},
        {"##.##", -0.5, "-0.50"},
        {"##.##", 99.995, "%100.00"},
        {"#.##", 2.675, "2.68"},         // decimal half, not its binary neighbour
        {"#.##", -0.5, "-.50"},          // no room for the leading zero
        {"#.##", 0.005, "0.01"},
        {"+###", 5, "  +5"},
        {"+###", -5, "  -5"},
        {"+###", 0, "  +0"},
        {"+###", 999, "+999"},
        {"+###", 1234, "%+1234"},
        {"###.#", 23.45, " 23.5"},
        {"###.#", -0.04, " -0.0"},       // sign of the value is kept
        {"####.###", 1234.5678, "1234.568"},
        {"####.####", -12.34567, " -12.3457"},
        {"###.####", 0.00005, "  0.0001"},
        {"########.####", 2451545.25, " 2451545.2500"},
        {"#####", -1234.5, "-1235"},
        {"#####", 123456, "%123456"},
        {".##", 0.5, ".50"},
        {"X##Y", 3, "X 3Y"},             // text around the field is kept
    };
    for (const auto& c : cases) EXPECT_EQ(format_using(c.mask, c.value), c.expect) << c.mask << " " << c.value;
}

TEST(DisplayFormat, FormatNumberAsPrint) {
    const struct {
        double value;
        const char* expect;
    } cases[] = {
        {0, " 0"},
        {1, " 1"},
        {-1, "-1"},
        {0.5, " .5"},
        {-0.25, "-.25"},
        {0.1, " .1"},
        {2.5, " 2.5"},
        {100, " 100"},
        {123.456, " 123.456"},
        {1.0 / 3.0, " .3333333"},
        {2.0 / 3.0, " .6666667"},       // 7 significant digits, rounded
        {-12.3456789, "-12.34568"},
        {1234567, " 1234567"},
        {1e7, " 1E+07"},
        {9999999.5, " 1E+07"},          // single precision: 1E7 exactly
        {12345678, " 1.234568E+07"},
        {-3.5e20, "-3.5E+20"},
        {0.001, " .001"},
        {1e-7, " .0000001"},            // 7 digit positions: still fixed
        {1.5e-7, " 1.5E-07"},
        {1.0 / 300.0, " 3.333333E-03"},
        {1e-8, " 1E-08"},
        {1e300, " 3.402823E+38"},       // beyond single precision
    };
    for (const auto& c : cases) EXPECT_EQ(format_number(c.value), c.expect) << c.value;
    EXPECT_EQ(format_number(std::numeric_limits<double>::quiet_NaN()), " 0");
}

}  // namespace
