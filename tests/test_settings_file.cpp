// Settings file udaje.dat: reader, writer and the atomic replacement.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "state/app_settings.h"
#include "state/app_state.h"
#include "settings/locality_panel.h"
#include "settings/settings_file.h"
#include "support/atomic_file.h"

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

void spit(const fs::path& p, const std::string& text) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << text;
}

// Packed dd.mmss to degrees, written out independently of the program.
double packed_deg(double sign, int d, int m, int s) { return sign * (d + m / 60.0 + s / 3600.0); }

// A fresh working directory with an empty data/ folder.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/vespera_settings_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        fs::create_directory(root / "data");
        st.data.data_root = root.string();
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path file() const { return root / "data" / "udaje.dat"; }
    std::vector<std::string> data_dir_names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(root / "data")) names.push_back(e.path().filename().string());
        return names;
    }
    void read_text(const std::string& text) {
        spit(file(), text);
        read_settings(st);
    }

    fs::path root;
    AppState st;
};

const char* const FIVE_LINES =
    "\"Alpha\",7.15,51.3,1,\"CET\",\"CEST\",0\r\n"
    "\"Bravo\",-19.08,-33.4512,-4,\"CLT\",\"CLST\",0\r\n"
    "\"Charlie\",0.5,0,0,\"UT\",\"BST\",0\r\n"
    "\"Delta\",-104.012,30.4017,-6,\"CST\",\"CDT\",0\r\n"
    "\"Echo\",139.42,35.4,9,\"JST\",\"JDT\",0\r\n"
    "\"hz\",-3,12\r\n";

}  // namespace

TEST_F(SettingsFile, MissingFileLeavesEverythingEmpty) {
    st.look.settings.localities[2].loc_name = "stale";
    read_settings(st);
    EXPECT_EQ(st.look.settings.selected_locality, 0);
    EXPECT_EQ(st.look.place.observer_longitude, 0.0f);
    EXPECT_EQ(st.look.place.observer_latitude, 0.0f);
    EXPECT_EQ(st.look.place.zone_offset.minutes, 0);
    EXPECT_EQ(st.look.settings.horizon_prefix, "");
    EXPECT_EQ(st.look.settings.horizon_dy, 0);
    EXPECT_EQ(st.look.settings.horizon_dx, 0);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(st.look.settings.localities[i].loc_name, "") << i;
        EXPECT_EQ(st.look.settings.localities[i].loc_main, 0) << i;
        EXPECT_EQ(st.look.settings.localities[i].loc_lon, 0.0f) << i;
    }
}

TEST_F(SettingsFile, MainLocalityIsAppliedWithItsZone) {
    std::string text = FIVE_LINES;
    text.replace(text.find("\"CEST\",0"), 8, "\"CEST\",1");
    read_text(text);
    EXPECT_EQ(st.look.settings.selected_locality, 1);
    EXPECT_NEAR(st.look.place.observer_longitude, packed_deg(1, 7, 15, 0) / 15.0, 1e-6);
    EXPECT_NEAR(st.look.place.observer_latitude, packed_deg(1, 51, 30, 0) * M_PI / 180.0, 1e-6);
    EXPECT_EQ(st.look.place.zone_offset.minutes, 60);
    EXPECT_EQ(st.look.place.alt_zone_offset.minutes, 120);
    EXPECT_EQ(st.look.place.zone_abbr, "CET");
    EXPECT_EQ(st.look.place.alt_zone_abbr, "CEST");
    EXPECT_EQ(st.look.settings.horizon_prefix, "hz");
    EXPECT_EQ(st.look.settings.horizon_dy, -3);
    EXPECT_EQ(st.look.settings.horizon_dx, 12);
}

TEST_F(SettingsFile, TwoMainsTheLaterWinsAndBothKeepTheirMark) {
    std::string text = FIVE_LINES;
    text.replace(text.find("\"CLST\",0"), 8, "\"CLST\",1");
    text.replace(text.find("\"CDT\",0"), 7, "\"CDT\",1");
    read_text(text);
    EXPECT_EQ(st.look.settings.selected_locality, 4);
    EXPECT_EQ(st.look.settings.localities[2].loc_main, 1);
    EXPECT_EQ(st.look.settings.localities[4].loc_main, 1);
    // West and south are negative: -104 deg 01' 20" and the zone of Delta.
    EXPECT_NEAR(st.look.place.observer_longitude, packed_deg(-1, 104, 1, 20) / 15.0, 1e-5);
    EXPECT_NEAR(st.look.place.observer_latitude, packed_deg(1, 30, 40, 17) * M_PI / 180.0, 1e-6);
    EXPECT_EQ(st.look.place.zone_offset.minutes, -360);
    EXPECT_EQ(st.look.place.zone_abbr, "CST");
}

TEST_F(SettingsFile, SouthernWesternLocalityKeepsItsSigns) {
    std::string text = FIVE_LINES;
    text.replace(text.find("\"CLST\",0"), 8, "\"CLST\",1");
    read_text(text);
    EXPECT_EQ(st.look.settings.selected_locality, 2);
    EXPECT_NEAR(st.look.place.observer_longitude, packed_deg(-1, 19, 8, 0) / 15.0, 1e-6);
    EXPECT_NEAR(st.look.place.observer_latitude, packed_deg(-1, 33, 45, 12) * M_PI / 180.0, 1e-6);
    EXPECT_EQ(st.look.settings.localities[2].loc_lon, -19.08f);
}

// Each line is read on its own: a short or overlong line damages only its
// own locality, never shifts the fields of the next one.
TEST_F(SettingsFile, ShortAndLongRowsStayConfinedToTheirLine) {
    struct Case {
        const char* what;
        std::string text;
    };
    const std::string l1 = "\"Alpha\",7.15,51.3,1,\"CET\",\"CEST\",0\r\n";
    const std::string l3 = "\"Charlie\",0.5,0,0,\"UT\",\"BST\",1\r\n";
    const std::string rest = "\"Delta\",1,2,3,\"A\",\"B\",0\r\n\"Echo\",1,2,3,\"A\",\"B\",0\r\n\"hz\",-3,12\r\n";
    const std::vector<Case> cases = {
        {"short row", l1 + "\"Short\",12.3\r\n" + l3 + rest},
        {"overlong row", l1 + "\"Short\",12.3,0,0,\"\",\"\",0,1,1,1,\"x\"\r\n" + l3 + rest},
        {"unclosed quote", l1 + "\"Short,12.3\r\n" + l3 + rest},
        {"LF only", "\"Alpha\",7.15,51.3,1,\"CET\",\"CEST\",0\n\"Short\",12.3\n\"Charlie\",0.5,0,0,\"UT\",\"BST\",1\n" + rest},
    };
    for (const Case& c : cases) {
        AppState fresh;
        fresh.data.data_root = st.data.data_root;
        spit(file(), c.text);
        read_settings(fresh);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fresh.look.settings.localities[1].loc_name, "Alpha");
        EXPECT_EQ(fresh.look.settings.localities[1].loc_zone.minutes, 60);
        EXPECT_EQ(fresh.look.settings.localities[2].loc_main, 0);
        EXPECT_EQ(fresh.look.settings.localities[2].loc_zone.minutes, 0);
        EXPECT_EQ(fresh.look.settings.localities[2].loc_abbr, "");
        EXPECT_EQ(fresh.look.settings.localities[3].loc_name, "Charlie");
        EXPECT_EQ(fresh.look.settings.localities[3].loc_abbr_dst, "BST");
        EXPECT_EQ(fresh.look.settings.selected_locality, 3);
        EXPECT_EQ(fresh.look.settings.horizon_prefix, "hz");
        EXPECT_EQ(fresh.look.settings.horizon_dx, 12);
    }
}

TEST_F(SettingsFile, TruncatedFileLeavesTheRestEmpty) {
    read_text("\"Alpha\",7.15,51.3,1,\"CET\",\"CEST\",1\r\n\"Bravo\",-19.08");
    EXPECT_EQ(st.look.settings.selected_locality, 1);
    // The cut line cannot be told apart into its fields: not used, kept.
    EXPECT_EQ(st.look.settings.localities[2].loc_name, "");
    EXPECT_EQ(st.look.settings.localities[2].loc_lon, 0.0f);
    EXPECT_EQ(st.look.settings.kept_lines[2], "\"Bravo\",-19.08");
    for (int i = 3; i <= 5; ++i) EXPECT_EQ(st.look.settings.localities[i].loc_name, "") << i;
    EXPECT_EQ(st.look.settings.horizon_prefix, "");
    EXPECT_EQ(st.look.settings.horizon_dy, 0);
    ASSERT_EQ(st.ui.data_problems.size(), 2u);
    EXPECT_EQ(st.ui.data_problems[0], file().string() + " line 2: 2 fields where 7 belong; locality 2 is not used (a save keeps the line)");
    EXPECT_EQ(st.ui.data_problems[1], file().string() + " ends before line 3 of 6; the lines after it are left empty");
}

TEST_F(SettingsFile, LongTextsAreCutToTheirWidth) {
    read_text(
        "\"Twenty-five characters!!\",1,2,3,\"ABCDEFG\",\"abcdefgh\",0\r\n"
        // 19 ASCII characters and a two-byte letter: the letter is not split.
        "\"Observatory  Ondrej\xC5\x99ov\",1,2,3,\"A\",\"B\",0\r\n");
    EXPECT_EQ(st.look.settings.localities[1].loc_name, "Twenty-five characte");
    EXPECT_EQ(st.look.settings.localities[1].loc_name.size(), 20u);
    EXPECT_EQ(st.look.settings.localities[1].loc_abbr, "ABCDE");
    EXPECT_EQ(st.look.settings.localities[1].loc_abbr_dst, "abcde");
    EXPECT_EQ(st.look.settings.localities[2].loc_name, "Observatory  Ondrej");
}

// Prefixes may name a subfolder of data/ with either slash; absolute paths
// and ".." are refused, told, kept aside and written back unchanged.
TEST_F(SettingsFile, HorizonPrefixStaysBelowTheDataFolder) {
    struct Case {
        std::string prefix;
        bool safe;
    };
    const std::vector<Case> cases = {
        {"horizon", true},          {"", true},
        {"my horizon 2", true},     {"h.v1", true},
        {"../horizon", false},      {"..", false},
        {"sub/horizon", true},      {"/etc/passwd", false},
        {"pano\\", true},           {"a\\b", true},
        {"sub\\horizon", true},     {"sub/../../x", false},
        {"sub\\..\\x", false},      {"\\abs", false},
        {"C:horizon", false},       {"a..b", true},
        {std::string("h\x01z"), false}, {std::string("h\x7Fz"), false},
        {std::string(201, 'h'), false}, {std::string(200, 'h'), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_safe_horizon_prefix(c.prefix), c.safe) << c.prefix;
        AppState fresh;
        fresh.data.data_root = st.data.data_root;
        spit(file(), std::string(5, '\n') + "\"" + c.prefix + "\",4,5\r\n");
        read_settings(fresh);
        EXPECT_EQ(fresh.look.settings.horizon_prefix, c.safe ? c.prefix : std::string()) << c.prefix;
        // A line with control characters is not read at all: no offsets.
        const bool control = c.prefix.find_first_of("\x01\x7F") != std::string::npos;
        EXPECT_EQ(fresh.look.settings.horizon_dy, control ? 0 : 4);
        EXPECT_EQ(fresh.look.settings.horizon_dx, control ? 0 : 5);
        EXPECT_EQ(fresh.ui.data_problems.size(), c.safe ? 0u : 1u) << c.prefix;
        // A save keeps what the file said, refused or not.
        ASSERT_TRUE(write_settings(fresh));
        const std::string text = slurp(file());
        EXPECT_NE(text.find("\"" + c.prefix + "\",4,5\r\n"), std::string::npos) << c.prefix;
    }
    // A backslash separates folders in the paths built from the prefix.
    EXPECT_EQ(horizon_prefix_path("sub\\horizon"), "sub/horizon");
}

// Numbers out of their range are refused one by one with a line naming the
// file; the field keeps its default and nothing else of the row is lost.
TEST_F(SettingsFile, OutOfRangeValuesAreRefusedAndTold) {
    struct Case {
        const char* row;  // line 1
        const char* last; // line 6
        float lon, lat;
        int zone_minutes, main, dy, dx;
        std::size_t problems;
    };
    const Case cases[] = {
        {"\"A\",7.15,51.3,1,\"C\",\"D\",1", "\"\",3,4", 7.15f, 51.3f, 60, 1, 3, 4, 0},
        {"\"A\",180,-90,-12,\"C\",\"D\",0", "\"\",40000,-40000", 180, -90, -720, 0, 40000, -40000, 0},
        {"\"A\",1e38,51.3,1,\"C\",\"D\",1", "\"\",0,0", 0, 51.3f, 60, 1, 0, 0, 1},
        {"\"A\",180.01,90.01,15,\"C\",\"D\",2", "\"\",0,0", 0, 0, 0, 0, 0, 0, 4},
        {"\"A\",1e39,-1e39,2147483647,\"C\",\"D\",-1", "\"\",2147483647,-2147483648", 0, 0, 0, 0, 0, 0, 4},  // beyond float: read as 0
        {"\"A\",-1e38,-91,-13,\"C\",\"D\",0", "\"\",40001,0", 0, 0, 0, 0, 0, 0, 4},
        // Zones of quarter hours as written (+hhmm), and as typed by hand.
        {"\"A\",1,2,+0530,\"C\",\"D\",0", "\"\",0,0", 1, 2, 330, 0, 0, 0, 0},
        {"\"A\",1,2,-0930,\"C\",\"D\",0", "\"\",0,0", 1, 2, -570, 0, 0, 0, 0},
        {"\"A\",1,2,+1245,\"C\",\"D\",0", "\"\",0,0", 1, 2, 765, 0, 0, 0, 0},
        {"\"A\",1,2, 5:45 ,\"C\",\"D\",0", "\"\",0,0", 1, 2, 345, 0, 0, 0, 0},
        {"\"A\",1,2,-3.5,\"C\",\"D\",0", "\"\",0,0", 1, 2, -210, 0, 0, 0, 0},
        {"\"A\",1,2,,\"C\",\"D\",0", "\"\",0,0", 1, 2, 0, 0, 0, 0, 0},  // an empty field: UT, as always
        // Refused zones keep UT: not quarter hours, beyond +14, no zone.
        {"\"A\",1,2,+0520,\"C\",\"D\",0", "\"\",0,0", 1, 2, 0, 0, 0, 0, 1},
        {"\"A\",1,2,+1415,\"C\",\"D\",0", "\"\",0,0", 1, 2, 0, 0, 0, 0, 1},
        {"\"A\",1,2,530,\"C\",\"D\",0", "\"\",0,0", 1, 2, 0, 0, 0, 0, 1},
        {"\"A\",1,2,1e0,\"C\",\"D\",0", "\"\",0,0", 1, 2, 0, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        AppState fresh;
        fresh.data.data_root = st.data.data_root;
        spit(file(), std::string(c.row) + "\r\n\r\n\r\n\r\n\r\n" + c.last + "\r\n");
        read_settings(fresh);
        const Locality& loc = fresh.look.settings.localities[1];
        EXPECT_EQ(loc.loc_name, "A");
        EXPECT_FLOAT_EQ(loc.loc_lon, c.lon);
        EXPECT_FLOAT_EQ(loc.loc_lat, c.lat);
        EXPECT_EQ(loc.loc_zone.minutes, c.zone_minutes);
        EXPECT_EQ(loc.loc_main, c.main);
        EXPECT_EQ(loc.loc_abbr_dst, "D");
        EXPECT_EQ(fresh.look.settings.horizon_dy, c.dy);
        EXPECT_EQ(fresh.look.settings.horizon_dx, c.dx);
        ASSERT_EQ(fresh.ui.data_problems.size(), c.problems) << testing::PrintToString(fresh.ui.data_problems);
        for (const std::string& line : fresh.ui.data_problems) EXPECT_NE(line.find("udaje.dat"), std::string::npos) << line;
        EXPECT_TRUE(std::isfinite(fresh.look.place.observer_longitude));
    }
}

// Failed writes are told with the system's reason and leave the old file
// whole; a symbolic link is written through and stays a link.
TEST_F(SettingsFile, FailedWritesAreToldAndLinksAreKept) {
    st.look.settings.localities[1].loc_name = "New";
    std::string reason;

    // A folder where the file should be.
    fs::create_directory(file());
    EXPECT_FALSE(write_settings(st, &reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_TRUE(fs::is_directory(file()));
    fs::remove(file());

    // A link to a file in another folder: the target is replaced.
    fs::create_directory(root / "elsewhere");
    spit(root / "elsewhere" / "mine.dat", FIVE_LINES);
    fs::create_symlink("../elsewhere/mine.dat", file());
    reason.clear();
    ASSERT_TRUE(write_settings(st, &reason)) << reason;
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_EQ(slurp(root / "elsewhere" / "mine.dat").substr(0, 6), "\"New\",");
    EXPECT_EQ(data_dir_names(), std::vector<std::string>{"udaje.dat"});
    fs::remove(file());

    // A link loop cannot be written and is told.
    fs::create_symlink("udaje.dat", file());
    reason.clear();
    EXPECT_FALSE(write_settings(st, &reason));
    EXPECT_FALSE(reason.empty());
    fs::remove(file());

    // A read-only folder (not for root, who may write anywhere).
    spit(file(), FIVE_LINES);
    fs::permissions(root / "data", fs::perms::owner_read | fs::perms::owner_exec);
    if (::geteuid() != 0) {
        reason.clear();
        EXPECT_FALSE(write_settings(st, &reason));
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(slurp(file()), FIVE_LINES);
    }
    fs::permissions(root / "data", fs::perms::owner_all);
}

TEST_F(SettingsFile, WriteThenReadRoundTrips) {
    const Locality table[6] = {
        {},
        {"Ondrejov Observatory", 14.4652f, 49.5455f, zone_of_hours(1), "CET", "CEST", 0},
        {"a, name with comma", -19.08f, -33.4512f, zone_of_hours(-4), "CLT", "CLST", 1},
        {"", 0.5f, 0.0001f, zone_of_hours(0), "", "", 0},
        {"West", -104.012f, 30.4017f, zone_of_hours(-6), "CST", "CDT", 0},
        {"Far east", 179.5959f, -89.5959f, zone_of_hours(12), "NZST", "NZDT", 0},
    };
    for (int i = 1; i <= 5; ++i) st.look.settings.localities[i] = table[i];
    st.look.settings.selected_locality = 2;
    st.look.settings.horizon_prefix = "pano";
    st.look.settings.horizon_dy = -7;
    st.look.settings.horizon_dx = 1234;
    write_settings(st);

    const std::string text = slurp(file());
    EXPECT_EQ(text, format_settings(st));
    size_t crlf = 0;
    for (size_t p = 0; (p = text.find("\r\n", p)) != std::string::npos; p += 2) ++crlf;
    EXPECT_EQ(crlf, 6u);
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
    EXPECT_NE(text.find("\"West\",-104.012,30.4017,-6,\"CST\",\"CDT\",0\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find(",0.5,0.0001,0,"), std::string::npos) << text;

    AppState back;
    back.data.data_root = st.data.data_root;
    read_settings(back);
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back.look.settings.localities[i].loc_name, table[i].loc_name);
        EXPECT_EQ(back.look.settings.localities[i].loc_lon, table[i].loc_lon);
        EXPECT_EQ(back.look.settings.localities[i].loc_lat, table[i].loc_lat);
        EXPECT_EQ(back.look.settings.localities[i].loc_zone, table[i].loc_zone);
        EXPECT_EQ(back.look.settings.localities[i].loc_abbr, table[i].loc_abbr);
        EXPECT_EQ(back.look.settings.localities[i].loc_abbr_dst, table[i].loc_abbr_dst);
        EXPECT_EQ(back.look.settings.localities[i].loc_main, table[i].loc_main);
    }
    EXPECT_EQ(back.look.settings.selected_locality, 2);
    EXPECT_EQ(back.look.settings.horizon_prefix, "pano");
    EXPECT_EQ(back.look.settings.horizon_dy, -7);
    EXPECT_EQ(back.look.settings.horizon_dx, 1234);
    // Nothing but the settings file is left in data/.
    EXPECT_EQ(data_dir_names(), std::vector<std::string>{"udaje.dat"});
}

// A file of whole-hour zones is written back byte for byte as it was read
// (the form every earlier version wrote); zones of quarter hours are
// written as +hhmm, read back the same, and applied with summer time an
// hour east.
TEST_F(SettingsFile, QuarterHourZonesSurviveSaveAndRead) {
    read_text(FIVE_LINES);
    EXPECT_EQ(format_settings(st), FIVE_LINES);
    EXPECT_TRUE(st.ui.data_problems.empty());

    const struct {
        int zone_minutes;
        const char* written;
    } zones[] = {{330, ",+0530,"}, {-210, ",-0330,"}, {765, ",+1245,"}, {-570, ",-0930,"}, {345, ",+0545,"}};
    for (int i = 1; i <= 5; ++i) st.look.settings.localities[i].loc_zone = zone_of_minutes(zones[i - 1].zone_minutes);
    st.look.settings.localities[5].loc_main = 1;
    st.look.settings.selected_locality = 5;
    ASSERT_TRUE(write_settings(st));
    const std::string text = slurp(file());
    for (const auto& z : zones) EXPECT_NE(text.find(z.written), std::string::npos) << z.written << "\n" << text;
    // Only the zones and the main mark changed.
    EXPECT_EQ(text,
              "\"Alpha\",7.15,51.3,+0530,\"CET\",\"CEST\",0\r\n"
              "\"Bravo\",-19.08,-33.4512,-0330,\"CLT\",\"CLST\",0\r\n"
              "\"Charlie\",0.5,0,+1245,\"UT\",\"BST\",0\r\n"
              "\"Delta\",-104.012,30.4017,-0930,\"CST\",\"CDT\",0\r\n"
              "\"Echo\",139.42,35.4,+0545,\"JST\",\"JDT\",1\r\n"
              "\"hz\",-3,12\r\n");

    AppState back;
    back.data.data_root = st.data.data_root;
    read_settings(back);
    EXPECT_TRUE(back.ui.data_problems.empty());
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(back.look.settings.localities[i].loc_zone.minutes, zones[i - 1].zone_minutes) << i;
    EXPECT_EQ(back.look.settings.selected_locality, 5);
    EXPECT_EQ(back.look.place.zone_offset.minutes, 345);
    EXPECT_EQ(back.look.place.alt_zone_offset.minutes, 405);
    EXPECT_EQ(format_settings(back), text);
}

// A refused zone is told with the text the file holds and why.
TEST_F(SettingsFile, RefusedZoneIsToldWithItsText) {
    const struct {
        const char* field;
        const char* told;
    } cases[] = {
        {"+0520", "zone +0520 refused (not in steps of 15 minutes)"},
        {"15", "zone 15 refused (not -12 to 14 hours)"},
        {"-12:15", "zone -12:15 refused (not -12 to 14 hours)"},
        {"5h30", "zone 5h30 refused (not hours or +hhmm)"},
        {"123456789012345678901234567890", "zone 12345678901234567890 refused (not hours or +hhmm)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        AppState fresh;
        fresh.data.data_root = st.data.data_root;
        spit(file(), std::string("\"A\",1,2,") + c.field + ",\"C\",\"D\",1\r\n");
        read_settings(fresh);
        ASSERT_GE(fresh.ui.data_problems.size(), 1u);  // and the lines the file lacks
        EXPECT_NE(fresh.ui.data_problems[0].find("udaje.dat line 1: "), std::string::npos) << fresh.ui.data_problems[0];
        EXPECT_NE(fresh.ui.data_problems[0].find(c.told), std::string::npos) << fresh.ui.data_problems[0];
        EXPECT_EQ(fresh.look.place.zone_offset.minutes, 0);
        EXPECT_EQ(fresh.look.settings.localities[1].loc_abbr, "C");
    }
}

// Saved at a free position, locality 1 becomes the main one and the only
// one: the main mark the last stored locality had is taken off, so that
// the file does not hold two.
TEST_F(SettingsFile, SavingAFreePositionMarksOnlyLocalityOne) {
    st.look.settings.localities[1] = {"One", 1, 1, zone_of_hours(0), "A", "B", 0};
    st.look.settings.localities[3] = {"Three", 3, 3, zone_of_hours(0), "A", "B", 1};
    st.look.settings.selected_locality = 0;  // moved away with the W/E/N/S keys
    write_settings(st);
    EXPECT_EQ(st.look.settings.localities[1].loc_main, 1);
    EXPECT_EQ(st.look.settings.localities[3].loc_main, 0);
    EXPECT_EQ(st.look.settings.selected_locality, 0);
    AppState back;
    back.data.data_root = st.data.data_root;
    read_settings(back);
    for (int i = 1; i <= LOCALITY_COUNT; ++i) EXPECT_EQ(back.look.settings.localities[i].loc_main, i == 1 ? 1 : 0) << i;
    EXPECT_EQ(back.look.settings.selected_locality, 1);
}

// Characters that would end a quoted item early are replaced, so the rest
// of the line still reads back in place.
TEST_F(SettingsFile, QuotesAndLineBreaksInTextsCannotBreakTheFile) {
    st.look.settings.localities[1] = {"say \"hi\"\r\nx", 7.15f, 51.3f, zone_of_hours(1), "C\"T", "C\nST", 0};
    st.look.settings.localities[2] = {"Next", 1.5f, 2.5f, zone_of_hours(2), "X", "Y", 1};
    st.look.settings.selected_locality = 2;
    st.look.settings.horizon_prefix = "../../etc/x";  // never written out
    write_settings(st);
    AppState back;
    back.data.data_root = st.data.data_root;
    read_settings(back);
    EXPECT_EQ(back.look.settings.localities[1].loc_name, "say 'hi'  x");
    EXPECT_EQ(back.look.settings.localities[1].loc_lat, 51.3f);
    EXPECT_EQ(back.look.settings.localities[1].loc_abbr, "C'T");
    EXPECT_EQ(back.look.settings.localities[1].loc_abbr_dst, "C ST");
    EXPECT_EQ(back.look.settings.localities[2].loc_name, "Next");
    EXPECT_EQ(back.look.settings.selected_locality, 2);
    EXPECT_EQ(back.look.settings.horizon_prefix, "");
}

TEST(SettingsNumber, PlainDecimalWithFewestDigits) {
    struct Case {
        float v;
        const char* text;
    };
    const Case cases[] = {
        {7.15f, "7.15"},         {51.3f, "51.3"},       {0.5f, "0.5"},
        {-19.08f, "-19.08"},     {0.0f, "0"},           {-0.0f, "0"},
        {100.0f, "100"},         {1e-5f, "0.00001"},    {123456.7f, "123456.7"},
        {1.2345678f, "1.2345678"}, {1e7f, "10000000"},   {-104.012f, "-104.012"},
        {179.5959f, "179.5959"}, {NAN, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(format_settings_number(c.v), c.text) << c.v;
}

TEST_F(SettingsFile, WriteIntoAMissingFolderCreatesNothing) {
    fs::remove_all(root / "data");
    st.look.settings.localities[1].loc_name = "x";
    write_settings(st);  // not reported, must not crash
    EXPECT_FALSE(fs::exists(root / "data"));
    EXPECT_FALSE(replace_file_atomically((root / "nowhere" / "f").string(), "abc"));
}

// A write that fails part-way (here: the file-size limit hit after 16
// bytes) leaves the previous file whole and removes the temporary file.
TEST_F(SettingsFile, FailedWriteLeavesTheOldFileIntact) {
    const std::string old_text = FIVE_LINES;
    spit(file(), old_text);
    for (int i = 1; i <= 5; ++i) st.look.settings.localities[i] = {"Replacement name", 1, 2, zone_of_hours(3), "A", "B", 0};

    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    small.rlim_cur = 16;
    sighandler_t old_handler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool ok = replace_file_atomically(file().string(), format_settings(st));
    write_settings(st);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, old_handler);

    EXPECT_FALSE(ok);
    EXPECT_EQ(slurp(file()), old_text);
    EXPECT_EQ(data_dir_names(), std::vector<std::string>{"udaje.dat"});
}

// A process killed in the middle of writing (SIGXFSZ at the size limit)
// never leaves a torn settings file behind.
TEST_F(SettingsFile, CrashDuringTheWriteLeavesTheOldFileIntact) {
    // The default ("fast") death-test style forks, so the child writes into
    // this test's folder.
    const std::string old_text = FIVE_LINES;
    spit(file(), old_text);
    for (int i = 1; i <= 5; ++i) st.look.settings.localities[i] = {"Replacement name", 1, 2, zone_of_hours(3), "A", "B", 0};
    EXPECT_EXIT(
        {
            struct rlimit small;
            getrlimit(RLIMIT_FSIZE, &small);
            small.rlim_cur = 16;
            setrlimit(RLIMIT_FSIZE, &small);
            signal(SIGXFSZ, SIG_DFL);
            write_settings(st);
            _exit(0);
        },
        ::testing::KilledBySignal(SIGXFSZ), "");
    EXPECT_EQ(slurp(file()), old_text);
    // The killed writer's partial temporary file is all it left behind.
    std::vector<std::string> names = data_dir_names();
    ASSERT_EQ(names.size(), 2u);
    const std::string orphan = names[0] == "udaje.dat" ? names[1] : names[0];
    EXPECT_EQ(orphan.rfind("udaje.dat.", 0), 0u);
    EXPECT_EQ(fs::file_size(root / "data" / orphan), 16u);
    AppState back;
    back.data.data_root = st.data.data_root;
    read_settings(back);
    EXPECT_EQ(back.look.settings.localities[1].loc_name, "Alpha");
}

// The shipped settings file: five localities, Ondrejov main, prefix
// "horizon", and the writer reproduces it byte for byte.
TEST(SettingsCommitted, ShippedFileReadsAndRewritesIdentically) {
    AppState st;
    st.data.data_root = VESPERA_SOURCE_DIR;
    read_settings(st);
    EXPECT_EQ(st.look.settings.selected_locality, 1);
    EXPECT_EQ(st.look.settings.localities[1].loc_name, "Ondrejov Observatory");
    EXPECT_NEAR(st.look.place.observer_latitude, packed_deg(1, 49, 54, 55) * M_PI / 180.0, 1e-6);
    EXPECT_NEAR(st.look.place.observer_longitude, packed_deg(1, 14, 46, 52) / 15.0, 1e-6);
    EXPECT_EQ(st.look.place.zone_offset.minutes, 60);
    EXPECT_EQ(st.look.place.zone_abbr, "CET");
    EXPECT_EQ(st.look.place.alt_zone_abbr, "CEST");
    EXPECT_EQ(st.look.settings.horizon_prefix, "horizon");
    EXPECT_EQ(st.look.settings.horizon_dy, 0);
    EXPECT_EQ(st.look.settings.horizon_dx, 0);
    int mains = 0;
    for (int i = 1; i <= 5; ++i) {
        EXPECT_FALSE(st.look.settings.localities[i].loc_name.empty()) << i;
        EXPECT_LE(std::fabs(st.look.settings.localities[i].loc_lat), 90.0f) << i;
        EXPECT_LE(std::fabs(st.look.settings.localities[i].loc_lon), 180.0f) << i;
        mains += st.look.settings.localities[i].loc_main;
    }
    EXPECT_EQ(mains, 1);
    EXPECT_EQ(format_settings(st), slurp(fs::path(VESPERA_SOURCE_DIR) / "data" / "udaje.dat"));
}

// The observer's dark-sky LM is an optional last field of a locality's
// line: absent it is 6.5 and a line at 6.5 is written without it, so files
// of older versions read and are written back unchanged.
TEST_F(SettingsFile, DarkSkyLimitingMagnitudeIsAnOptionalLastField) {
    const std::string old_lines =
        "\"A\",14.4652,49.5455,1,\"CET\",\"CEST\",1\r\n"
        "\"B\",17.1626,48.2224,1,\"CET\",\"CEST\",0,5.8\r\n"
        "\"C\",0,0,0,\"\",\"\",0,9.5\r\n"
        "\"D\",0,0,0,\"\",\"\",0,nan\r\n"
        "\"E\",0,0,0,\"\",\"\",0,6.5\r\n"
        "\"\",0,0\r\n";
    spit(file(), old_lines);
    std::vector<std::string> problems;
    read_settings(st.look.settings, st.look.place, file().string(), problems);
    const SettingsState& t = st.look.settings;
    EXPECT_FLOAT_EQ(t.localities[1].loc_sky_lm, 6.5f);
    EXPECT_FLOAT_EQ(t.localities[2].loc_sky_lm, 5.8f);
    EXPECT_FLOAT_EQ(t.localities[3].loc_sky_lm, 6.5f);
    EXPECT_FLOAT_EQ(t.localities[4].loc_sky_lm, 6.5f);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("line 3: dark-sky LM 9.5 refused (not within 3..8)"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("line 4: dark-sky LM"), std::string::npos) << problems[1];
    const std::string written = format_settings(st.look.settings);
    EXPECT_NE(written.find("\"A\",14.4652,49.5455,1,\"CET\",\"CEST\",1\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find(",0,5.8\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("\"E\",0,0,0,\"\",\"\",0\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("\"C\",0,0,0,\"\",\"\",0,9.5\r\n"), std::string::npos) << "a refused line goes back as it stood";
}

// A locality line that cannot be told apart into its fields is named with
// its line number and not used; the other localities stay usable; a save
// writes the damaged line back as it stood, and so a line with a refused
// value (with the current main mark), until the locality is edited.
TEST_F(SettingsFile, DamagedLinesAreToldAndSavedAsTheyStood) {
    struct Case {
        const char* label;
        std::string line2;
        std::string told;  // "" for a line read whole
        bool used;         // locality 2 read (possibly with a refused value)
    };
    const Case cases[] = {
        {"whole", "\"Bravo\",-19.08,-33.4512,-4,\"CLT\",\"CLST\",0", "", true},
        {"unbalanced quote", "\"Bravo,-19.08,-33.4512,-4,\"CLT\",\"CLST\",0", "line 2: a quote is not closed", false},
        {"quote inside a name", "Bra\"vo\",-19.08,-33.4512,-4,\"CLT\",\"CLST\",0",
         "line 2: a quote out of place in field 1", false},
        {"quoted number", "\"Bravo\",\"-19.08\",-33.4512,-4,\"CLT\",\"CLST\",0", "line 2: a quote out of place in field 2", false},
        {"too few fields", "\"Bravo\",-19.08,-33.4512,-4", "line 2: 4 fields where 7 belong", false},
        {"too many fields", "\"Bravo\",-19.08,-33.4512,-4,\"CLT\",\"CLST\",0,6.5,9", "line 2: 9 fields where 7 belong", false},
        {"refused dark-sky LM", "\"Bravo\",-19.08,-33.4512,-4,\"CLT\",\"CLST\",0,9", "line 2: dark-sky LM 9 refused", true},
        {"a control character", std::string("\"Bra\x01vo\",-19.08,-33.4512,-4,\"CLT\",\"CLST\",0"),
         "line 2: control characters", false},
        {"a tab", "\"Bravo\",\t-19.08,-33.4512,-4,\"CLT\",\"CLST\",0", "line 2: control characters", false},
        {"two numbers in a field", "\"Bravo\",-19 08,-33.4512,-4,\"CLT\",\"CLST\",0",
         "line 2: field 2 holds more than one number", false},
        {"refused longitude", "\"Bravo\",190.5,-33.4512,-4,\"CLT\",\"CLST\",0", "line 2: longitude 190.5 refused", true},
        {"zone -2147483648", "\"Bravo\",-19.08,-33.4512,-2147483648,\"CLT\",\"CLST\",0", "line 2: zone -2147483648 refused",
         true},
    };
    const std::string l1 = "\"Alpha\",7.15,51.3,1,\"CET\",\"CEST\",1\r\n";
    const std::string rest = "\"Charlie\",0.5,0,0,\"UT\",\"BST\",0\r\n\"Delta\",-104.012,30.4017,-6,\"CST\",\"CDT\",0\r\n"
                             "\"Echo\",139.42,35.4,9,\"JST\",\"JDT\",0\r\n\"hz\",-3,12\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        AppState fresh;
        fresh.data.data_root = st.data.data_root;
        const std::string text = l1 + c.line2 + "\r\n" + rest;
        spit(file(), text);
        read_settings(fresh);
        const SettingsState& s = fresh.look.settings;
        EXPECT_EQ(s.localities[1].loc_name, "Alpha");
        EXPECT_EQ(s.localities[3].loc_name, "Charlie");
        EXPECT_EQ(s.localities[5].loc_zone.minutes, 9 * 60);
        EXPECT_EQ(s.selected_locality, 1);
        EXPECT_EQ(s.horizon_prefix, "hz");
        EXPECT_EQ(s.localities[2].loc_name, c.used ? "Bravo" : "");
        if (c.told.empty()) {
            EXPECT_TRUE(fresh.ui.data_problems.empty()) << fresh.ui.data_problems.front();
        } else {
            ASSERT_EQ(fresh.ui.data_problems.size(), 1u);
            EXPECT_EQ(fresh.ui.data_problems[0].rfind(file().string() + " " + c.told, 0), 0u)
                << fresh.ui.data_problems[0];
        }
        // Saved: the file as it was, every line.
        ASSERT_TRUE(write_settings(fresh));
        if (!c.told.empty()) {
            EXPECT_EQ(slurp(file()), text);
        }
        // Choosing another main locality changes the mark of a line whose
        // fields can be told apart, and nothing else of it.
        select_locality(fresh.look.settings, fresh.look.place, 3);
        ASSERT_TRUE(write_settings(fresh));
        const std::string saved = slurp(file());
        if (c.label == std::string("refused longitude")) {
            EXPECT_NE(saved.find("\"Bravo\",190.5,-33.4512,-4,\"CLT\",\"CLST\",0\r\n"), std::string::npos);
        }
        if (!c.used && !c.told.empty()) {
            EXPECT_NE(saved.find(c.line2 + "\r\n"), std::string::npos);
        }
        // Typing into the locality makes it the user's own.
        EXPECT_EQ(edit_stored_locality(fresh.look.settings, 2, LOC_FIELD_NAME, "Typed"), "");
        EXPECT_TRUE(fresh.look.settings.kept_lines[2].empty());
        ASSERT_TRUE(write_settings(fresh));
        EXPECT_NE(slurp(file()).find("\"Typed\","), std::string::npos);
    }
}

// A text of 4096 characters, the longest a text item keeps, comes back
// whole through the file (here a refused horizon prefix, kept as read).
TEST_F(SettingsFile, ALongTextRoundTripsWhole) {
    const std::string prefix(4096, 'p');
    read_text(std::string(5, '\n') + "\"" + prefix + "\",4,5\r\n");
    EXPECT_EQ(st.look.settings.refused_horizon_prefix, prefix);
    EXPECT_EQ(st.look.settings.horizon_dx, 5);
    ASSERT_TRUE(write_settings(st));
    AppState again;
    again.data.data_root = st.data.data_root;
    read_settings(again);
    EXPECT_EQ(again.look.settings.refused_horizon_prefix, prefix);
    EXPECT_EQ(again.look.settings.horizon_dy, 4);
    EXPECT_EQ(again.look.settings.horizon_dx, 5);
}

// A damaged sixth line: told, no horizon set used, saved as it stood
// while the offsets are not changed.
TEST_F(SettingsFile, DamagedHorizonLineIsKept) {
    std::string text = std::string(FIVE_LINES).substr(0, std::string(FIVE_LINES).rfind("\"hz\"")) + "\"hz,-3,12\r\n";
    text.replace(text.find(",0\r\n"), 4, ",1\r\n");  // Alpha the main locality
    read_text(text);
    EXPECT_EQ(st.look.settings.horizon_prefix, "");
    ASSERT_EQ(st.ui.data_problems.size(), 1u) << st.ui.data_problems[0] << "|" << st.ui.data_problems[1];
    EXPECT_NE(st.ui.data_problems[0].find("line 6: a quote is not closed; no horizon picture set is used"),
              std::string::npos);
    ASSERT_TRUE(write_settings(st));
    EXPECT_EQ(slurp(file()), text);
    st.look.settings.horizon_dx = 3;  // adjusted by hand: the fields take over
    ASSERT_TRUE(write_settings(st));
    EXPECT_NE(slurp(file()).find("\"\",0,3\r\n"), std::string::npos);
}

// A byte-order mark before the first line is skipped; a kept first line
// that itself starts with one keeps it through a save.
TEST_F(SettingsFile, ByteOrderMarksAreSkippedAndKept) {
    read_text("\xEF\xBB\xBF" + std::string(FIVE_LINES));
    EXPECT_EQ(st.look.settings.localities[1].loc_name, "Alpha");
    EXPECT_TRUE(st.ui.data_problems.empty());

    const std::string damaged = "\xEF\xBB\xBF\xEF\xBB\xBF" "Alpha,1\r\n";
    AppState fresh;
    fresh.data.data_root = st.data.data_root;
    spit(file(), damaged + std::string(FIVE_LINES).substr(std::string(FIVE_LINES).find("\r\n") + 2));
    read_settings(fresh);
    EXPECT_EQ(fresh.look.settings.kept_lines[1], "\xEF\xBB\xBF" "Alpha,1");
    ASSERT_TRUE(write_settings(fresh));
    AppState again;
    again.data.data_root = st.data.data_root;
    read_settings(again);
    EXPECT_EQ(again.look.settings.kept_lines[1], "\xEF\xBB\xBF" "Alpha,1");
}

// Night mode is line 7, written only when on: a file of an older version
// (six lines) reads with night mode off, a file with it reads back byte
// for byte, and its first six lines are what an older version reads and
// writes (it stops after line 6). A line 7 other than 1 or 0 is named
// with file and line and refused.
TEST_F(SettingsFile, NightModeIsAnOptionalSeventhLine) {
    std::vector<std::string> problems;
    st.look.settings.night_mode = SWITCH_ON;  // a read starts from off
    spit(file(), FIVE_LINES);
    read_settings(st.look.settings, st.look.place, file().string(), problems);
    EXPECT_EQ(st.look.settings.night_mode, SWITCH_OFF);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(format_settings(st.look.settings), FIVE_LINES) << "off writes no line 7";

    const std::string with_night = std::string(FIVE_LINES) + "1\r\n";
    spit(file(), with_night);
    read_settings(st.look.settings, st.look.place, file().string(), problems);
    EXPECT_EQ(st.look.settings.night_mode, SWITCH_ON);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(format_settings(st.look.settings), with_night);

    const struct {
        const char* line7;
        int night;
        const char* told;  // "" when nothing is told
    } cases[] = {
        {"0", SWITCH_OFF, ""},
        {"", SWITCH_OFF, ""},
        {"2", SWITCH_OFF, "udaje.dat line 7: night mode \"2\" refused (not 0 or 1)"},
        {" 1", SWITCH_OFF, "line 7: night mode \" 1\" refused"},
        {"1,0", SWITCH_OFF, "line 7: night mode \"1,0\" refused"},
        {"yes\x01", SWITCH_OFF, "line 7: night mode \"yes?\" refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line7);
        problems.clear();
        spit(file(), std::string(FIVE_LINES) + c.line7 + "\r\n");
        read_settings(st.look.settings, st.look.place, file().string(), problems);
        EXPECT_EQ(st.look.settings.night_mode, c.night);
        EXPECT_EQ(st.look.settings.horizon_prefix, "hz") << "line 6 reads as before";
        if (*c.told == '\0') {
            EXPECT_TRUE(problems.empty()) << problems.front();
        } else {
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_NE(problems[0].find(c.told), std::string::npos) << problems[0];
        }
        EXPECT_EQ(format_settings(st.look.settings), FIVE_LINES) << "a save writes night mode as it is: off";
    }

    // A damaged horizon line is kept as it stood; line 7 still reads.
    std::string damaged = FIVE_LINES;
    damaged.replace(damaged.find("\"hz\",-3,12"), std::string("\"hz\",-3,12").size(), "\"hz\",-3");
    problems.clear();
    spit(file(), damaged + "1\r\n");
    read_settings(st.look.settings, st.look.place, file().string(), problems);
    EXPECT_EQ(st.look.settings.night_mode, SWITCH_ON);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("line 6:"), std::string::npos) << problems[0];
    EXPECT_EQ(format_settings(st.look.settings), damaged + "1\r\n");
}
