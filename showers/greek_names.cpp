#include "showers/greek_names.h"

#include <cmath>
#include <cstddef>

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Leading number of a short text as BASIC's VAL reads it: blanks skipped,
// an optional sign, digits with an optional point and fraction. The texts
// here are two characters long, so no exponent can follow a digit.
double leading_value(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    double sign = 1;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) sign = s[i++] == '-' ? -1 : 1;
    double v = 0;
    while (i < s.size() && is_digit(s[i])) v = v * 10 + (s[i++] - '0');
    if (i < s.size() && s[i] == '.') {
        double scale = 0.1;
        for (++i; i < s.size() && is_digit(s[i]); ++i, scale /= 10) v += (s[i] - '0') * scale;
    }
    return sign * v;
}

// Characters from position `from` (counted from 1) to the end; empty past it.
std::string_view tail_from(std::string_view s, int from) {
    const std::size_t at = std::size_t(from - 1);
    return at < s.size() ? s.substr(at) : std::string_view();
}

bool is_ink(Rgb c, GlyphInk ink) {
    const int sum = rgb_r(c) + rgb_g(c) + rgb_b(c);
    return ink == GlyphInk::SumBelow600 ? sum < 600 : sum == 303;
}

}  // namespace

GreekName greek_name(std::string_view name) {
    GreekName g;
    for (int j = 1; j <= GREEK_SEARCH_END && std::size_t(j) <= name.size(); ++j) {
        const double n = leading_value(name.substr(std::size_t(j - 1), 2));
        if (n <= 0) continue;
        g.position = j;
        // Half-way values (".5") round to the even neighbour.
        g.glyph = n < 1000 ? int(std::nearbyint(n)) : 0;
        if (j == 1) g.shown = " " + std::string(tail_from(name, 3));
        else g.shown = std::string(name.substr(0, std::size_t(j - 2))) + "  " + std::string(tail_from(name, j + 2));
        return g;
    }
    g.shown = std::string(name);
    return g;
}

int glyph_places(const Picture& strip) {
    if (strip.w <= 0 || strip.h <= 0 || strip.px.size() < std::size_t(strip.w) * std::size_t(strip.h)) return 0;
    return strip.w / GREEK_GLYPH_W;
}

void copy_greek_glyph(Display& d, const Picture& strip, int glyph, int cell_left, int cell_top,
                      const GlyphPlacement& placement, Rgb colour) {
    if (glyph < 1 || glyph > glyph_places(strip)) return;
    const int rows = strip.h < GREEK_GLYPH_H ? strip.h : GREEK_GLYPH_H;
    const int x0 = GREEK_GLYPH_W * (glyph - 1);
    for (int q = 0; q < rows; ++q)
        for (int p = 0; p < GREEK_GLYPH_W; ++p) {
            const Rgb c = strip.px[std::size_t(q) * std::size_t(strip.w) + std::size_t(x0 + p)];
            if (!is_ink(c, placement.ink)) continue;
            // Window pixel to logical point (origin at the centre, y up).
            const int px = cell_left + p + placement.dx, py = cell_top + q + placement.dy;
            pset(d, px - d.w / 2, d.h / 2 - py, colour);
        }
}
