// Night mode: every pixel shown as a dim red of its brightness. The rods
// of the dark-adapted eye are almost blind to light beyond about 620 nm,
// so a dim red screen leaves an observer's dark adaptation in place.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "display/display.h"

// The red of a white pixel: the brightest the screen gets at night.
inline constexpr int NIGHT_RED_CEILING = 170;

// The red of a luma, drawn straight between these points (luma 0..255,
// red 0..NIGHT_RED_CEILING). Steep at the bottom, so that a dark blue or
// green text on black keeps a red the eye can read (luma 20 gives 30); flat
// from there to mid-grey and steep again up to the light grounds of the
// panels (luma 190-220), so that a dark or pure red text on a panel stays
// far below its ground (luma 77, pure red, gives 62 against 152 for the
// grey ground): red light carries no hue, only these steps of brightness.
struct NightCurvePoint {
    int luma, red;
};
inline constexpr NightCurvePoint NIGHT_CURVE[] = {
    {0, 0}, {16, 28}, {96, 72}, {192, 150}, {255, NIGHT_RED_CEILING}};

namespace night_detail {

constexpr std::array<std::uint8_t, 256> red_of_luma() {
    std::array<std::uint8_t, 256> table{};
    std::size_t k = 0;
    for (int l = 0; l < 256; ++l) {
        while (l > NIGHT_CURVE[k + 1].luma) ++k;
        const NightCurvePoint a = NIGHT_CURVE[k], b = NIGHT_CURVE[k + 1];
        const int span = b.luma - a.luma;
        table[std::size_t(l)] = std::uint8_t(a.red + ((b.red - a.red) * (l - a.luma) + span / 2) / span);
    }
    return table;
}

inline constexpr std::array<std::uint8_t, 256> RED_OF_LUMA = red_of_luma();

}  // namespace night_detail

// A colour's luma, 0..255: Rec. 601 weights in 256ths (77 R + 150 G +
// 29 B), so that white is 255 and black 0.
constexpr int night_luma(Rgb c) { return (77 * rgb_r(c) + 150 * rgb_g(c) + 29 * rgb_b(c) + 128) >> 8; }

// A pixel at night: a pure red of its luma. Black stays black, white
// becomes NIGHT_RED_CEILING; green and blue are always 0.
constexpr Rgb night_colour(Rgb c) { return Rgb(night_detail::RED_OF_LUMA[std::size_t(night_luma(c))]) << 16; }

// to[i] = night_colour(from[i]) for n pixels, in one pass without
// allocating; true when any pixel of `to` changed.
bool copy_in_night_colours(const Rgb* from, Rgb* to, std::size_t n);

// Pixel rows y0..y1 (clipped to the page) of page `from` copied into page
// `to` in night colours; marks the visible page dirty when it is `to` and
// a pixel changed. True when a pixel changed.
bool copy_rows_in_night_colours(Display& d, int from, int to, int y0, int y1);
