// PNG writing with a chosen zlib compression level.
#pragma once

#include <string>

#include "display/display.h"

// zlib levels: 0 stores, 1 is the fastest compression, 9 the smallest file.
constexpr int PNG_LEVEL_MIN = 0, PNG_LEVEL_MAX = 9;
// The default: fast, files a few times the size of level 9 (a 1920 x 1080
// map is still only about 100 to 200 kB).
constexpr int PNG_LEVEL_FAST = 1;
// From this level on every row's filter is chosen adaptively (smaller files,
// several times the CPU time); below it rows are written unfiltered.
constexpr int PNG_LEVEL_ADAPTIVE_FILTERS = 3;

// Writes the picture as an 8-bit RGB PNG at the given level (clamped to
// PNG_LEVEL_MIN..PNG_LEVEL_MAX). False when the picture is empty or the file
// cannot be written.
bool save_png_at_level(const std::string& path, const Picture& p, int level);

// The same for w x h pixels lying row after row at px (a page, say).
bool save_pixels_png(const std::string& path, int w, int h, const Rgb* px, int level);
