// The watch record: each check refuses what it should with its reason and
// takes the bounds themselves; the time arithmetic against ERFA's
// calendar; the editing helpers keep counts and magnitudes in step.
#include <erfa.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "watch/watch.h"

namespace {

// The comma expression calls load_shower_table only on the first call, when the function-local
// static is initialised, and throws away its result. Every later call returns the same table, so
// all the code checks below share one load.
const ShowerTable& table() {
    static ShowerTable t;
    static const bool loaded = (load_shower_table(t, std::string(VESPERA_SOURCE_DIR) + "/data/showers.tab"), true);
    (void)loaded;
    return t;
}

// A one-hour period from 22:00 on 12 August 2026, with LM 6.2 and the field at RA 300, Dec 60.
// Break, clouds and counts keep WatchPeriod's defaults. Tests copy it and change one member, so a
// refusal comes from that member alone.
WatchPeriod hour_period() {
    WatchPeriod p;
    p.start_min = watch_minutes_of(2026, 8, 12, 22, 0);
    p.end_min = p.start_min + 60;
    p.lm = 6.2f;
    p.field_ra = 300, p.field_dec = 60;
    return p;
}

// One row of the table: check returns the refusal text, and reason is the text it must equal.
struct Case {
    const char* what;
    std::function<std::string()> check;
    const char* reason;  // "" when taken
};

// Most bounds appear as a pair: the last value taken, then the first value refused. Examples are
// 80 and 81 bytes, 720 and 721 minutes, clouds 99 and 100, and RA 359.9 and 360. Each edge is
// therefore pinned on both sides.
TEST(WatchRecord, ChecksRefuseWithTheirReasonAndTakeTheirBounds) {
    const Case cases[] = {
        {"observer", [] { return watch_text_refusal("Jana Nováková"); }, ""},
        {"empty text", [] { return watch_text_refusal(""); }, ""},
        {"text 80 bytes", [] { return watch_text_refusal(std::string(80, 'a')); }, ""},
        {"text 81 bytes", [] { return watch_text_refusal(std::string(81, 'a')); }, "text longer than 80 bytes"},
        {"tab", [] { return watch_text_refusal("a\tb"); }, "control character in the text"},
        {"cut UTF-8", [] { return watch_text_refusal("Nov\xc3"); }, "text is not UTF-8"},
        {"stray continuation", [] { return watch_text_refusal("a\x80z"); }, "text is not UTF-8"},
        {"blank around", [] { return watch_text_refusal(" Ondrejov"); }, "blanks around the text"},
        {"IMO code", [] { return watch_imo_code_refusal("NOVJA"); }, ""},
        {"IMO code lower", [] { return watch_imo_code_refusal("novja"); }, "IMO code must be capitals and digits"},
        {"longitude 180", [] { return watch_longitude_refusal(180); }, ""},
        {"longitude 180.1", [] { return watch_longitude_refusal(180.1); }, "longitude must be -180 to 180 degrees"},
        {"latitude -90", [] { return watch_latitude_refusal(-90); }, ""},
        {"latitude NaN", [] { return watch_latitude_refusal(NAN); }, "latitude must be -90 to 90 degrees"},
        {"elevation", [] { return watch_elevation_refusal(9001); }, "elevation must be -500 to 9000 m"},
        {"zone 5:45", [] { return watch_zone_refusal(zone_of_minutes(345)); }, ""},
        {"zone 5:40", [] { return watch_zone_refusal(zone_of_minutes(340)); },
         "zone must be -12:00 to +14:00 in quarter hours"},
        {"times", [] { return watch_times_refusal(100, 160); }, ""},
        {"end at start", [] { return watch_times_refusal(100, 100); }, "end must be after the start"},
        {"end before start", [] { return watch_times_refusal(100, 40); }, "end must be after the start"},
        {"12 hours", [] { return watch_times_refusal(100, 100 + 720); }, ""},
        {"over 12 hours", [] { return watch_times_refusal(100, 100 + 721); }, "period longer than 12 hours"},
        {"before 1970", [] { return watch_times_refusal(-10, 50); }, "time must be 1970 to 2199"},
        {"order", [] { return watch_order_refusal(160, 160); }, ""},
        {"overlap", [] { return watch_order_refusal(160, 159); }, "period starts before the previous one ends"},
        {"break", [] { return watch_break_refusal(59, 60); }, ""},
        {"break = period", [] { return watch_break_refusal(60, 60); }, "break must be shorter than the period"},
        {"break < 0", [] { return watch_break_refusal(-1, 60); }, "break below 0 min"},
        {"clouds 99", [] { return watch_clouds_refusal(99); }, ""},
        {"clouds 100", [] { return watch_clouds_refusal(100); }, "clouds must be 0 to 99 %"},
        {"clouds -1", [] { return watch_clouds_refusal(-1); }, "clouds must be 0 to 99 %"},
        {"LM 8", [] { return watch_lm_refusal(8); }, ""},
        {"LM 0", [] { return watch_lm_refusal(0); }, "LM must be above 0, at most 8"},
        {"field", [] { return watch_field_refusal(359.9f, -90); }, ""},
        {"field RA 360", [] { return watch_field_refusal(360, 0); }, "field RA must be 0 to 360 degrees"},
        {"field Dec", [] { return watch_field_refusal(0, 90.5f); }, "field Dec must be -90 to 90 degrees"},
        {"count", [] { return watch_count_refusal(10000); }, ""},
        {"count 10001", [] { return watch_count_refusal(10001); }, "count must be at most 10000"},
        {"count 2.5", [] { return watch_count_refusal(2.5); }, "count must be a whole number"},
        {"count -1", [] { return watch_count_refusal(-1); }, "count must not be negative"},
        {"half", [] { return watch_half_count_refusal(3.5); }, ""},
        {"quarter", [] { return watch_half_count_refusal(3.25); }, "count must be in steps of 0.5"},
        {"magnitude -6", [] { return watch_magnitude_refusal(-6); }, ""},
        {"magnitude 8", [] { return watch_magnitude_refusal(8); }, "magnitude must be -6 to +7"},
        {"code PER", [] { return watch_code_refusal("PER", table()); }, ""},
        {"code ANT", [] { return watch_code_refusal("ANT", table()); }, ""},
        {"code SPO", [] { return watch_code_refusal("SPO", table()); }, ""},
        {"code unknown", [] { return watch_code_refusal("QQQ", table()); }, "unknown shower code QQQ"},
        {"custom radiant", [] { return watch_code_refusal("XXX", table()); }, "unknown shower code XXX"},
        {"code lower", [] { return watch_code_refusal("per", table()); }, "shower code must be three capital letters"},
        {"code long", [] { return watch_code_refusal("PERS", table()); }, "shower code must be three capital letters"},
    };
    // Every row goes through one EXPECT_EQ, so streaming c.what names the row that failed.
    for (const Case& c : cases) EXPECT_EQ(c.check(), c.reason) << c.what;
}

// mag_halves is indexed by magnitude + 6 and holds half-meteors. A meteor with a whole magnitude
// adds 2 to its class, and one between two classes adds 1 to each. The halves may total less than
// twice the count (meteors without a magnitude) but never more.
TEST(WatchRecord, MagnitudesMayFallShortOfTheCountButNeverExceedIt) {
    WatchCount c{"PER", 3, {}};
    // Indexes 8 and 9 are magnitudes +2 and +3. 3 + 3 = 6 halves make three meteors: count 3 fits,
    // count 2 (4 halves) is too small, and count 4 (8 halves) leaves one meteor unclassed.
    c.mag_halves[6 + 2] = 3, c.mag_halves[6 + 3] = 3;  // 1.5 at +2, 1.5 at +3
    EXPECT_EQ(watch_magnitudes_refusal(c), "");
    c.count = 2;
    EXPECT_EQ(watch_magnitudes_refusal(c), "more magnitudes than meteors of PER");
    c.count = 4;  // one meteor without a magnitude
    EXPECT_EQ(watch_magnitudes_refusal(c), "");
    c.mag_halves[0] = -1;
    EXPECT_EQ(watch_magnitudes_refusal(c), "magnitude count out of range");
}

// The whole-period check runs the field checks (break against length, each code against the table)
// and adds the cross-count checks: a repeated code and too many codes.
TEST(WatchRecord, APeriodIsCheckedWhole) {
    WatchPeriod p = hour_period();
    p.counts = {{"PER", 5, {}}, {"SPO", 2, {}}};
    EXPECT_EQ(watch_period_refusal(p, table()), "");
    WatchPeriod twice = p;
    twice.counts.push_back({"PER", 1, {}});
    EXPECT_EQ(watch_period_refusal(twice, table()), "PER counted twice");
    WatchPeriod unknown = p;
    unknown.counts[1].code = "ABC";
    EXPECT_EQ(watch_period_refusal(unknown, table()), "unknown shower code ABC");
    WatchPeriod long_break = p;
    long_break.break_min = 60;
    EXPECT_EQ(watch_period_refusal(long_break, table()), "break must be shorter than the period");
    WatchPeriod crowded = p;
    crowded.counts.clear();
    // This pushes WATCH_MOST_CODES + 1 entries, all SPO. The expected refusal is the code limit,
    // not "SPO counted twice", so the limit is checked before duplicates.
    for (int i = 0; i <= WATCH_MOST_CODES; ++i) crowded.counts.push_back({"SPO", 0, {}});
    EXPECT_EQ(watch_period_refusal(crowded, table()), "more than 16 codes in one period");
}

// Each date goes minutes → Julian date → calendar and back. eraCal2jd returns the date as the two
// parts djm0 + djm for 0h. Adding (hour·60 + minute)/1440 gives the Julian date of that minute.
// 1e-7 day is under 0.01 s. The dates cover the epoch, the 2000 leap day, 1 March of the non-leap
// year 2100, and the last minute of 2199.
TEST(WatchRecord, MinutesSince1970FollowTheCalendarOfErfa) {
    const int dates[][5] = {{1970, 1, 1, 0, 0},   {2000, 2, 29, 12, 0}, {2026, 8, 12, 23, 59},
                            {2026, 12, 31, 0, 1}, {2100, 3, 1, 6, 30},  {2199, 12, 31, 23, 59}};
    for (const auto& d : dates) {
        const long long m = watch_minutes_of(d[0], d[1], d[2], d[3], d[4]);
        double djm0, djm;
        ASSERT_EQ(eraCal2jd(d[0], d[1], d[2], &djm0, &djm), 0);
        EXPECT_NEAR(watch_julian_date(m), djm0 + djm + (d[3] * 60 + d[4]) / 1440.0, 1e-7) << d[0] << "-" << d[1];
        int y, mo, da, h, mi;
        watch_calendar_of(m, y, mo, da, h, mi);
        EXPECT_EQ((std::array<int, 5>{y, mo, da, h, mi}), (std::array<int, 5>{d[0], d[1], d[2], d[3], d[4]}));
    }
    // WATCH_LATEST_MIN is the first minute of 2200, one past the last minute that
    // watch_times_refusal accepts.
    EXPECT_EQ(WATCH_LATEST_MIN, watch_minutes_of(2200, 1, 1, 0, 0));
}

// The next period starts where the last ended and keeps its length, clouds, LM and field. It
// resets the break to 0 and keeps each code with count 0 and empty magnitudes. The old PER
// magnitudes at index 8 must not carry over.
TEST(WatchRecord, TheNextPeriodFollowsTheLastWithItsCodesAtZero) {
    WatchPeriod last = hour_period();
    last.end_min = last.start_min + 45;
    last.break_min = 5, last.clouds_percent = 10;
    last.counts = {{"PER", 7, {}}, {"SPO", 3, {}}};
    last.counts[0].mag_halves[8] = 4;
    WatchPeriod next;
    ASSERT_TRUE(watch_next_period(last, next));
    EXPECT_EQ(next.start_min, last.end_min);
    EXPECT_EQ(next.end_min - next.start_min, 45);
    EXPECT_EQ(next.break_min, 0);
    EXPECT_EQ(next.clouds_percent, 10);
    EXPECT_EQ(next.lm, last.lm);
    EXPECT_EQ(next.field_ra, last.field_ra);
    ASSERT_EQ(next.counts.size(), 2u);
    EXPECT_EQ(next.counts[0], (WatchCount{"PER", 0, {}}));
    EXPECT_EQ(next.counts[1], (WatchCount{"SPO", 0, {}}));
    EXPECT_EQ(watch_order_refusal(last.end_min, next.start_min), "");

    WatchPeriod at_end = last;
    // The start is set after end_min so it is taken from the new end. A period 45 minutes long
    // ending 10 minutes before WATCH_LATEST_MIN has no room for another 45 minutes, so
    // watch_next_period returns false.
    at_end.end_min = WATCH_LATEST_MIN - 10, at_end.start_min = at_end.end_min - 45;
    EXPECT_FALSE(watch_next_period(at_end, next));
}

// watch_add_meteor creates the PER entry on first use. Each add raises count by one and, given a
// magnitude, adds two halves: 2 to one class, or 1 + 1 when the half flag is set.
TEST(WatchRecord, MeteorsAddedAndRemovedKeepCountAndMagnitudesInStep) {
    WatchPeriod p = hour_period();
    EXPECT_EQ(watch_add_meteor(p, "PER", 2), "");
    // The half flag puts one half at +3 (index 9) and one at +4 (index 10).
    EXPECT_EQ(watch_add_meteor(p, "PER", 3, true), "");  // between +3 and +4
    EXPECT_EQ(watch_add_meteor(p, "PER"), "");           // no magnitude
    const WatchCount* per = watch_count_of(p, "PER");
    ASSERT_NE(per, nullptr);
    EXPECT_EQ(per->count, 3);
    // Trace: +2 gave index 8 two halves, and the half gave indexes 9 and 10 one each. That is 4
    // halves for 2 meteors, plus one meteor without a magnitude, so the count is 3.
    EXPECT_EQ(per->mag_halves[2 + 6], 2);
    EXPECT_EQ(per->mag_halves[3 + 6], 1);
    EXPECT_EQ(per->mag_halves[4 + 6], 1);
    EXPECT_EQ(watch_magnitudes_refusal(*per), "");

    // Refusals leave the period as it was.
    const WatchPeriod before = p;
    EXPECT_EQ(watch_add_meteor(p, "PER", 8), "magnitude must be -6 to +7");
    // +7 is the last class, so a half has no class above it to go to.
    EXPECT_EQ(watch_add_meteor(p, "PER", 7, true), "no class after magnitude +7");
    EXPECT_EQ(watch_add_meteor(p, "PER", WATCH_NO_MAGNITUDE, true), "a half needs a magnitude");
    EXPECT_EQ(watch_remove_meteor(p, "PER", 5), "no meteor of that magnitude to remove");
    EXPECT_EQ(watch_remove_meteor(p, "PER", 4, true), "no meteor of that magnitude to remove");
    EXPECT_EQ(watch_remove_meteor(p, "SPO"), "no meteor of SPO to remove");
    EXPECT_EQ(p, before);

    // With count 3 and 4 halves, a meteor without a magnitude exists, so a plain removal takes it.
    // After that, count 2 holds exactly 4 halves. Another plain removal would leave more halves
    // than meteors, so it is refused and the caller must name the class.
    EXPECT_EQ(watch_remove_meteor(p, "PER"), "");  // the one without magnitude
    EXPECT_EQ(watch_remove_meteor(p, "PER"), "remove it from its magnitude class");
    // Removing with the half flag takes one half from +3 and one from +4, undoing the add above.
    EXPECT_EQ(watch_remove_meteor(p, "PER", 3, true), "");
    EXPECT_EQ(watch_remove_meteor(p, "PER", 2), "");
    EXPECT_EQ(watch_count_of(p, "PER")->count, 0);
    EXPECT_EQ(watch_count_of(p, "PER")->mag_halves[8], 0);
    EXPECT_EQ(watch_remove_meteor(p, "PER"), "no meteor of PER to remove");
}

// A refused add must leave the count at WATCH_MOST_COUNT, not one above it.
TEST(WatchRecord, AddingStopsAtTheBounds) {
    WatchPeriod p = hour_period();
    p.counts.push_back({"PER", WATCH_MOST_COUNT, {}});
    EXPECT_EQ(watch_add_meteor(p, "PER"), "count must be at most 10000");
    EXPECT_EQ(p.counts[0].count, WATCH_MOST_COUNT);
    p.counts.clear();
    // Sixteen distinct codes fill WATCH_MOST_CODES. watch_add_meteor takes no shower table, so
    // codes such as AAA are accepted here. The seventeenth code is refused and the period's size
    // stays at the limit.
    const char* codes[] = {"AAA", "BBB", "CCC", "DDD", "EEE", "FFF", "GGG", "HHH",
                           "III", "JJJ", "KKK", "LLL", "MMM", "NNN", "OOO", "PPP"};
    for (const char* c : codes) EXPECT_EQ(watch_add_meteor(p, c), "");
    EXPECT_EQ(watch_add_meteor(p, "SPO"), "no room for another code");
    EXPECT_EQ(p.counts.size(), std::size_t(WATCH_MOST_CODES));
}

}  // namespace
