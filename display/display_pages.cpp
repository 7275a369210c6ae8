// Pages, the logical coordinate mapping and single pixels.
#include <algorithm>

#include "display/display.h"
#include "display/large_pixels.h"
#include "display/raster.h"

namespace {

bool valid_page(int page) { return page >= 0 && page <= 2; }

}  // namespace

void display_init(Display& d, int w, int h) {
    d.w = std::max(w, 0);
    d.h = std::max(h, 0);
    d.text_cols = d.w / 8;
    d.text_rows = d.h / 14;
    static_assert(rgb(0, 0, 0) == 0, "fresh page storage is black");
    for (auto& page : d.page) assign_page_pixels(page, std::size_t(d.w) * std::size_t(d.h));
    d.work_page = 0;
    d.visible_page = 0;
    d.visible_dirty = true;
    d.cursor_row = 1;
    d.cursor_col = 1;
}

void set_work_page(Display& d, int page) {
    if (valid_page(page)) d.work_page = page;
}

void set_visible_page(Display& d, int page) {
    if (!valid_page(page)) return;
    if (page != d.visible_page) d.visible_dirty = true;
    d.visible_page = page;
}

void copy_page(Display& d, int from, int to) {
    if (!valid_page(from) || !valid_page(to) || from == to) return;
    d.page[to] = d.page[from];
    if (to == d.visible_page) d.visible_dirty = true;
}

void exchange_pages(Display& d, int from, int to) {
    if (!valid_page(from) || !valid_page(to) || from == to) return;
    d.page[to].swap(d.page[from]);
    if (to == d.visible_page || from == d.visible_page) d.visible_dirty = true;
}

void clear_work_page(Display& d) {
    Canvas c = work_canvas(d);
    if (!c.px) return;
    std::fill(c.px, c.px + std::size_t(c.w) * std::size_t(c.h), d.bg & RGB_MASK);
}

Picture page_picture(const Display& d, int page) {
    Picture p;
    if (!valid_page(page) || d.page[page].size() != std::size_t(d.w) * std::size_t(d.h)) return p;
    p.w = d.w;
    p.h = d.h;
    p.px.assign(d.page[page].begin(), d.page[page].end());
    return p;
}

Picture enlarge_picture(const Picture& p, int n) {
    if (n <= 1) return p;
    Picture big;
    big.w = p.w * n;
    big.h = p.h * n;
    big.px.resize(std::size_t(big.w) * std::size_t(big.h));
    for (int y = 0; y < big.h; ++y) {
        const Rgb* src = p.px.data() + std::size_t(y / n) * std::size_t(p.w);
        Rgb* dst = big.px.data() + std::size_t(y) * std::size_t(big.w);
        for (int x = 0; x < big.w; ++x) dst[x] = src[x / n];
    }
    return big;
}

int desktop_scale(int asked, int desktop_w) {
    if (asked >= 1) return asked;
    return desktop_w >= HIDPI_DESKTOP_W ? 2 : 1;
}

bool to_pixel(const Display& d, double x, double y, int& px, int& py) {
    long long lx, ly;
    if (!logical_to_pixel(d, x, y, lx, ly)) return false;
    if (lx < 0 || ly < 0 || lx >= d.w || ly >= d.h) return false;
    px = int(lx);
    py = int(ly);
    return true;
}

void pset(Display& d, double x, double y, Rgb c) {
    long long px, py;
    if (!logical_to_pixel(d, x, y, px, py)) return;
    Canvas cv = work_canvas(d);
    if (!on_canvas(cv, px, py)) return;
    cv.px[std::size_t(py) * std::size_t(cv.w) + std::size_t(px)] = c & RGB_MASK;
}

Rgb point(const Display& d, double x, double y) {
    int px, py;
    if (!valid_page(d.work_page) || !to_pixel(d, x, y, px, py)) return 0;
    const auto& page = d.page[d.work_page];
    std::size_t i = std::size_t(py) * std::size_t(d.w) + std::size_t(px);
    return i < page.size() ? page[i] & RGB_MASK : 0;
}
