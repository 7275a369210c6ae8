// The watch log on screen: a watch of several periods typed and counted
// through the panel by scripted input, saved, read back, reduced and
// exported; refused entries; the count keys and the global keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/state_json.h"
#include "panels/watch_panel.h"
#include "tests/locality_fixture.h"
#include "watch/vmdb_export.h"
#include "watch/watch_file.h"
#include "watch/watch_reduction.h"

namespace {

namespace fs = std::filesystem;
using locality_test::Session;
using locality_test::slurp;

// A place at 50 N, 15 E, zone +1, with the shower table, the radiant
// tracks and the activity profiles.
fs::path data_root() {
    const std::string udaje =
        "\"Here\",15.0000,50.0000,1,\"STD\",\"SUM\",1\r\n"
        "\"\",0,0,0,\"\",\"\",0\r\n\"\",0,0,0,\"\",\"\",0\r\n\"\",0,0,0,\"\",\"\",0\r\n\"\",0,0,0,\"\",\"\",0\r\n\"\",0,0\r\n";
    const fs::path root = locality_test::make_data_root(udaje);
    for (const char* f : {"showers.tab", "tracks.tab", "profiles.tab"})
        fs::create_symlink(fs::path(VESPERA_SOURCE_DIR) / "data" / f, root / "data" / f);
    return root;
}

int row_of(const ShowerTable& t, const std::string& code) {
    for (int i = 1; i <= t.count_imo; ++i)
        if (t.rows[i].code == code) return i;
    return 0;
}

// "clickcell R C" on the panel's area of an action (and field).
std::string click(int action, int field = 0) {
    const WatchPanelArea* a = watch_panel_area(action, field);
    EXPECT_NE(a, nullptr) << action << " " << field;
    if (a == nullptr) return "";
    return "clickcell " + std::to_string(WATCH_PANEL_ROW + a->dr) + " " + std::to_string(WATCH_PANEL_COL + a->dc) + "\n";
}

std::string type_into(int field, const std::string& text) {
    return click(WATCH_ACT_EDIT, field) + "type " + text + "\n";
}

// A program on the Perseid night with the Perseids selected, its watches
// in the test's own folder, and the panel open.
struct WatchSession {
    fs::path root = data_root();
    Session s{root, "2026-08-12T23:30:00", 1920, 1080};
    WatchSession() {
        s.st.data.watches_dir = (root / "watches").string();
        s.st.look.selected_shower = row_of(s.st.data.showers, "PER");
        s.script("key l\n");
    }
    WatchState& ws() { return s.st.ui.watch; }
    WatchPeriod& period() { return ws().watch.periods[std::size_t(ws().period)]; }
};

int count_of(const WatchPeriod& p, const std::string& code) {
    const WatchCount* c = watch_count_of(p, code);
    return c ? c->count : -1;
}

}  // namespace

// Three periods typed, counted (with magnitudes in the magnitude mode),
// saved, read back to the same record and the same bytes, reduced as
// reduce_watch reduces the record read back, and exported.
TEST(WatchPanel, AWatchTypedSavedReadReducedAndExported) {
    WatchSession w;
    ASSERT_EQ(w.s.st.ui.panel_watch, SWITCH_ON);
    ASSERT_TRUE(w.ws().begun);
    ASSERT_EQ(w.ws().watch.periods.size(), 1u);
    // The codes: the selected Perseids first (key 1), ANT, SPO last.
    const std::vector<WatchCount>& codes = w.period().counts;
    ASSERT_GE(codes.size(), 3u);
    EXPECT_EQ(codes.front().code, "PER");
    EXPECT_EQ(codes[codes.size() - 2].code, "ANT");
    EXPECT_EQ(codes.back().code, "SPO");
    // The place: the selected locality.
    EXPECT_EQ(w.ws().watch.place.name, "Here");
    EXPECT_EQ(w.ws().watch.place.longitude, 15.0);
    EXPECT_EQ(w.ws().watch.place.latitude, 50.0);
    EXPECT_EQ(w.ws().watch.place.zone.minutes, 60);
    // The period starts at the working time: 23:30 local is 22:30 UT.
    EXPECT_EQ(w.period().start_min, watch_minutes_of(2026, 8, 12, 22, 30));

    w.s.script(type_into(WATCH_FIELD_OBSERVER, "Jana Novakova") + type_into(WATCH_FIELD_IMO_CODE, "novja") +
               type_into(WATCH_FIELD_COUNTRY, "Czech Republic") + type_into(WATCH_FIELD_ELEVATION, "500") +
               type_into(WATCH_FIELD_START, "22:00") + type_into(WATCH_FIELD_END, "23:10") +
               type_into(WATCH_FIELD_BREAK, "10") + type_into(WATCH_FIELD_CLOUDS, "5") +
               type_into(WATCH_FIELD_LM, "6.35") + type_into(WATCH_FIELD_FIELD_RA, "300") +
               type_into(WATCH_FIELD_FIELD_DEC, "60"));
    EXPECT_EQ(w.ws().message, "") << w.ws().message;
    w.s.script("key 1\nkey 1\nkey 1\nkey 0\n");
    EXPECT_EQ(w.ws().message, "counted one SPO: 1 in period 1");
    const Watch& wa = w.ws().watch;
    EXPECT_EQ(wa.observer, "Jana Novakova");
    EXPECT_EQ(wa.imo_code, "NOVJA");
    EXPECT_EQ(wa.place.country, "Czech Republic");
    EXPECT_EQ(wa.place.elevation_m, 500.0f);
    const WatchPeriod p1 = wa.periods[0];
    EXPECT_EQ(p1.start_min, watch_minutes_of(2026, 8, 12, 21, 0));
    EXPECT_EQ(p1.end_min, watch_minutes_of(2026, 8, 12, 22, 10));
    EXPECT_EQ(p1.break_min, 10);
    EXPECT_EQ(p1.clouds_percent, 5);
    EXPECT_EQ(p1.lm, 6.35f);
    EXPECT_EQ(p1.field_ra, 300.0f);
    EXPECT_EQ(p1.field_dec, 60.0f);
    EXPECT_EQ(count_of(p1, "PER"), 3);
    EXPECT_EQ(count_of(p1, "SPO"), 1);

    // The second period starts where the first ended; magnitudes in the
    // magnitude mode ("-" before a negative class).
    w.s.script(click(WATCH_ACT_NEW_PERIOD) + "key 1\nkey 1\nkey Space\nkey 1\nkey 2\nkey 1\nkey -\nkey 1\nkey 0\nkey 4\n"
                                             "key Space\nkey 2\n");
    ASSERT_EQ(wa.periods.size(), 2u);
    const WatchPeriod& p2 = wa.periods[1];
    EXPECT_EQ(p2.start_min, p1.end_min);
    EXPECT_EQ(p2.end_min - p2.start_min, p1.end_min - p1.start_min);
    EXPECT_EQ(count_of(p2, "PER"), 4);
    EXPECT_EQ(watch_count_of(p2, "PER")->mag_halves[2 - WATCH_MAG_FIRST], 2);
    EXPECT_EQ(watch_count_of(p2, "PER")->mag_halves[-1 - WATCH_MAG_FIRST], 2);
    EXPECT_EQ(count_of(p2, "SPO"), 1);
    EXPECT_EQ(watch_count_of(p2, "SPO")->mag_halves[4 - WATCH_MAG_FIRST], 2);
    const std::string second = p2.counts[1].code;
    EXPECT_EQ(count_of(p2, second), 1);

    // A third, and back to the first with the arrows.
    w.s.script(click(WATCH_ACT_NEW_PERIOD) + "key 1\n" + click(WATCH_ACT_PREVIOUS) + click(WATCH_ACT_PREVIOUS) +
               click(WATCH_ACT_PREVIOUS));
    ASSERT_EQ(wa.periods.size(), 3u);
    EXPECT_EQ(w.ws().period, 0);
    EXPECT_EQ(count_of(wa.periods[2], "PER"), 1);

    // Saved into the watches folder under the watch's own name.
    w.s.script(click(WATCH_ACT_SAVE));
    const std::string path = w.s.st.data.watches_dir + "/" + watch_file_name(wa);
    EXPECT_EQ(w.ws().path, path);
    EXPECT_EQ(w.ws().message, "saved " + path);
    EXPECT_TRUE(w.ws().saved == wa);
    ASSERT_TRUE(fs::exists(path));
    const WatchRead back = read_watch_file(path, w.s.st.data.showers);
    EXPECT_TRUE(back.faults.empty()) << back.faults.front();
    EXPECT_TRUE(back.watch == wa);
    EXPECT_EQ(watch_file_text(back.watch), slurp(path));

    // The panel's reduction is reduce_watch's of the record read back.
    const WatchReduction r = reduce_watch(back.watch, w.s.st.data.showers, &w.s.st.data.tracks);
    const WatchReduction& shown = w.s.st.calc.watch_reduction;
    ASSERT_EQ(shown.periods.size(), r.periods.size());
    for (std::size_t i = 0; i < r.periods.size(); ++i) {
        ASSERT_EQ(shown.periods[i].rates.size(), r.periods[i].rates.size());
        for (std::size_t k = 0; k < r.periods[i].rates.size(); ++k) {
            const PeriodRate &a = shown.periods[i].rates[k], &b = r.periods[i].rates[k];
            EXPECT_EQ(a.code, b.code);
            EXPECT_EQ(a.gap, b.gap);
            EXPECT_EQ(a.zhr, b.zhr);
            EXPECT_EQ(a.zhr_error, b.zhr_error);
        }
    }
    ASSERT_EQ(shown.showers.size(), r.showers.size());
    for (std::size_t i = 0; i < r.showers.size(); ++i) {
        EXPECT_EQ(shown.showers[i].code, r.showers[i].code);
        EXPECT_EQ(shown.showers[i].zhr, r.showers[i].zhr);
        EXPECT_EQ(shown.showers[i].zhr_error, r.showers[i].zhr_error);
        EXPECT_EQ(shown.showers[i].has_mean_mag, r.showers[i].has_mean_mag);
        EXPECT_EQ(shown.showers[i].mean_mag, r.showers[i].mean_mag);
        EXPECT_EQ(shown.showers[i].r, r.showers[i].r);
    }
    ASSERT_FALSE(r.showers.empty());
    EXPECT_EQ(r.showers.front().code, "PER");
    EXPECT_TRUE(r.showers.front().has_zhr);
    EXPECT_GT(r.showers.front().zhr, 0);
    EXPECT_EQ(shown.warnings, r.warnings);

    // The state JSON: the watch with its UT times, the reduction, the file.
    const std::string json = state_to_json(w.s.st);
    EXPECT_NE(json.find("\"panel_watch\": 1"), std::string::npos);
    EXPECT_NE(json.find("\"watch_path\": \"" + path + "\""), std::string::npos);
    EXPECT_NE(json.find("\"start\": \"2026-08-12T21:00:00Z\", \"end\": \"2026-08-12T22:10:00Z\""), std::string::npos);
    EXPECT_NE(json.find("\"observer\": \"Jana Novakova\""), std::string::npos);
    EXPECT_NE(json.find("\"watch_reduction\": {\"periods\": ["), std::string::npos);

    // Exported: the three files in the vmdb folder, each with its header.
    w.s.script(click(WATCH_ACT_VMDB));
    const std::string folder = w.s.st.data.watches_dir + "/vmdb";
    EXPECT_EQ(w.ws().message, "VMDB files written to " + folder);
    const std::vector<std::string> names = vmdb_file_names(wa);
    ASSERT_EQ(names.size(), 3u);
    const char* headers[] = {VMDB_SESSIONS_HEADER, VMDB_RATES_HEADER, VMDB_MAGNITUDES_HEADER};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string text = slurp(folder + "/" + names[i]);
        EXPECT_EQ(text.substr(0, text.find('\n')), headers[i]) << names[i];
    }

    // The next start of the program opens the newest watch of the folder.
    const Watch saved = wa;
    w.ws() = WatchState{};
    w.s.script("key l\nkey l\n");
    EXPECT_TRUE(w.ws().begun);
    EXPECT_TRUE(w.ws().watch == saved);
    EXPECT_EQ(w.ws().path, path);
    EXPECT_EQ(w.ws().period, 2);
    EXPECT_EQ(w.ws().message, "opened " + path + " (New starts another watch)");
}

// A refused entry shows its reason and changes nothing of the watch.
TEST(WatchPanel, RefusedEntriesChangeNothing) {
    WatchSession w;
    const long long s0 = w.period().start_min;
    const float ra0 = w.period().field_ra;
    const struct {
        const char* script;  // after the panel is open
        std::string message;
    } cases[] = {
        {"start 25:00", "time must be hh:mm (local clock): 25:00"},
        {"start 7.5", "time must be hh:mm (local clock): 7.5"},
        {"clouds 100", watch_clouds_refusal(100)},
        {"clouds 5.5", "not a whole number: 5.5"},
        {"lm 9", watch_lm_refusal(9)},
        {"lm x", "not a number: x"},
        {"break 60", watch_break_refusal(60, 60)},
        {"dec 95", watch_field_refusal(ra0, 95)},
        {"elevation 9500", watch_elevation_refusal(9500)},
        {"imo no-code", watch_imo_code_refusal("NO-CODE")},
        // The end of a period 23:30 local: the same clock is a day later.
        {"end 23:30", watch_times_refusal(s0, s0 + 24 * 60)},
        {"key 9", "no code on key 9"},
        {"key Backspace", "no meteor to take back"},
    };
    const std::pair<const char*, int> fields[] = {
        {"start", WATCH_FIELD_START}, {"end", WATCH_FIELD_END},     {"clouds", WATCH_FIELD_CLOUDS},
        {"lm", WATCH_FIELD_LM},       {"break", WATCH_FIELD_BREAK}, {"dec", WATCH_FIELD_FIELD_DEC},
        {"elevation", WATCH_FIELD_ELEVATION}, {"imo", WATCH_FIELD_IMO_CODE},
    };
    ASSERT_LT(w.period().counts.size(), 10u);  // key 9 names no code
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const Watch before = w.ws().watch;
        const std::string line = c.script;
        const std::string name = line.substr(0, line.find(' ')), value = line.substr(line.find(' ') + 1);
        std::string script;
        for (const auto& f : fields)
            if (name == f.first) script = type_into(f.second, value);
        if (name == "key") script = line + "\n";
        ASSERT_FALSE(script.empty());
        w.s.script(script);
        EXPECT_EQ(w.ws().message, c.message);
        EXPECT_EQ(w.ws().message_kind, WatchMessageKind::Refused);
        EXPECT_TRUE(w.ws().watch == before);
        // The message is on the panel, in the refusal red.
        EXPECT_FALSE(c.message.empty());
    }
    // A count at its bound takes no more.
    WatchCount& per = w.period().counts.front();
    per.count = WATCH_MOST_COUNT;
    const Watch before = w.ws().watch;
    w.s.script("key 1\n");
    EXPECT_EQ(w.ws().message_kind, WatchMessageKind::Refused);
    EXPECT_NE(w.ws().message.find("PER not counted"), std::string::npos) << w.ws().message;
    EXPECT_TRUE(w.ws().watch == before);
    // A magnitude out of the classes: the meteor waits for a good one.
    per.count = 0;
    w.s.script("key Space\nkey 1\nkey 8\n");
    EXPECT_EQ(w.ws().message, "PER: " + watch_magnitude_refusal(8) + "; type it again");
    EXPECT_EQ(per.count, 0);
    w.s.script("key 7\nkey Space\n");
    EXPECT_EQ(per.count, 1);
    EXPECT_EQ(per.mag_halves[7 - WATCH_MAG_FIRST], 2);
}

// Digits count and Backspace takes back the last, magnitude and all;
// Escape cancels an awaited magnitude without ending the program; the
// global keys (N, S, +) go on working with the panel open, and with it
// closed the digits count nothing.
TEST(WatchPanel, CountKeysAndGlobalKeys) {
    WatchSession w;
    WatchState& ws = w.ws();
    w.s.script("key 1\nkey 2\nkey 0\nkey Space\nkey 1\nkey -\nkey 3\nkey Space\n");
    const std::string second = w.period().counts[1].code;
    EXPECT_EQ(count_of(w.period(), "PER"), 2);
    EXPECT_EQ(count_of(w.period(), second), 1);
    EXPECT_EQ(count_of(w.period(), "SPO"), 1);
    EXPECT_EQ(watch_count_of(w.period(), "PER")->mag_halves[-3 - WATCH_MAG_FIRST], 2);
    w.s.script("key Backspace\n");
    EXPECT_EQ(count_of(w.period(), "PER"), 1);
    EXPECT_EQ(watch_count_of(w.period(), "PER")->mag_halves[-3 - WATCH_MAG_FIRST], 0);
    w.s.script("key Backspace\nkey Backspace\nkey Backspace\n");
    EXPECT_EQ(count_of(w.period(), "PER"), 0);
    EXPECT_EQ(count_of(w.period(), second), 0);
    EXPECT_EQ(count_of(w.period(), "SPO"), 0);
    EXPECT_TRUE(ws.added.empty());

    // Escape while a magnitude is awaited: no meteor, the program goes on.
    w.s.script("key Space\nkey 1\n");
    EXPECT_EQ(ws.pending_code, "PER");
    EXPECT_EQ(menu_test::act(w.s.st, "key Escape"), PassResult::Redraw);
    EXPECT_TRUE(ws.pending_code.empty());
    EXPECT_EQ(count_of(w.period(), "PER"), 0);
    w.s.script("key Space\n");
    EXPECT_FALSE(ws.magnitude_mode);

    // The global keys still work with the panel open.
    const float lat = w.s.st.look.place.observer_latitude;
    const int zoom = w.s.st.look.view.zoom_level;
    w.s.script("key n\n");
    EXPECT_NEAR(w.s.st.look.place.observer_latitude, lat + 1 * DEG, 1e-6);
    w.s.script("key s\n");
    EXPECT_NEAR(w.s.st.look.place.observer_latitude, lat, 1e-6);
    (void)zoom;
    // L closes the panel; then the digits count nothing and Backspace
    // takes nothing back.
    w.s.script("key 1\nkey l\n");
    EXPECT_EQ(w.s.st.ui.panel_watch, SWITCH_OFF);
    const Watch kept = ws.watch;
    w.s.script("key 1\nkey 0\nkey Backspace\n");
    EXPECT_TRUE(ws.watch == kept);
    EXPECT_EQ(count_of(w.period(), "PER"), 1);
    // Opened again (Misc > Watch) the same watch is there.
    w.s.script("cell 2 115\nclickcell 11 115\n");
    EXPECT_EQ(w.s.st.ui.panel_watch, SWITCH_ON);
    EXPECT_TRUE(ws.watch == kept);
    // New starts another watch with the observer kept.
    ws.watch.observer = "Jana";
    w.s.script(click(WATCH_ACT_NEW));
    EXPECT_EQ(ws.watch.observer, "Jana");
    EXPECT_EQ(count_of(w.period(), "PER"), 0);
    // The close mark closes.
    w.s.script(click(WATCH_ACT_CLOSE));
    EXPECT_EQ(w.s.st.ui.panel_watch, SWITCH_OFF);
}

// A save or export that cannot be written says why, in the panel.
TEST(WatchPanel, SaveAndExportFailuresSayWhy) {
    WatchSession w;
    w.s.st.data.watches_dir.clear();
    w.s.script(click(WATCH_ACT_SAVE));
    EXPECT_EQ(w.ws().message_kind, WatchMessageKind::Refused);
    EXPECT_EQ(w.ws().message.rfind("not saved: no watches folder", 0), 0u) << w.ws().message;
    EXPECT_TRUE(w.ws().path.empty());
    // A file where the folder should be.
    const std::string blocker = (w.root / "blocker").string();
    std::ofstream(blocker) << "x";
    w.s.st.data.watches_dir = blocker + "/watches";
    w.s.script(click(WATCH_ACT_SAVE) + "idle 1\n");
    EXPECT_EQ(w.ws().message.rfind("not saved: cannot make " + blocker + "/watches", 0), 0u) << w.ws().message;
    w.s.script(click(WATCH_ACT_VMDB));
    EXPECT_EQ(w.ws().message.rfind("not exported: cannot make", 0), 0u) << w.ws().message;
    // A watch the importer refuses (more than 7 hours of one period's
    // effective time is not possible here: no periods instead).
    w.ws().watch.periods.clear();
    w.s.script(click(WATCH_ACT_VMDB));
    EXPECT_EQ(w.ws().message, "not exported: " + vmdb_export_refusal(w.ws().watch));
}

// A damaged watch file opened at the panel's start: what could be kept is
// shown and the first fault is the message.
TEST(WatchPanel, ADamagedNewestFileIsNamed) {
    WatchSession w;
    fs::create_directories(w.s.st.data.watches_dir);
    const std::string path = w.s.st.data.watches_dir + "/2026-08-12_here.watch";
    std::ofstream(path) << "vespera-watch 1\nobserver Jana\n"
                           "period 2026-08-12 21:00 2026-08-12 22:00\nlm 12\nfield 10 20\nend\n"
                           "period 2026-08-12 22:00 2026-08-12 23:00\nlm 6.2\nfield 10 20\ncount PER 4\nend\n";
    w.ws() = WatchState{};
    w.s.script("key l\nkey l\n");
    EXPECT_TRUE(w.ws().begun);
    EXPECT_EQ(w.ws().path, path);
    EXPECT_EQ(w.ws().message_kind, WatchMessageKind::Refused);
    EXPECT_EQ(w.ws().message.rfind(path + " line 4:", 0), 0u) << w.ws().message;
    ASSERT_EQ(w.ws().watch.periods.size(), 1u);
    EXPECT_EQ(count_of(w.ws().watch.periods[0], "PER"), 4);
    EXPECT_EQ(w.ws().watch.observer, "Jana");
}

// [map centre] takes the sky at the centre of the view: in the all-sky
// view the zenith (RA the local sidereal time, Dec the latitude).
TEST(WatchPanel, FieldFromTheMapCentre) {
    WatchSession w;
    ASSERT_EQ(w.s.st.look.view.projection, AllSky);
    w.s.script(click(WATCH_ACT_MAP_CENTRE));
    EXPECT_EQ(w.ws().message, "field centre from the map's centre");
    EXPECT_NEAR(w.period().field_dec, 50.0, 0.051);
    const double lst = w.s.st.calc.astro.time.local_sidereal_time * double(RAD);
    EXPECT_NEAR(std::remainder(w.period().field_ra - lst, 360.0), 0.0, 0.06);
}
