// Drawing speed at 1920 x 1080: a redraw must stay well inside one frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "display/display.h"
#include "display/palette.h"
#include "display/headless.h"

namespace {

// Deterministic pseudo-random coordinates (LCG), same in every run.
struct Lcg {
    std::uint32_t s = 1;
    double next(double lo, double hi) {
        s = s * 1664525u + 1013904223u;
        return lo + (hi - lo) * double(s >> 8) / double(1u << 24);
    }
};

Display& screen() {
    static Display d;
    if (d.w == 0) headless_attach(d, 1920, 1080);
    return d;
}

// The mixed load of one redraw: clear, 1000 lines, 1000 circles, a page of text.
void BM_RedrawMix(benchmark::State& state) {
    Display& d = screen();
    for (auto _ : state) {
        Lcg r;
        clear_work_page(d);
        for (int i = 0; i < 1000; ++i)
            line(d, r.next(-960, 960), r.next(-540, 540), r.next(-960, 960), r.next(-540, 540),
                 GRID_LINE_GREY, i % 2 ? STYLE_SOLID : STYLE_DOTTED);
        for (int i = 0; i < 1000; ++i)
            circle(d, r.next(-960, 960), r.next(-540, 540), r.next(1, 60), BENCH_CIRCLE);
        for (int row = 1; row <= 40; ++row) {
            locate(d, row, 1);
            print_text(d, "Perseids   ZHR 100   RA 48.2  Dec +58.1   v 59 km/s   r 2.2");
        }
        benchmark::DoNotOptimize(d.page[0].data());
    }
}
BENCHMARK(BM_RedrawMix)->Unit(benchmark::kMillisecond);

// A star field: tens of thousands of single dots plus small filled discs.
void BM_StarField(benchmark::State& state) {
    Display& d = screen();
    const int stars = int(state.range(0));
    for (auto _ : state) {
        Lcg r;
        clear_work_page(d);
        for (int i = 0; i < stars; ++i) pset(d, r.next(-960, 960), r.next(-540, 540), STAR_INK);
        for (int i = 0; i < 300; ++i) {
            const double x = r.next(-950, 950), y = r.next(-530, 530);
            circle(d, x, y, 4, NEAR_BLACK);
            flood_fill(d, x, y, NEAR_BLACK, NEAR_BLACK);
            circle(d, x, y, 4, BENCH_DISC);
            flood_fill(d, x, y, BENCH_DISC, BENCH_DISC);
        }
        benchmark::DoNotOptimize(d.page[0].data());
    }
}
BENCHMARK(BM_StarField)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Flood fill of the whole page around a circle (the all-sky mask).
void BM_FloodFillPage(benchmark::State& state) {
    Display& d = screen();
    for (auto _ : state) {
        clear_work_page(d);
        circle(d, 0, 0, 500, NEAR_BLACK);
        flood_fill(d, 950, 530, NEAR_BLACK, NEAR_BLACK);
        benchmark::DoNotOptimize(d.page[0].data());
    }
}
BENCHMARK(BM_FloodFillPage)->Unit(benchmark::kMillisecond);

// Page copy and clear, done once per redraw.
void BM_ClearAndCopyPage(benchmark::State& state) {
    Display& d = screen();
    for (auto _ : state) {
        clear_work_page(d);
        copy_page(d, 0, 1);
        benchmark::DoNotOptimize(d.page[1].data());
    }
}
BENCHMARK(BM_ClearAndCopyPage)->Unit(benchmark::kMillisecond);

}  // namespace
