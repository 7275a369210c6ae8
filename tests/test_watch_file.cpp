// The watch file: a watch written and read back is the same record and,
// written again, the same bytes; each kind of damage is named with its
// line and costs only its own period; the file name and the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "watch/watch_file.h"
#include "watch/watch_places.h"

namespace {

namespace fs = std::filesystem;

const ShowerTable& table() {
    static ShowerTable t;
    static const bool loaded = (load_shower_table(t, std::string(VESPERA_SOURCE_DIR) + "/data/showers.tab"), true);
    (void)loaded;
    return t;
}

Watch sample_watch() {
    Watch w;
    w.observer = "Jana Nováková";
    w.imo_code = "NOVJA";
    w.place.name = "Ondřejov Observatory";
    w.place.country = "Czech Republic";
    w.place.longitude = 14.7803, w.place.latitude = 49.9101, w.place.elevation_m = 528;
    w.place.zone = zone_of_minutes(120);
    WatchPeriod p;
    p.start_min = watch_minutes_of(2026, 8, 12, 21, 30);
    p.end_min = watch_minutes_of(2026, 8, 12, 22, 35);
    p.break_min = 5, p.clouds_percent = 10, p.lm = 6.25f, p.field_ra = 300.5f, p.field_dec = -4.5f;
    p.counts = {{"PER", 12, {}}, {"KCG", 1, {}}, {"ANT", 0, {}}, {"SPO", 7, {}}};
    p.counts[0].mag_halves[0] = 1, p.counts[0].mag_halves[1] = 1;  // between -6 and -5
    p.counts[0].mag_halves[8] = 9, p.counts[0].mag_halves[13] = 4;
    p.counts[3].mag_halves[10] = 3, p.counts[3].mag_halves[11] = 3;
    w.periods.push_back(p);
    WatchPeriod q;
    if (!watch_next_period(p, q)) ADD_FAILURE() << "no next period";
    q.counts[0].count = 20;
    q.lm = 6.4f;
    w.periods.push_back(q);
    return w;
}

std::string read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

fs::path temp_folder() {
    const fs::path d = fs::temp_directory_path() / ("vespera-watch-file-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
}

TEST(WatchFile, WrittenAndReadBackIsTheSameRecordAndTheSameBytes) {
    const Watch w = sample_watch();
    const fs::path d = temp_folder();
    const fs::path f = d / watch_file_name(w);
    std::string why;
    ASSERT_TRUE(write_watch_file(f.string(), w, &why)) << why;
    const WatchRead r = read_watch_file(f.string(), table());
    EXPECT_TRUE(r.is_watch);
    EXPECT_TRUE(r.faults.empty()) << r.faults.front();
    EXPECT_EQ(r.watch, w);
    const std::string first = read_bytes(f);
    ASSERT_TRUE(write_watch_file(f.string(), r.watch, &why)) << why;
    EXPECT_EQ(read_bytes(f), first);
    fs::remove_all(d);
}

TEST(WatchFile, TheTextIsTheDocumentedLines) {
    const std::string text = watch_file_text(sample_watch());
    for (const char* line : {"vespera-watch 1\n", "observer Jana Nováková\n", "imo_code NOVJA\n",
                             "longitude 14.7803\n", "latitude 49.9101\n", "elevation 528\n", "zone +120\n",
                             "\nperiod 2026-08-12 21:30 2026-08-12 22:35\n", "break 5\n", "clouds 10\n",
                             "lm 6.25\n", "field 300.5 -4.5\n", "count PER 12\n",
                             "mags PER -6:0.5 -5:0.5 2:4.5 7:2\n", "count ANT 0\n", "mags SPO 4:1.5 5:1.5\n",
                             "period 2026-08-12 22:35 2026-08-12 23:40\n", "count PER 20\ncount KCG 0\n", "count SPO 0\nend\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST(WatchFile, HandWrittenFilesAreTakenAsTheyAreWritten) {
    // CR LF, a byte-order mark, comments, blank lines, blanks around values,
    // break and clouds left out, numbers rounded to what the file keeps.
    const std::string text =
        "\xEF\xBB\xBFvespera-watch 1\r\n# my watch\r\nobserver   A. Observer  \r\nlongitude -3.70384\r\n"
        "latitude 40.4\r\n\r\nperiod 2026-08-12 23:00 2026-08-13 00:00\r\n  lm 6.333\r\nfield 45 +57\r\n"
        "count PER 3\r\nmags PER 1:1.5 2:1.5\r\nend\r\n";
    const WatchRead r = read_watch_text(text, "hand.watch", table());
    ASSERT_TRUE(r.faults.empty()) << r.faults.front();
    EXPECT_EQ(r.watch.observer, "A. Observer");
    EXPECT_EQ(r.watch.place.longitude, -3.7038);
    ASSERT_EQ(r.watch.periods.size(), 1u);
    const WatchPeriod& p = r.watch.periods[0];
    EXPECT_EQ(p.end_min - p.start_min, 60);
    EXPECT_EQ(p.break_min, 0);
    EXPECT_FLOAT_EQ(p.lm, 6.33f);
    EXPECT_EQ(p.counts[0].mag_halves[1 + 6], 3);
}

struct Damage {
    const char* what;
    std::string from, to;  // the first `from` of the sample's text replaced by `to`
    const char* fault;     // the line told, after "<name> "
    std::size_t periods_kept;
};

TEST(WatchFile, EachDamageIsNamedWithItsLineAndCostsOnlyItsPeriod) {
    const std::string good = watch_file_text(sample_watch());
    // Lines: 1 header .. 9 zone, 10 blank, 11 period, 12 break .. 15 field,
    // 16-21 counts and mags, 22 end, 23 blank, 24 the second period.
    const Damage cases[] = {
        {"LM out of range", "lm 6.25", "lm 9.5",
         "line 14: lm: LM must be above 0, at most 8 (the period of line 11 is left out)", 1},
        {"LM no number", "lm 6.25", "lm six", "line 14: lm: not a number (the period of line 11 is left out)", 1},
        {"unknown shower", "count KCG 1", "count QQQ 1",
         "line 18: count: unknown shower code QQQ (the period of line 11 is left out)", 1},
        {"count not whole", "count PER 12", "count PER 12.5",
         "line 16: count: count must be a whole number (the period of line 11 is left out)", 1},
        {"magnitudes beyond the count", "count PER 12", "count PER 3",
         "line 17: mags: more magnitudes than meteors of PER (the period of line 11 is left out)", 1},
        {"a quarter meteor", "2:4.5", "2:4.25",
         "line 17: mags: count must be in steps of 0.5 (the period of line 11 is left out)", 1},
        {"times out of order", "period 2026-08-12 22:35 2026-08-12 23:40", "period 2026-08-12 22:00 2026-08-12 23:40",
         "line 24: period starts before the previous one ends (the period of line 24 is left out)", 1},
        {"end before start", "period 2026-08-12 21:30 2026-08-12 22:35", "period 2026-08-12 21:30 2026-08-12 21:00",
         "line 11: period: end must be after the start (the period of line 11 is left out)", 1},
        {"no such date", "2026-08-12 21:30", "2026-02-30 21:30",
         "line 11: period: needs start and end as YYYY-MM-DD HH:MM YYYY-MM-DD HH:MM (the period of line 11 is left out)",
         1},
        {"break as long as the period", "break 5", "break 65",
         "line 12: break: break must be shorter than the period (the period of line 11 is left out)", 1},
        {"no end", "end\n\nperiod", "\nperiod",
         "line 23: no end before the next period (the period of line 11 is left out)", 1},
        {"unknown key in a period", "clouds 10", "cloud 10",
         "line 13: unknown key in a period: cloud (the period of line 11 is left out)", 1},
        {"header number", "latitude 49.9101", "latitude 95", "line 7: latitude: latitude must be -90 to 90 degrees",
         2},
        {"header key", "country Czech Republic", "county Czech Republic", "line 5: unknown key: county", 2},
        {"header text", "observer Jana Nováková", "observer Jana Nov\xC3", "line 2: observer: text is not UTF-8", 2},
        {"zone", "zone +120", "zone +100", "line 9: zone: zone must be -12:00 to +14:00 in quarter hours", 2},
        {"huge number", "elevation 528", "elevation 99999999999999999999",
         "line 8: elevation: elevation must be -500 to 9000 m", 2},
    };
    for (const Damage& c : cases) {
        std::string text = good;
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.what;
        text.replace(at, c.from.size(), c.to);
        const WatchRead r = read_watch_text(text, "n.watch", table());
        EXPECT_TRUE(r.is_watch) << c.what;
        ASSERT_EQ(r.faults.size(), 1u) << c.what << ": " << (r.faults.empty() ? "" : r.faults[1]);
        EXPECT_EQ(r.faults[0], std::string("n.watch ") + c.fault) << c.what;
        EXPECT_EQ(r.watch.periods.size(), c.periods_kept) << c.what;
    }
}

TEST(WatchFile, TruncatedFilesKeepTheWholePeriodsBeforeTheCut) {
    const std::string good = watch_file_text(sample_watch());
    // A period is kept once its "end" is whole (the line end may be cut).
    const std::size_t first_end = good.find("\nend\n") + 4;
    for (std::size_t cut = 0; cut + 1 < good.size(); ++cut) {
        const WatchRead r = read_watch_text(good.substr(0, cut), "cut.watch", table());
        EXPECT_EQ(r.watch.periods.size(), cut >= first_end ? 1u : 0u) << cut;
        EXPECT_EQ(r.is_watch, cut >= std::string(WATCH_FILE_HEADER).size()) << cut;
    }
    const WatchRead r = read_watch_text(good.substr(0, good.size() - 4), "cut.watch", table());
    ASSERT_FALSE(r.faults.empty());
    EXPECT_NE(r.faults.back().find("the file ends inside the period (the period of line 24 is left out)"),
              std::string::npos)
        << r.faults.back();
}

TEST(WatchFile, OtherFilesAreNoWatch) {
    const struct {
        std::string text;
        const char* fault;
    } cases[] = {
        {"", "x.watch is empty: not a watch file"},
        {"vespera-watch 2\nobserver A\n", "x.watch line 1: watch file version 2 is newer than this program reads"},
        {"\"Here\",14.0,50.0,1\n", "x.watch line 1: not a watch file (the first line must be \"vespera-watch 1\")"},
        {std::string(WATCH_FILE_MOST_BYTES + 1, 'a'), "x.watch is larger than 1 MiB: not a watch file"},
    };
    for (const auto& c : cases) {
        const WatchRead r = read_watch_text(c.text, "x.watch", table());
        EXPECT_FALSE(r.is_watch);
        ASSERT_EQ(r.faults.size(), 1u);
        EXPECT_EQ(r.faults[0], c.fault);
    }
    const WatchRead missing = read_watch_file("/nonexistent/n.watch", table());
    EXPECT_FALSE(missing.is_watch);
    EXPECT_EQ(missing.faults, std::vector<std::string>{"/nonexistent/n.watch: cannot be read"});
}

TEST(WatchFile, TheExamplePerseidNightReadsWhole) {
    const WatchRead r = read_watch_file(std::string(VESPERA_SOURCE_DIR) + "/examples/perseids-2026.watch", table());
    ASSERT_TRUE(r.faults.empty()) << r.faults.front();
    ASSERT_EQ(r.watch.periods.size(), 5u);
    int perseids = 0;
    for (const WatchPeriod& p : r.watch.periods) {
        const WatchCount* c = watch_count_of(p, "PER");
        ASSERT_NE(c, nullptr);
        perseids += c->count;
        int halves = 0;
        for (int h : c->mag_halves) halves += h;
        EXPECT_EQ(halves, 2 * c->count);  // every Perseid has its magnitude
    }
    EXPECT_EQ(perseids, 187);
    // Written by the program it keeps its values (not its comments).
    const WatchRead again = read_watch_text(watch_file_text(r.watch), "again.watch", table());
    EXPECT_TRUE(again.faults.empty());
    EXPECT_EQ(again.watch, r.watch);
}

TEST(WatchFile, TheWriterRefusesWhatTheFileCouldNotHold) {
    Watch w = sample_watch();
    w.observer = "two\nlines";
    std::string why;
    EXPECT_FALSE(write_watch_file((temp_folder() / "never.watch").string(), w, &why));
    EXPECT_EQ(why, "observer: control character in the text");
    EXPECT_FALSE(fs::exists(temp_folder() / "never.watch"));
    fs::remove_all(temp_folder());
}

TEST(WatchFile, FileNamesHoldTheLocalDateAndSafeCharactersOnly) {
    Watch w = sample_watch();
    EXPECT_EQ(watch_file_name(w), "2026-08-12_ond-ejov-observatory.watch");
    w.periods[0].start_min = watch_minutes_of(2026, 8, 12, 23, 0);  // 01:00 local on the 13th
    EXPECT_EQ(watch_file_name(w), "2026-08-13_ond-ejov-observatory.watch");
    w.place.name = "../../etc/passwd";
    EXPECT_EQ(watch_file_name(w), "2026-08-13_etc-passwd.watch");
    w.place.name = "";
    w.periods.clear();
    EXPECT_EQ(watch_file_name(w), "undated_watch.watch");
}

TEST(WatchFile, TheFolderFollowsXdgDataHome) {
    EXPECT_EQ(watches_folder("/x/data", "/home/u"), "/x/data/vespera/watches");
    EXPECT_EQ(watches_folder("", "/home/u"), "/home/u/.local/share/vespera/watches");
    EXPECT_EQ(watches_folder("relative", "/home/u"), "/home/u/.local/share/vespera/watches");
    EXPECT_EQ(watches_folder("", ""), "");
}

}  // namespace
