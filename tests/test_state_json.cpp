// The state JSON of a run reads back to exactly the numbers the program
// holds: doubles to the last bit (the Julian date to the last digit),
// floats as the floats they are, in the shortest text that does so.
#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "app/state_json.h"
#include "tests/test_menu_support.h"

namespace {

// The texts of the numbers of one field: the value, or the items of an
// array.
std::vector<std::string> number_texts(const std::string& json, const std::string& name) {
    std::vector<std::string> out;
    // A top-level field starts its own line (nested objects may reuse names).
    const std::string key = "\n  \"" + name + "\": ";
    const std::size_t at = json.find(key);
    if (at == std::string::npos) return out;
    std::size_t p = at + key.size();
    const bool array = json[p] == '[';
    if (array) ++p;
    for (;;) {
        const std::size_t end = json.find_first_of(",]\n", p);
        out.push_back(json.substr(p, end - p));
        if (!array || json[end] == ']') break;
        p = end + 2;  // ", "
    }
    return out;
}

template <typename T>
T read_back(const std::string& text) {
    T v{};
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    EXPECT_EQ(r.ec, std::errc()) << text;
    EXPECT_EQ(r.ptr, text.data() + text.size()) << text;
    return v;
}

// Shortest: one digit less no longer gives the value back.
template <typename T>
void expect_exact_and_shortest(const std::string& name, const std::string& text, T held) {
    SCOPED_TRACE(name + " = " + text);
    EXPECT_EQ(read_back<T>(text), held);
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, held);
    EXPECT_EQ(text, std::string(buf, r.ptr));
}

}  // namespace

TEST(StateJson, NumbersReadBackExactly) {
    // A run on the real data, stepped and moved, so that the fields carry
    // many digits.
    menu_test::Program p(1280, 800, true);
    AppState& st = p.st;
    menu_test::run_script(st, "move 700 300\nkey +\nkey Right\nkey Up\nmove 900 500\nclick 900 500");
    const std::string json = state_to_json(st);

    const struct {
        const char* name;
        double held;
    } doubles[] = {{"julian_date", st.calc.astro.time.julian_date}, {"centuries_j2000", st.calc.astro.time.centuries_j2000}};
    for (const auto& d : doubles) {
        const std::vector<std::string> t = number_texts(json, d.name);
        ASSERT_EQ(t.size(), 1u) << d.name;
        expect_exact_and_shortest(d.name, t[0], d.held);
    }
    // The Julian date keeps its fraction of a day to the last digit: far
    // finer than a second.
    EXPECT_GT(number_texts(json, "julian_date")[0].size(), std::string("2461387.3764").size());

    const struct {
        const char* name;
        float held;
    } floats[] = {
        {"local_sidereal_time", st.calc.astro.time.local_sidereal_time},
        {"gmst_hours", st.calc.astro.time.gmst_hours},
        {"obliquity", st.calc.astro.time.obliquity},
        {"observer_latitude", st.look.place.observer_latitude},
        {"observer_longitude", st.look.place.observer_longitude},
        {"pointer_ra", st.calc.pointer_ra},
        {"pointer_alt", st.calc.pointer_alt},
        {"view_centre_lon", st.look.view.view_centre_lon},
        {"map_scale", st.look.view.map_scale},
        {"map_rotation", st.look.view.map_rotation},
        {"click_dec", st.look.view.click_dec},
        {"moon_ra", st.calc.astro.moon_ra},
        {"solar_longitude", st.calc.solar_longitude},
    };
    for (const auto& f : floats) {
        const std::vector<std::string> t = number_texts(json, f.name);
        ASSERT_EQ(t.size(), 1u) << f.name;
        expect_exact_and_shortest(f.name, t[0], f.held);
        // A reader that takes every number as a double and stores it
        // back into the float gets the same float.
        EXPECT_EQ(float(read_back<double>(t[0])), f.held) << f.name;
    }
    const std::vector<std::string> ra = number_texts(json, "body_ra");
    ASSERT_EQ(ra.size(), 8u);
    for (int i = 0; i < 8; ++i) expect_exact_and_shortest("body_ra", ra[std::size_t(i)], st.calc.astro.body_ra[i]);
}

// The Northern delta-Aquariids late in their period: the radiant, listed
// at 352 degrees at maximum, has drifted past 0h. Every right ascension
// of the active radiants in the JSON lies in 0..360 degrees, and theirs is
// the drifted place less a full turn.
TEST(StateJson, RadiantRightAscensionsWithinOneTurn) {
    menu_test::Program p(1280, 800, true);
    AppState& st = p.st;
    const int date[7] = {0, 20, 9, 2026, 22, 0, 0};
    for (int i = 1; i < 7; ++i) st.look.clock.work_time[i] = date[i];
    redraw(st);
    const std::string json = state_to_json(st);
    bool seen = false;
    for (std::size_t at = json.find("\"code\": "); at != std::string::npos; at = json.find("\"code\": ", at + 1)) {
        const std::string code = json.substr(at + 9, 3);
        const std::size_t ra_at = json.find("\"ra\": ", at) + 6;
        const double ra = read_back<double>(json.substr(ra_at, json.find(',', ra_at) - ra_at));
        SCOPED_TRACE(code);
        EXPECT_GE(ra, 0.0);
        EXPECT_LT(ra, 360.0);
        if (code == "NDA") {
            seen = true;
            // 352 + 0.79 deg/day over the 33 days since 18 August.
            EXPECT_NEAR(ra, 352 + 0.79 * 33 - 360, 1.0);
        }
    }
    EXPECT_TRUE(seen) << json;
}
