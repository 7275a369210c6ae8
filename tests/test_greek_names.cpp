// Greek letters written as numbers in shower names: where the letter is
// found, how the name is shortened, and which strip pixels are copied where.
#include <gtest/gtest.h>

#include <string>

#include "showers/greek_names.h"
#include "tests/test_panel_support.h"

using namespace panel_test;

TEST(GreekNames, RuleFindsFirstNumberAndShortensTheName) {
    struct Case {
        const char* name;
        int position, glyph;
        const char* shown;
    };
    const Case cases[] = {
        // j = 1: one blank for the letter, then the rest.
        {"01-Capricornids     ", 1, 1, " -Capricornids     "},
        // j > 1: the blank before the number stays, the letter takes one cell.
        {"July 03-Draconids   ", 6, 3, "July  -Draconids   "},
        {"Sep. 05-Perseids    ", 6, 5, "Sep.  -Perseids    "},
        // No number: the name as it stands.
        {"Perseids            ", 0, 0, "Perseids            "},
        // A number beyond the strip's 25 glyphs is still found.
        {"30-Beyond           ", 1, 30, " -Beyond           "},
        // Read as a number like VAL: a blank before a digit already counts.
        {"X 12abc             ", 2, 1, "  2abc             "},
        // "00" and "0 " read 0, no letter; the search goes on.
        {"00 7x               ", 3, 7, "0  x               "},
        // Position 20 reads one character when the name ends there.
        {"ABCDEFGHIJKLMNOPQRS7", 20, 7, "ABCDEFGHIJKLMNOPQR  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GreekName g = greek_name(c.name);
        EXPECT_EQ(g.position, c.position);
        EXPECT_EQ(g.glyph, c.glyph);
        EXPECT_EQ(g.shown, c.shown);
    }
}

TEST(GreekNames, EmptyAndShortNamesNeverReadPastTheirEnd) {
    EXPECT_EQ(greek_name("").position, 0);
    EXPECT_EQ(greek_name("").shown, "");
    const GreekName one = greek_name("5");
    EXPECT_EQ(one.position, 1);
    EXPECT_EQ(one.glyph, 5);
    EXPECT_EQ(one.shown, " ");
}

namespace {

struct GlyphPage : ::testing::Test {
    Display d;
    Picture strip = test_strip();
    void SetUp() override { display_init(d, 320, 200); }
    int coloured(Rgb c) { return count_colour(d, 0, 0, d.w - 1, d.h - 1, c); }
};

}  // namespace

TEST_F(GlyphPage, SourceListRuleTakesEveryDarkPixelAtOffsetZeroTwo) {
    const Rgb red = rgb(255, 0, 0);
    const int n = 2, left = 40, top = 28;
    copy_greek_glyph(d, strip, n, left, top, SOURCE_LIST_GLYPH, red);
    for (int q = 0; q < 12; ++q) EXPECT_EQ(pixel(d, left + ink_column(n), top + q + 2), red) << "q " << q;
    EXPECT_EQ(pixel(d, left + pale_column(n), top + 2), red) << "500 < 600 counts as ink";
    EXPECT_EQ(coloured(red), 13);
}

TEST_F(GlyphPage, ShowerListRuleTakesOnlyThe303PixelsAtOffsetThreeOne) {
    const Rgb green = rgb(0, 100, 0);
    const int n = 11, left = 80, top = 56;
    copy_greek_glyph(d, strip, n, left, top, SHOWER_LIST_GLYPH, green);
    for (int q = 0; q < 12; ++q) EXPECT_EQ(pixel(d, left + ink_column(n) + 3, top + q + 1), green) << "q " << q;
    EXPECT_EQ(pixel(d, left + pale_column(n) + 3, top + 1), rgb(0, 0, 0));
    EXPECT_EQ(coloured(green), 12);
}

TEST_F(GlyphPage, GlyphNumbersOutsideTheStripDrawNothing) {
    const Rgb red = rgb(255, 0, 0);
    EXPECT_EQ(glyph_places(strip), 25);
    for (int n : {0, -1, 26, 99}) copy_greek_glyph(d, strip, n, 40, 28, SOURCE_LIST_GLYPH, red);
    EXPECT_EQ(coloured(red), 0);
    copy_greek_glyph(d, strip, 25, 40, 28, SOURCE_LIST_GLYPH, red);
    EXPECT_EQ(coloured(red), 13) << "the last glyph place is drawn";

    // A narrower strip has fewer places; a broken picture has none.
    display_init(d, 320, 200);
    const Picture narrow = test_strip(20);
    EXPECT_EQ(glyph_places(narrow), 2);
    copy_greek_glyph(d, narrow, 3, 40, 28, SOURCE_LIST_GLYPH, red);
    Picture broken = strip;
    broken.px.resize(10);
    EXPECT_EQ(glyph_places(broken), 0);
    copy_greek_glyph(d, broken, 1, 40, 28, SOURCE_LIST_GLYPH, red);
    EXPECT_EQ(coloured(red), 0);
}

TEST_F(GlyphPage, GlyphAtThePageEdgeIsClipped) {
    const Rgb red = rgb(255, 0, 0);
    copy_greek_glyph(d, strip, 1, d.w - 1, d.h - 5, SOURCE_LIST_GLYPH, red);
    EXPECT_EQ(coloured(red), 3) << "column 0 of glyph 1 lands on the last column, rows h-3..h-1";
}
