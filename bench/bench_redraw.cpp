// Full redraws on the headless display at 1920 x 1080 (BM_Redraw) and at
// 3840 x 2160 drawn at scale 1 (BM_Redraw4K): the time a user waits after
// every key, click and animation step.
//
// Each scene is also reported as a multiple of the floor, the least a
// redraw can cost (clearing one page and copying it to the visible page),
// measured in the same run between the redraws. On a machine shared with
// other work both figures slow down together, so the multiple (counter
// x_floor) holds where the milliseconds do not. The scenes are in
// redraw_scenes.cpp; vespera-bench-scenes writes their pictures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/main_loop.h"
#include "display/display.h"
#include "display/night_colours.h"
#include "redraw_scenes.h"

namespace {

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// One scene on the program st (started at its size on first use).
void time_scene(benchmark::State& state, AppState& st, bool& started, int w, int h) {
    using Clock = std::chrono::steady_clock;
    const RedrawScene& scene = REDRAW_SCENES[state.range(0)];
    if (!started) {
        start_scene_program(st, VESPERA_SOURCE_DIR, w, h);
        started = true;
    }
    scene.setup(st);
    // One redraw first fills the kept scans (the night chart's, the year at
    // a glance's); the loop then measures the redraws a user waits for.
    redraw(st);
    const int year_runs_before = st.calc.scans.year_runs;
    std::vector<double> redraws, floors;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        redraw(st);
        const auto t1 = Clock::now();
        // The floor, interleaved with the redraws so that both see the
        // same load; on the program's own pages, as a redraw uses them.
        set_work_page(st.disp, 2);
        clear_work_page(st.disp);
        copy_page(st.disp, 2, 1);
        const auto t2 = Clock::now();
        const double redraw_s = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(redraw_s);
        redraws.push_back(redraw_s);
        floors.push_back(std::chrono::duration<double>(t2 - t1).count());
    }
    const double f = median(floors);
    state.counters["median_ms"] = median(redraws) * 1e3;
    state.counters["floor_ms"] = f * 1e3;
    state.counters["x_floor"] = f > 0 ? median(redraws) / f : 0;
    state.counters["trial_passes"] = st.calc.trial_passes;
    // Times the year at a glance was worked out again in the loop: 0 while
    // its inputs stay.
    state.counters["year_runs"] = st.calc.scans.year_runs - year_runs_before;
    state.SetLabel(scene.name);
}

// Night mode's own pass alone: the finished page copied to the shown one
// in night colours (what present does instead of the plain copy), as a
// multiple of the same floor.
void BM_NightPass(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    static AppState st;
    static bool started = false;
    if (!started) {
        start_scene_program(st, VESPERA_SOURCE_DIR);
        started = true;
    }
    REDRAW_SCENES[1].setup(st);  // all_sky: a full page of map and tables
    redraw(st);
    std::vector<double> passes, floors;
    Display& d = st.disp;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        copy_rows_in_night_colours(d, NIGHT_DRAWN_PAGE, NIGHT_SHOWN_PAGE, 0, d.h - 1);
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(d.page[NIGHT_SHOWN_PAGE].data());
        // The floor, then a redraw that draws the page again for the next pass.
        set_work_page(d, 2);
        const auto t2 = Clock::now();
        clear_work_page(d);
        copy_page(d, 2, 1);
        const auto t3 = Clock::now();
        redraw(st);
        const double pass_s = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(pass_s);
        passes.push_back(pass_s);
        floors.push_back(std::chrono::duration<double>(t3 - t2).count());
    }
    const double f = median(floors);
    state.counters["median_ms"] = median(passes) * 1e3;
    state.counters["floor_ms"] = f * 1e3;
    state.counters["x_floor"] = f > 0 ? median(passes) / f : 0;
}

void BM_Redraw(benchmark::State& state) {
    static AppState st;  // large; one program for all runs at this size
    static bool started = false;
    time_scene(state, st, started, SCENE_W, SCENE_H);
}

void BM_Redraw4K(benchmark::State& state) {
    static AppState st;
    static bool started = false;
    time_scene(state, st, started, SCENE_4K_W, SCENE_4K_H);
}

}  // namespace

BENCHMARK(BM_NightPass)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK(BM_Redraw)
    ->DenseRange(0, int(REDRAW_SCENE_COUNT) - 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Redraw4K)
    ->DenseRange(0, int(REDRAW_SCENE_COUNT) - 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
