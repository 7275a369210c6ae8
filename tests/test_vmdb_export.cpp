// The export to the IMO Visual Meteor Database: the headers are the
// columns imo-vmdb's readers require (imo_vmdb/csv_import/session.py,
// rate.py, magnitudes.py), each row holds its values in the importer's
// units and forms, line by line; what the importer would refuse is
// refused here first.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "watch/vmdb_export.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> split(const std::string& line, char sep) {
    std::vector<std::string> out(1);
    for (char c : line) {
        if (c == sep) out.emplace_back();
        else out.back() += c;
    }
    return out;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) out.push_back(l);
    return out;
}

Watch small_watch() {
    Watch w;
    w.observer = "Jana \"JN\" Nováková";
    w.place.name = "Ondřejov; dome 2";
    w.place.country = "Czech Republic";
    w.place.longitude = 14.7803, w.place.latitude = 49.9101, w.place.elevation_m = 528;
    WatchPeriod p;
    p.start_min = watch_minutes_of(2026, 8, 12, 22, 40);
    p.end_min = watch_minutes_of(2026, 8, 12, 23, 40);
    p.break_min = 6, p.clouds_percent = 10, p.lm = 6.4f, p.field_ra = 320, p.field_dec = 50;
    p.counts = {{"PER", 3, {}}, {"SPO", 2, {}}, {"KCG", 0, {}}};
    p.counts[0].mag_halves[-1 + 6] = 1, p.counts[0].mag_halves[0 + 6] = 1;  // between -1 and 0
    p.counts[0].mag_halves[2 + 6] = 4;
    p.counts[1].mag_halves[4 + 6] = 2;  // one of the two sporadics without magnitude
    w.periods.push_back(p);
    return w;
}

TEST(VmdbExport, HeadersHoldExactlyTheColumnsTheImporterRequires) {
    const std::set<std::string> sessions = {"session id", "observer id", "actual observer name", "latitude",
                                            "longitude",  "elevation",   "city",                 "country"};
    const std::set<std::string> rates = {"rate id", "user id", "obs session id", "start date", "end date",
                                         "ra",      "decl",    "teff",           "f",          "lm",
                                         "shower",  "method",  "number"};
    std::set<std::string> magnitudes = {"magnitude id", "user id", "obs session id", "shower", "start date", "end date"};
    for (int i = 1; i <= 6; ++i) magnitudes.insert("mag n" + std::to_string(i));
    for (int i = 0; i <= 7; ++i) magnitudes.insert("mag " + std::to_string(i));
    const auto as_set = [](const char* header) {
        const std::vector<std::string> v = split(header, ';');
        EXPECT_EQ(std::set<std::string>(v.begin(), v.end()).size(), v.size()) << header;
        return std::set<std::string>(v.begin(), v.end());
    };
    EXPECT_EQ(as_set(VMDB_SESSIONS_HEADER), sessions);
    EXPECT_EQ(as_set(VMDB_RATES_HEADER), rates);
    EXPECT_EQ(as_set(VMDB_MAGNITUDES_HEADER), magnitudes);
    // The magnitude columns from the brightest, as the classes are kept.
    const std::vector<std::string> m = split(VMDB_MAGNITUDES_HEADER, ';');
    EXPECT_EQ(m[6], "mag n6");
    EXPECT_EQ(m[19], "mag 7");
}

TEST(VmdbExport, RowsHoldTheValuesInTheImportersUnits) {
    const Watch w = small_watch();
    ASSERT_EQ(vmdb_export_refusal(w), "");
    const VmdbTexts t = vmdb_export_texts(w);
    const long long session = watch_minutes_of(2026, 8, 12, 22, 40);
    const std::string id = std::to_string(session);
    // Elevation in km; texts with a semicolon or a quote in quotes.
    EXPECT_EQ(lines_of(t.sessions), (std::vector<std::string>{
                                        VMDB_SESSIONS_HEADER,
                                        id + ";;\"Jana \"\"JN\"\" Nováková\";49.9101;14.7803;0.528;"
                                             "\"Ondřejov; dome 2\";Czech Republic"}));
    // Teff in hours (54 min), f = 100 / (100 - 10), one row a code.
    const std::string period = "2026-08-12 22:40:00;2026-08-12 23:40:00";
    EXPECT_EQ(lines_of(t.rates),
              (std::vector<std::string>{VMDB_RATES_HEADER,
                                        std::to_string(session * 16) + ";;" + id + ";" + period +
                                            ";320.0;50.0;0.9000;1.1111;6.40;PER;;3",
                                        std::to_string(session * 16 + 1) + ";;" + id + ";" + period +
                                            ";320.0;50.0;0.9000;1.1111;6.40;SPO;;2",
                                        std::to_string(session * 16 + 2) + ";;" + id + ";" + period +
                                            ";320.0;50.0;0.9000;1.1111;6.40;KCG;;0"}));
    // Halves as ".5"; no row for a code without magnitudes.
    EXPECT_EQ(lines_of(t.magnitudes),
              (std::vector<std::string>{VMDB_MAGNITUDES_HEADER,
                                        std::to_string(session * 16) + ";;" + id + ";PER;" + period +
                                            ";0;0;0;0;0;0.5;0.5;0;2;0;0;0;0;0",
                                        std::to_string(session * 16 + 1) + ";;" + id + ";SPO;" + period +
                                            ";0;0;0;0;0;0;0;0;0;0;1;0;0;0"}));
}

TEST(VmdbExport, WhatTheImporterRefusesIsRefusedFirst) {
    Watch none = small_watch();
    none.periods.clear();
    EXPECT_EQ(vmdb_export_refusal(none), "the watch has no period");
    Watch lone_half = small_watch();
    lone_half.periods[0].counts[0].mag_halves[0 + 6] = 0;  // -1:0.5 alone
    EXPECT_EQ(vmdb_export_refusal(lone_half),
              "the magnitudes of PER of 2026-08-12 22:40:00 have a half without a neighbouring half");
    Watch split_halves = small_watch();
    split_halves.periods[0].counts[0].mag_halves[0 + 6] = 0;
    split_halves.periods[0].counts[0].mag_halves[1 + 6] = 1;  // -1:0.5 0:0 1:0.5
    EXPECT_NE(vmdb_export_refusal(split_halves), "");
    Watch long_period = small_watch();
    long_period.periods[0].end_min = long_period.periods[0].start_min + 8 * 60;
    EXPECT_EQ(vmdb_export_refusal(long_period),
              "a period of 2026-08-12 22:40:00 has more than 7 hours of effective time");
    long_period.periods[0].break_min = 61;
    EXPECT_EQ(vmdb_export_refusal(long_period), "");
}

TEST(VmdbExport, TheThreeFilesAreWrittenUnderTheWatchsName) {
    const fs::path d = fs::temp_directory_path() / ("vespera-vmdb-" + std::to_string(::getpid()));
    fs::create_directories(d);
    const Watch w = small_watch();
    std::string why;
    std::vector<std::string> written;
    ASSERT_TRUE(write_vmdb_files(d.string(), w, &why, &written)) << why;
    const std::vector<std::string> names = {"2026-08-12_ond-ejov-dome-2-sessions.csv", "2026-08-12_ond-ejov-dome-2-rates.csv",
                                            "2026-08-12_ond-ejov-dome-2-magnitudes.csv"};
    EXPECT_EQ(vmdb_file_names(w), names);
    ASSERT_EQ(written.size(), 3u);
    const VmdbTexts t = vmdb_export_texts(w);
    const std::string* texts[] = {&t.sessions, &t.rates, &t.magnitudes};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(written[i], (d / names[i]).string());
        std::ifstream in(written[i], std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        EXPECT_EQ(s.str(), *texts[i]);
    }
    EXPECT_FALSE(write_vmdb_files((d / "missing").string(), w, &why));
    EXPECT_NE(why.find("missing/2026-08-12_ond-ejov-dome-2-sessions.csv: "), std::string::npos) << why;
    fs::remove_all(d);
}

}  // namespace
