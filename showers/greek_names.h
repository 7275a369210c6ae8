// Greek letters in shower names.
//
// The shower table is plain text, so a name writes a Greek letter as a
// two-digit number (01 alpha, 04 delta, 11 lambda, ...). The lists find the
// first position j = 1..20 where characters j and j+1 read as a number
// n > 0 (read like BASIC's VAL: leading blanks skipped, optional sign,
// digits, point; so " 1" and ".5" also count), shorten the text around it
// and copy glyph n from the glyph strip into the character cell.
//
// The glyph strip (data/grabc.bmp) is a row of 8 x 12 pixel cells, glyph n
// in pixel columns 8(n-1) .. 8n-1, dark on white. Only the glyph places the
// strip really has are drawn: a number beyond them draws nothing.
#pragma once

#include <string>
#include <string_view>

#include "display/display.h"

constexpr int GREEK_GLYPH_W = 8, GREEK_GLYPH_H = 12;
// Positions 1..20 are searched (the name columns of a table row).
constexpr int GREEK_SEARCH_END = 20;

struct GreekName {
    std::string shown;  // the text to print at the name's place
    int position = 0;   // j, 1..20; 0 when the name holds no number
    int glyph = 0;      // n rounded to a whole glyph number; 0 when none
};

// The source list's form of a name: for j = 1 a blank and the name from
// character 3 on; for j > 1 the first j-2 characters, two blanks and the
// name from character j+2 on (one character shorter than the name, and the
// glyph goes into the cell of position j). Without a number the name is
// returned as it stands. Characters past the end of `name` read as nothing.
GreekName greek_name(std::string_view name);

// Which strip pixels count as ink, and where they land relative to the
// top-left pixel of the character cell that receives the glyph.
enum class GlyphInk {
    SumBelow600,  // red + green + blue < 600
    SumIs303,     // red + green + blue == 303 (the strip's ink colour exactly)
};
struct GlyphPlacement {
    GlyphInk ink;
    int dx, dy;  // pixel p, q of the glyph lands at (p + dx, q + dy)
};
// The source list (left panel) and the list of showers place the glyph
// differently.
inline constexpr GlyphPlacement SOURCE_LIST_GLYPH = {GlyphInk::SumBelow600, 0, 2};
inline constexpr GlyphPlacement SHOWER_LIST_GLYPH = {GlyphInk::SumIs303, 3, 1};

// Number of whole glyph cells the strip holds (25 for the 200-pixel strip).
int glyph_places(const Picture& strip);

// Sets, on the work page, every ink pixel of glyph n of the strip in
// `colour`, placed from the cell whose top-left pixel is (cell_left,
// cell_top) pixels from the window's top-left corner. A glyph number
// outside 1..glyph_places(strip) draws nothing; pixels off the page are
// clipped.
void copy_greek_glyph(Display& d, const Picture& strip, int glyph, int cell_left, int cell_top,
                      const GlyphPlacement& placement, Rgb colour);
