// Scans kept between redraws: a redraw whose scans read nothing new runs
// no trial pass, a change of anything a scan reads runs it again, and in
// every case the page and the results are those of a scan run afresh.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "astro/astro_pass.h"
#include "settings/locality_panel.h"
#include "tests/locality_fixture.h"

using locality_test::make_data_root;
using locality_test::Session;

namespace {

std::string two_localities() {
    std::string s = "\"Here\",14.2512,50.0448,1,\"CET\",\"CEST\",1\r\n";
    s += "\"North\",14.2512,62.0000,1,\"CET\",\"CEST\",0\r\n";
    for (int i = 3; i <= 5; ++i) s += "\"\",0,0,0,\"\",\"\",0\r\n";
    return s + "\"\",0,0\r\n";
}

struct Outcome {
    PagePixels page;
    int moonrise, moonset;  // minutes
    ShowerInfoResults info;
};

Outcome outcome(const AppState& st) {
    return {st.disp.page[1], st.calc.astro.moonrise_hour * 60 + st.calc.astro.moonrise_minute,
            st.calc.astro.moonset_hour * 60 + st.calc.astro.moonset_minute, st.calc.info};
}

void expect_same(const Outcome& a, const Outcome& b) {
    EXPECT_TRUE(a.page == b.page) << "pages differ";
    EXPECT_EQ(a.moonrise, b.moonrise);
    EXPECT_EQ(a.moonset, b.moonset);
    EXPECT_EQ(a.info.maximum_found, b.info.maximum_found);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(a.info.maximum_time[i], b.info.maximum_time[i]) << i;
    EXPECT_EQ(a.info.rise, b.info.rise);
    EXPECT_EQ(a.info.above30, b.info.above30);
    EXPECT_EQ(a.info.below30, b.info.below30);
    EXPECT_EQ(a.info.set, b.info.set);
}

int shower_row(const ShowerTable& t, const std::string& code) {
    for (int k = 1; k <= shower_count(t); ++k)
        if (t.rows[k].code == code) return k;
    return 0;
}

}  // namespace

// Which scans a change runs again: the chart (its night and the place),
// the search for the maximum (the shower, the year and the place) and the
// radiant's night (the night, the radiant's place, which drifts with the
// solar longitude, and the observer's place).
TEST(ScanMemo, KeptWhileUnchangedRunAgainOnChange) {
    const auto root = make_data_root(two_localities());
    std::filesystem::create_symlink(std::filesystem::path(VESPERA_SOURCE_DIR) / "data" / "showers.tab",
                                    root / "data" / "showers.tab");
    const struct {
        const char* what;
        std::function<void(AppState&)> change;
        int chart, maximum, radiant_night;  // runs expected
    } cases[] = {
        {"nothing", [](AppState&) {}, 0, 0, 0},
        {"the map turned and zoomed", [](AppState& st) { st.look.view.projection = Gnomonic, st.look.view.zoom_level = 2; }, 0, 0, 0},
        {"ten minutes on, same night", [](AppState& st) { st.look.clock.work_time[TIME_MINUTE] += 10; }, 0, 0, 1},
        {"past midnight", [](AppState& st) { st.look.clock.work_time[TIME_DAY] += 1, st.look.clock.work_time[TIME_HOUR] = 1; }, 1, 0, 1},
        {"the next evening", [](AppState& st) { st.look.clock.work_time[TIME_DAY] += 1; }, 1, 0, 1},
        {"summer time", [](AppState& st) { toggle_daylight_saving(st.look.place); }, 1, 1, 1},
        {"another locality", [](AppState& st) { select_locality(st.look.settings, st.look.place, 2); }, 1, 1, 1},
        {"no locality (the zone from the longitude)", [](AppState& st) { st.look.settings.selected_locality = 0; }, 1, 1, 1},
        {"another shower", [](AppState& st) { st.look.selected_shower = shower_row(st.data.showers, "SDA"); }, 0, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Session s(root, "2026-08-12T23:30:00");
        AppState& st = s.st;
        st.look.selected_shower = shower_row(st.data.showers, "PER");
        ASSERT_GT(st.look.selected_shower, 0);
        st.ui.panel_info = SWITCH_ON;
        redraw(st);
        ASSERT_TRUE(st.calc.scans.chart.valid && st.calc.scans.maximum.valid && st.calc.scans.radiant_night.valid);
        redraw(st);
        EXPECT_EQ(st.calc.trial_passes, 0) << "an unchanged redraw ran passes";

        const ScanMemo before = st.calc.scans;
        c.change(st);
        redraw(st);
        ASSERT_GT(st.look.selected_shower, 0);
        EXPECT_EQ(st.calc.scans.chart_runs - before.chart_runs, c.chart);
        EXPECT_EQ(st.calc.scans.maximum_runs - before.maximum_runs, c.maximum);
        EXPECT_EQ(st.calc.scans.radiant_night_runs - before.radiant_night_runs, c.radiant_night);
        EXPECT_EQ(st.calc.trial_passes > 0, c.chart + c.maximum + c.radiant_night > 0);

        // What the kept scans gave is what fresh scans give.
        const Outcome kept = outcome(st);
        st.calc.scans = ScanMemo{};
        redraw(st);
        EXPECT_GT(st.calc.trial_passes, CHART_CURVE_STEPS);
        expect_same(kept, outcome(st));
    }
    std::filesystem::remove_all(root);
}
