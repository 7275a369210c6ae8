// A program on the headless display over a data folder of its own that
// holds only udaje.dat (given text) and planet.dat (linked from the
// source tree, for the Sun and the planets), so that every redraw is cheap
// and a Save writes into the test's own folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/main_loop.h"
#include "app/render_script.h"
#include "tests/headless_options.h"
#include "tests/test_menu_support.h"

namespace locality_test {

namespace fs = std::filesystem;

inline std::string slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Five localities, the first the main one, and the horizon line.
inline constexpr const char FIVE_LOCALITIES[] =
    "\"Home\",7.15,51.3,1,\"CET\",\"CEST\",1\r\n"
    "\"Modra\",17.1626,48.2224,1,\"CET\",\"CEST\",0\r\n"
    "\"Ondrejov\",14.4652,49.5437,1,\"CET\",\"CEST\",0\r\n"
    "\"Tenerife\",-16.3035,28.1805,0,\"WET\",\"WEST\",0\r\n"
    "\"Boulder\",-105.1612,40.003,-7,\"MST\",\"MDT\",0\r\n"
    "\"\",0,0\r\n";

// A fresh folder with data/udaje.dat and a link to the real planet.dat.
inline fs::path make_data_root(const std::string& udaje) {
    std::string pattern = (fs::temp_directory_path() / "vespera-loc-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr);
    const fs::path root = pattern;
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    fs::create_directories(root / "data");
    std::ofstream(root / "data" / "udaje.dat", std::ios::binary) << udaje;
    fs::create_symlink(fs::path(VESPERA_SOURCE_DIR) / "data" / "planet.dat", root / "data" / "planet.dat");
    return root;
}

// A started program (first picture drawn) over `root` at the working time.
struct Session {
    AppState st;
    Session(const fs::path& root, const char* at, int w = 1280, int h = 800) {
        render_startup(st, headless_options(root.string(), w, h, at));
        run_pass(st);
    }
    ~Session() { shutdown(st); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    void script(const std::string& text) { menu_test::run_script(st, text); }
};

}  // namespace locality_test
