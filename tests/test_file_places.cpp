// Where the programs find their data and keep the files they write, and
// the pixel enlargement for HiDPI desktops.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "state/app_settings.h"
#include "app/data_places.h"
#include "datafiles/data_directory.h"
#include "display/display.h"

namespace fs = std::filesystem;

namespace {

struct TempDir {
    fs::path root;
    TempDir() {
        root = fs::temp_directory_path() / ("vespera_places_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    ~TempDir() { fs::remove_all(root); }
};

std::string slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

void put(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

}  // namespace

TEST(DataPlaces, OrderOfTheSourcesAndWhereWrittenFilesGo) {
    struct Case {
        const char* name;
        DataPlaceInputs in;
        DataSource source;
        const char* data_root;
        const char* config_dir;
        bool warns;
    };
    // `build`: the program runs from the build tree of a checkout at /src.
    auto in = [](const char* opt, const char* env, bool cwd, bool installed, const char* xdg, const char* home,
                 bool build = true) {
        DataPlaceInputs i;
        i.data_option = opt, i.env_data = env, i.cwd_has_data = cwd;
        i.from_build_tree = build, i.source_root = build ? "/src" : "", i.source_has_data = build;
        i.installed_root = "/usr/share/vespera", i.installed_has_data = installed;
        i.xdg_config_home = xdg, i.home = home;
        return i;
    };
    const Case cases[] = {
        {"option first", in("/opt/d", "/env/d", true, true, "/x", "/h"), DataSource::Option, "/opt/d", "/x/vespera", false},
        {"then environment", in("", "/env/d", true, true, "", "/h"), DataSource::Environment, "/env/d", "/h/.config/vespera", false},
        {"then a checkout keeps its data/", in("", "", true, true, "/x", "/h"), DataSource::Checkout, ".", "", false},
        {"a build started elsewhere reads its checkout", in("", "", false, true, "/x", "/h"), DataSource::SourceTree, "/src", "/x/vespera", false},
        {"an installed program ignores a stray data/", in("", "", true, true, "/x", "/h", false), DataSource::Installed, "/usr/share/vespera", "/x/vespera", false},
        {"then the installation", in("", "", false, true, "/x", "/h", false), DataSource::Installed, "/usr/share/vespera", "/x/vespera", false},
        {"relative XDG_CONFIG_HOME is ignored", in("", "", false, true, "rel", "/h", false), DataSource::Installed, "/usr/share/vespera", "/h/.config/vespera", false},
        {"nothing found is told", in("", "", true, false, "/x", "/h", false), DataSource::Missing, ".", "/x/vespera", true},
        {"no home is told", in("", "", false, true, "", "", false), DataSource::Installed, "/usr/share/vespera", "", true},
    };
    for (const Case& c : cases) {
        const DataPlaces p = choose_data_places(c.in);
        EXPECT_EQ(p.source, c.source) << c.name;
        EXPECT_EQ(p.data_root, c.data_root) << c.name;
        EXPECT_EQ(p.config_dir, c.config_dir) << c.name;
        EXPECT_EQ(!p.warning.empty(), c.warns) << c.name;
    }
}

TEST(DataPlaces, WatchFilesLiveInTheDataHomeEvenInACheckout) {
    DataPlaceInputs in;
    in.from_build_tree = true, in.cwd_has_data = true;  // a checkout keeps its settings in data/
    in.xdg_data_home = "/x/data", in.home = "/h";
    EXPECT_EQ(choose_data_places(in).watches_dir, "/x/data/vespera/watches");
    in.xdg_data_home = "relative";
    EXPECT_EQ(choose_data_places(in).watches_dir, "/h/.local/share/vespera/watches");
    in.home = "";
    EXPECT_EQ(choose_data_places(in).watches_dir, "");
}

TEST(WritableFiles, SeededOnceFromTheDataFolderWhichIsNeverWritten) {
    TempDir t;
    const fs::path data = t.root / "share" / "data";
    put(data / "udaje.dat", "shipped\n");
    put(data / "sets" / "alpsl.dat", "line\n");
    const std::string root = (t.root / "share").string(), cfg = (t.root / "cfg" / "vespera").string();

    // Without a settings folder the data folder's own copy is used.
    EXPECT_EQ(writable_file_path(root, "", "udaje.dat"), data_file_path(root, "udaje.dat"));

    const std::string own = writable_file_path(root, cfg, "udaje.dat");
    EXPECT_EQ(fs::path(own), fs::path(cfg) / "udaje.dat");
    EXPECT_EQ(slurp(own), "shipped\n");
    // Once there, the own copy wins: a changed shipped file does not replace it.
    put(own, "mine\n");
    put(data / "udaje.dat", "new release\n");
    EXPECT_EQ(slurp(writable_file_path(root, cfg, "udaje.dat")), "mine\n");
    // Prefixes with folders get their folders.
    EXPECT_EQ(slurp(writable_file_path(root, cfg, "sets/alpsl.dat")), "line\n");
    // A file the data folder lacks is not made up, but its folder is ready
    // for the writer.
    const std::string mask = writable_file_path(root, cfg, "sets/newc.bmp");
    EXPECT_FALSE(fs::exists(mask));
    EXPECT_TRUE(fs::is_directory(fs::path(mask).parent_path()));
    EXPECT_EQ(slurp(data / "udaje.dat"), "new release\n");
    EXPECT_FALSE(fs::exists(data / "sets" / "newc.bmp"));
}

TEST(WritableFiles, SettingsSavedIntoTheSettingsFolder) {
    TempDir t;
    fs::create_directories(t.root / "share" / "data");
    fs::copy_file(fs::path(VESPERA_SOURCE_DIR) / "data" / "udaje.dat", t.root / "share" / "data" / "udaje.dat");
    const std::string shipped = slurp(t.root / "share" / "data" / "udaje.dat");
    static AppState st;
    st = AppState{};
    st.data.data_root = (t.root / "share").string();
    st.data.config_dir = (t.root / "cfg").string();
    read_settings(st);
    st.look.settings.horizon_dx = 9;
    ASSERT_TRUE(write_settings(st));
    EXPECT_EQ(slurp(t.root / "share" / "data" / "udaje.dat"), shipped);
    EXPECT_NE(slurp(t.root / "cfg" / "udaje.dat").find("\"horizon\",0,9"), std::string::npos);
}

TEST(Scale, DefaultFromTheDesktopWidth) {
    const struct {
        int asked, desktop_w, scale;
    } cases[] = {{0, 1920, 1}, {0, 2879, 1}, {0, 2880, 2}, {0, 3840, 2}, {1, 3840, 1}, {3, 1920, 3}};
    for (const auto& c : cases) EXPECT_EQ(desktop_scale(c.asked, c.desktop_w), c.scale) << c.asked << " " << c.desktop_w;
}

TEST(Scale, EnlargedPictureRepeatsEachPixelWithoutSmoothing) {
    Picture p = make_picture(3, 2);
    for (int i = 0; i < 6; ++i) p.px[std::size_t(i)] = rgb(10 * i, 255 - i, i);
    const Picture big = enlarge_picture(p, 3);
    ASSERT_EQ(big.w, 9);
    ASSERT_EQ(big.h, 6);
    for (int y = 0; y < big.h; ++y)
        for (int x = 0; x < big.w; ++x)
            ASSERT_EQ(big.px[std::size_t(y * big.w + x)], p.px[std::size_t((y / 3) * 3 + x / 3)]) << x << "," << y;
    const Picture same = enlarge_picture(p, 1);
    EXPECT_EQ(same.w, 3);
    EXPECT_EQ(same.px, p.px);
}

// A settings folder that cannot be used: the settings still come from the
// data folder (the localities are there), the start-up tells the folder
// and the reason in one line, a Save fails naming the folder, and nothing
// is written into the data folder.
TEST(WritableFiles, UnusableSettingsFolderIsToldAndTheDataFolderRead) {
    struct Case {
        const char* name;
        const char* config;   // under the temporary root
        const char* blocker;  // a plain file made first, under the root
        const char* reason;
    };
    const Case cases[] = {
        {"a file in its place", "cfg", "cfg", "is a file, not a folder"},
        {"cannot be made under a file", "file/vespera", "file", "cannot be made (Not a directory)"},
    };
    for (const Case& c : cases) {
        TempDir t;
        fs::create_directories(t.root / "share" / "data");
        fs::copy_file(fs::path(VESPERA_SOURCE_DIR) / "data" / "udaje.dat", t.root / "share" / "data" / "udaje.dat");
        const std::string shipped = slurp(t.root / "share" / "data" / "udaje.dat");
        put(t.root / c.blocker, "not a folder\n");
        static AppState st;
        st = AppState{};
        st.data.data_root = (t.root / "share").string();
        st.data.config_dir = (t.root / c.config).string();
        read_settings(st);
        EXPECT_FALSE(st.look.settings.localities[1].loc_name.empty()) << c.name;
        ASSERT_EQ(st.ui.data_problems.size(), 1u) << c.name;
        EXPECT_EQ(st.ui.data_problems[0], "settings folder " + st.data.config_dir + " " + c.reason +
                                           ": the settings are read from the data folder and cannot be saved")
            << c.name;
        std::string reason;
        EXPECT_FALSE(write_settings(st, &reason)) << c.name;
        EXPECT_EQ(reason, st.data.config_dir + " " + c.reason) << c.name;
        EXPECT_EQ(slurp(t.root / "share" / "data" / "udaje.dat"), shipped) << c.name;
        EXPECT_EQ(slurp(t.root / c.blocker), "not a folder\n") << c.name;
    }
}

// A folder without the right to write, for a user other than root (root
// may write anywhere): the check runs in a child that gives that right up.
TEST(WritableFiles, SettingsFolderWithoutWriteRightIsTold) {
    TempDir t;
    fs::create_directories(t.root / "cfg");
    fs::permissions(t.root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(t.root / "cfg", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const std::string dir = (t.root / "cfg").string();
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
            std::fprintf(stderr, "[%s]\n", settings_folder_problem(dir).c_str());
            _exit(settings_folder_problem(dir) == "is not writable" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "\\[is not writable\\]");
    fs::permissions(t.root / "cfg", fs::perms::owner_all);
    EXPECT_EQ(settings_folder_problem(dir), "");
    EXPECT_EQ(settings_folder_problem(""), "");
}
