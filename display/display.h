// Display and input layer: a software framebuffer with three pages.
//
// Pixel store: every page and picture is a row-major array of Rgb values
// (0x00RRGGBB), row 0 at the top, column 0 at the left, stride = width.
//
// Logical coordinates (used by every drawing call): origin at the window
// centre, x to the right, y upwards, one unit per pixel. A logical point
// (x, y) is the pixel column  px = nearest(x) + W/2  and row
// py = H/2 - nearest(y); so (-W/2 + 1, H/2 - 2) is one pixel in from the
// left edge and two pixels down from the top. Points off the page are
// clipped silently.
//
// Text uses a grid of 8 x 14 pixel cells, rows and columns counted from 1
// at the top-left (cell (r, c) covers pixels x = 8(c-1) .. 8c-1,
// y = 14(r-1) .. 14r-1), independent of the logical coordinates.
//
// All drawing goes to the work page. Drawing on the page that is also the
// visible page marks it dirty so the backend shows it at its next pump.
#pragma once

#include <cstdint>
#include <deque>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "display/page_pixels.h"

using Rgb = std::uint32_t;

constexpr Rgb rgb(int r, int g, int b) {
    return (Rgb(r & 255) << 16) | (Rgb(g & 255) << 8) | Rgb(b & 255);
}
constexpr int rgb_r(Rgb c) { return int((c >> 16) & 255); }
constexpr int rgb_g(Rgb c) { return int((c >> 8) & 255); }
constexpr int rgb_b(Rgb c) { return int(c & 255); }

// The colour that transparent picture drawing skips.
constexpr Rgb KEY_COLOUR = rgb(255, 0, 255);

// Line styles: a 16-pixel pattern, most significant bit first.
constexpr std::uint16_t STYLE_SOLID = 0xFFFF;
constexpr std::uint16_t STYLE_DOTTED = 0xAAAA;
constexpr std::uint16_t STYLE_DASHED = 0x8888;
constexpr std::uint16_t STYLE_SPARSE = 0x1111;

struct Picture {
    int w = 0, h = 0;
    std::vector<Rgb> px;  // row-major, top-left origin, stride w
};

enum class PictureMode { Opaque, Transparent, Blend };

struct BackendState;  // owned by the linked backend (SDL2 or headless)

// Polled input, filled by the backend: keys, the mouse, the window's close
// request, and the clock and liveness of headless runs.
struct DisplayInput {
    std::deque<std::string> keys;     // pending key codes (see poll_key)
    // Headless runs: keys typed only once the program waits for them (a
    // typed line), so that the pass's own key poll does not take them.
    std::deque<std::string> typed_ahead;
    int mouse_x = 0, mouse_y = 0;     // pixels from the top-left
    int wheel = 0;                    // counts up and down, never reset
    int buttons = 0;                  // MouseButton bits: 1 left, 2 right, 4 middle
    // Click latch kept by the backend and poll_mouse: a button pressed and
    // released between two polls still reads as pressed by the next poll.
    int buttons_unpolled = 0;         // pressed since the last poll_mouse
    int buttons_release_pending = 0;  // released, to be cleared after that poll

    bool quit_requested = false;      // the window manager asked to close the window
    // Headless runs: the clock the program reads (milliseconds), moved on
    // by whoever drives the display, and whether more input may come while
    // a typed line waits (a script has none once its events are spent).
    std::int64_t headless_ms = 0;
    bool headless_input_live = false;
};

struct Display {
    int w = 0, h = 0;                 // window size in pixels
    // Each pixel of the pages is shown scale x scale times (HiDPI desktops);
    // pointer positions are in page pixels. Before start-up: the scale asked
    // for, 0 to choose it from the desktop width (desktop_scale).
    int scale = 1;
    int text_cols = 0, text_rows = 0; // w/8, h/14
    PagePixels page[3];
    int work_page = 0, visible_page = 0;
    bool visible_dirty = false;       // visible page changed since last shown

    Rgb fg = rgb(255, 255, 255), bg = rgb(0, 0, 0);
    int cursor_row = 1, cursor_col = 1;

    // While `on`, line() passes over a line whose every pixel lies farther
    // than `radius` pixels from the logical point (x, y): the caller paints
    // everything out there over, and reads nothing there, before the page
    // is shown (the all-sky map's layers under its mask). Set and cleared
    // by the one who paints over; see set_unseen_outside.
    struct UnseenOutside {
        bool on = false;
        double x = 0, y = 0, radius = 0;
    } unseen_outside;

    // The input queue, a piece of its own: what the backend delivers and
    // the program polls (the pages know nothing of it).
    DisplayInput input;
    // "mm-dd-yyyy"; when empty today_date() reads the system clock.
    std::string today_override;

    long presents = 0;                // pages shown so far (for tests)
    BackendState* backend = nullptr;
};

// --- pages -----------------------------------------------------------------
void display_init(Display& d, int w, int h);  // allocates the three pages, black
void set_work_page(Display& d, int page);
void set_visible_page(Display& d, int page);
void copy_page(Display& d, int from, int to);
// Page `to` takes the pixels of page `from` without copying them, as
// copy_page does; page `from` is left with what `to` held (for a caller
// that draws every pixel of it again before reading it).
void exchange_pages(Display& d, int from, int to);
void clear_work_page(Display& d);             // fills with the background colour
Picture page_picture(const Display& d, int page);
// Each pixel repeated n x n times (nearest neighbour, no smoothing); the
// picture itself when n <= 1.
Picture enlarge_picture(const Picture& p, int n);
// Desktops at least this many pixels wide are drawn at scale 2 by default.
constexpr int HIDPI_DESKTOP_W = 2880;
// The scale to use: `asked` when it is 1 or more, else 2 on a desktop
// HIDPI_DESKTOP_W pixels wide or more, else 1.
int desktop_scale(int asked, int desktop_w);

// Logical point to pixel; false when off the page.
bool to_pixel(const Display& d, double x, double y, int& px, int& py);
// Logical coordinates of the pixel (px, py) counted from the window's
// top-left corner: the inverse of to_pixel (same whole-pixel halving).
inline double logical_x(const Display& d, double px) { return px - d.w / 2; }
inline double logical_y(const Display& d, double py) { return d.h / 2 - py; }

// --- drawing (logical coordinates, work page) --------------------------------
void pset(Display& d, double x, double y, Rgb c);
Rgb point(const Display& d, double x, double y);  // 0 when off the page
void line(Display& d, double x1, double y1, double x2, double y2, Rgb c,
          std::uint16_t style = STYLE_SOLID);
void box(Display& d, double x1, double y1, double x2, double y2, Rgb c,
         std::uint16_t style = STYLE_SOLID);
void fill_box(Display& d, double x1, double y1, double x2, double y2, Rgb c);
// Starts (radius >= 0) or ends (radius < 0) the passing over of lines
// wholly outside the circle of `radius` about the logical point (x, y).
void set_unseen_outside(Display& d, double x, double y, double radius);
// The page pixels fill_box covers between two logical corners: columns
// x0..x1 and rows y0..y1; empty (x0 > x1) when none.
struct PixelRect {
    long long x0 = 0, y0 = 0, x1 = -1, y1 = -1;
};
PixelRect box_pixels(const Display& d, double x1, double y1, double x2, double y2);
void fill_pixels(Display& d, PixelRect r, Rgb c);  // clipped to the page
// Outline of a circle or ellipse. aspect = y radius / x radius; 0 means round.
// An aspect above 1 keeps r as the y radius (x radius r/aspect). Angles in
// radians counter-clockwise from +x; start 0, end 2*pi is the whole circle.
// Angles are taken modulo 2*pi (a negative angle draws no radius line); an
// arc runs counter-clockwise from start to end, through 0 when end < start.
void circle(Display& d, double x, double y, double r, Rgb c, double start = 0.0,
            double end = 2 * std::numbers::pi, double aspect = 0.0);
// Fills the 4-connected region around the seed up to pixels of the border colour.
void flood_fill(Display& d, double x, double y, Rgb fill, Rgb border);
// Filled circles by spans computed from the outline that circle() draws
// (radius rounded to whole pixels), without reading the page:
// fill_disc paints the outline and everything inside it, the pixels that
// circle() and a flood fill from the centre bounded by the same colour
// give on a page with nothing of that colour inside; fill_outside_circle
// paints every pixel of the page outside the outline (the outline itself
// is left alone), what a flood fill from the page corners gives when
// nothing of the fill colour stands outside the circle.
void fill_disc(Display& d, double x, double y, double r, Rgb c);
void fill_outside_circle(Display& d, double x, double y, double r, Rgb c);
// The same, leaving the pixels of `keep` alone (a block the caller paints
// over next anyway).
void fill_outside_circle(Display& d, double x, double y, double r, Rgb c, PixelRect keep);
// What circle(x, y, r, border) followed by flood_fill(x, y, fill, border)
// from the centre leaves, worked out by spans when nothing inside the
// outline would stop or divert the fill (no pixel of the border colour, no
// marked pixel); otherwise by exactly those two calls.
void fill_circle_to_border(Display& d, double x, double y, double r, Rgb fill, Rgb border);
// The ring outside the outline of radius r up to and including the
// outline of radius r + width (both as circle() draws them): the part of
// fill_outside_circle that lies within about `width` pixels of the circle.
void fill_circle_band(Display& d, double x, double y, double r, double width, Rgb c);

// --- pictures -----------------------------------------------------------------
Picture make_picture(int w, int h, Rgb fill = 0);
// Copies the block between two logical corners (inclusive) of the work page.
Picture copy_block(const Display& d, double x1, double y1, double x2, double y2);
// Draws with the picture's top-left pixel at the logical point. Transparent
// skips KEY_COLOUR; Blend mixes alpha/255 of the picture over the page (and
// skips KEY_COLOUR too).
void draw_picture(Display& d, double x, double y, const Picture& p,
                  PictureMode mode = PictureMode::Opaque, int alpha = 255);
// What Blend writes for one pixel: each component (s * alpha + t * (255 -
// alpha) + 127) / 255 of the picture's colour `over` and the page's `under`.
inline Rgb blend_colour(Rgb over, Rgb under, int alpha) {
    const int a = alpha, b = 255 - a;
    const auto mix = [a, b](int s, int t) { return (s * a + t * b + 127) / 255; };
    return rgb(mix(rgb_r(over), rgb_r(under)), mix(rgb_g(over), rgb_g(under)),
               mix(rgb_b(over), rgb_b(under)));
}
// A run of one picture row, columns x0 <= x < x1, drawn in one mode.
struct PictureRun {
    int row = 0, x0 = 0, x1 = 0;
    PictureMode mode = PictureMode::Opaque;
};
// Draws only the runs of the picture (top-left pixel at the logical point),
// each in its own mode with the given alpha for Blend; pixels of no run are
// left alone. Runs outside the picture are clipped to it.
void draw_picture_runs(Display& d, double x, double y, const Picture& p,
                       const std::vector<PictureRun>& runs, int alpha = 255);
// 24-bit uncompressed BMP. load_bmp rejects anything else or anything
// malformed and leaves `out` untouched; it never reads out of bounds.
bool load_bmp(const std::string& path, Picture& out);
// The size of the picture load_bmp would read from the file, from its
// headers and its length alone (no pixel is read); false exactly when
// load_bmp would refuse the file, short of a read error.
bool bmp_picture_size(const std::string& path, int& w, int& h);
bool save_bmp(const std::string& path, const Picture& p);
bool save_png(const std::string& path, const Picture& p);

// --- text -------------------------------------------------------------------
void set_colours(Display& d, Rgb fg, Rgb bg);
void set_fg(Display& d, Rgb fg);
void set_bg(Display& d, Rgb bg);
void locate(Display& d, int row, int col);
// Prints at the text cursor in fg on bg and advances it; newline moves to
// column 1 of the next row. Bytes are code page 437 characters.
void print_text(Display& d, std::string_view s, bool newline = false);
// Moves the cursor to the next print zone (14 columns), as PRINT's comma.
void print_zone(Display& d);
// Prints a number through a "#" mask, as PRINT USING.
void print_using(Display& d, std::string_view mask, double v, bool newline = false);

// Text for drawing at a pixel position: prints the text into text cell
// (1, 1) of the work page in fg on bg, copies the 8*len x 14 block, and puts
// the cells, colours and cursor back as they were. Draw the block with
// draw_picture (transparent with bg = KEY_COLOUR, or opaque).
Picture text_picture(Display& d, std::string_view text, Rgb fg, Rgb bg);

// Pure formatting (no display needed).
std::string format_using(std::string_view mask, double v);  // PRINT USING
std::string format_number(double v);                         // PRINT of a number
// format_number gives the sign position and the digits ("-.25", " 1E+07")
// but not the blank PRINT writes after a number.

// --- input and time -----------------------------------------------------------
// Keyboard poll: "" when no key is waiting, one character, or two characters
// "\xFF" + code for extended keys (ExtendedKey, display/input_codes.h:
// 72 up, 80 down, 75 left, 77 right, 94 Ctrl+F1). Escape is "\x1B", Tab
// "\t", Enter "\r".
std::string poll_key(Display& d);
// Headless runs: the keys typed ahead join the waiting keys, after them.
void release_typed_ahead(DisplayInput& in);
void poll_mouse(Display& d, int& x, int& y, int& wheel, int& buttons);
std::string today_date(const Display& d);  // "mm-dd-yyyy"

// present step: wait for the vertical retrace and show the visible page.
void wait_retrace_and_show(Display& d);
