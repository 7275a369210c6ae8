// The horizon adjustment mode: arrow keys shift the panorama, Enter saves
// the offsets to the settings file and leaves, Escape leaves without
// saving. Saving runs on a copy of the data folder in a temporary
// directory, never on the repository's data/udaje.dat.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "state/app_settings.h"
#include "app/main_loop.h"
#include "app/render_script.h"
#include "tests/headless_options.h"
#include "settings/settings_file.h"
#include "panels/panorama_adjust.h"

namespace fs = std::filesystem;

namespace {

const std::string SRC = VESPERA_SOURCE_DIR;
const std::string LEFT = "\xFF\x4B", RIGHT = "\xFF\x4D", UP = "\xFF\x48", DOWN = "\xFF\x50";
const std::string CTRL_F1 = "\xFF\x5E", ENTER = "\r", ESCAPE = "\x1B";

std::string read_file(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// A data folder in a fresh temporary directory: udaje.dat copied, every
// other file of the repository's data/ linked.
struct DataCopy {
    fs::path root;
    DataCopy() {
        std::string pattern = (fs::temp_directory_path() / "vespera_adjust_XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        root = ::mkdtemp(buf.data());
        fs::create_directory(root / "data");
        for (const auto& e : fs::directory_iterator(SRC + "/data")) {
            const fs::path to = root / "data" / e.path().filename();
            if (e.path().filename() == "udaje.dat") fs::copy_file(e.path(), to);
            else fs::create_symlink(e.path(), to);
        }
    }
    ~DataCopy() { fs::remove_all(root); }
    std::string settings_path() const { return (root / "data" / "udaje.dat").string(); }
    std::string settings() const { return read_file(settings_path()); }
};

// The last line of the settings file (prefix and the two offsets).
std::string horizon_line(const std::string& text) {
    std::size_t end = text.rfind("\r\n");
    std::size_t start = text.rfind("\r\n", end - 1);
    return text.substr(start + 2, end - start - 2);
}

// The adjustment rule on its own, on a small page.
struct AdjustMode {
    AppState st;
    AdjustMode() {
        display_init(st.disp, 800, 600);
        set_work_page(st.disp, 1);
        st.ui.screen_w = 800, st.ui.screen_h = 600;
        st.ui.horizon_adjust = 1;
        st.look.settings.horizon_prefix = "horizon";
    }
    bool press(const std::string& key, PassResult& r) {
        st.ui.key = key;
        return horizon_adjust_rule(st, r);
    }
};

// Pixels of the prompt colour in text row `row` from column `col` for
// `cols` cells.
int prompt_pixels(const Display& d, int row, int col, int cols) {
    int n = 0;
    for (int py = 14 * (row - 1); py < 14 * row; ++py)
        for (int px = 8 * (col - 1); px < 8 * (col - 1 + cols); ++px)
            n += d.page[d.work_page][std::size_t(py) * d.w + px] == rgb(255, 200, 0);
    return n;
}

}  // namespace

TEST(HorizonAdjust, ArrowsShiftThePictureAPixelAtATime) {
    const struct {
        std::string key;
        int dx, dy;
    } cases[] = {{LEFT, -1, 0}, {RIGHT, 1, 0}, {UP, 0, 1}, {DOWN, 0, -1}};
    for (const auto& c : cases) {
        AdjustMode m;
        m.st.look.settings.horizon_dx = 5, m.st.look.settings.horizon_dy = -2;
        PassResult r = PassResult::Idle;
        EXPECT_TRUE(m.press(c.key, r));
        EXPECT_EQ(r, PassResult::Redraw);
        EXPECT_EQ(m.st.look.settings.horizon_dx, 5 + c.dx);
        EXPECT_EQ(m.st.look.settings.horizon_dy, -2 + c.dy);
        EXPECT_EQ(m.st.ui.horizon_adjust, 1);  // the mode stays on
    }
}

TEST(HorizonAdjust, OtherKeysGoToTheNormalHandling) {
    for (const std::string& key : std::vector<std::string>{"", "+", "a", "c", "\t", " ", CTRL_F1}) {
        AdjustMode m;
        m.st.look.settings.horizon_dx = 5;
        PassResult r = PassResult::Idle;
        EXPECT_FALSE(m.press(key, r)) << key;
        EXPECT_EQ(r, PassResult::Idle);
        EXPECT_EQ(m.st.look.settings.horizon_dx, 5);
        EXPECT_EQ(m.st.ui.horizon_adjust, 1);
        EXPECT_EQ(m.st.ui.key, key);
    }
}

TEST(HorizonAdjust, EveryPassWritesThePrompt) {
    AdjustMode m;
    PassResult r;
    m.press("", r);
    EXPECT_GT(prompt_pixels(m.st.disp, 7, 45, 46), 100);
    EXPECT_GT(prompt_pixels(m.st.disp, 8, 45, 46), 100);
    EXPECT_EQ(prompt_pixels(m.st.disp, 7, 1, 44), 0);
    EXPECT_EQ(prompt_pixels(m.st.disp, 6, 1, 99), 0);
    EXPECT_EQ(prompt_pixels(m.st.disp, 9, 1, 99), 0);
    EXPECT_EQ(m.st.disp.fg, rgb(255, 255, 255));  // text colours restored
}

TEST(HorizonAdjust, EnterSavesTheOffsetsAndLeaves) {
    DataCopy data;
    AdjustMode m;
    m.st.data.data_root = data.root.string();
    read_settings(m.st);
    const std::string before = data.settings();
    ASSERT_EQ(horizon_line(before), "\"horizon\",0,0");
    m.st.ui.horizon_adjust = 1;
    m.st.look.settings.horizon_dx = 7, m.st.look.settings.horizon_dy = -3;
    PassResult r = PassResult::Idle;
    EXPECT_TRUE(m.press(ENTER, r));
    EXPECT_EQ(r, PassResult::Redraw);
    EXPECT_EQ(m.st.ui.horizon_adjust, 0);
    const std::string after = data.settings();
    EXPECT_EQ(horizon_line(after), "\"horizon\",-3,7");
    // The localities are written back as they were read.
    AppState again;
    again.data.data_root = data.root.string();
    read_settings(again);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(again.look.settings.localities[i].loc_name, m.st.look.settings.localities[i].loc_name) << i;
        EXPECT_EQ(again.look.settings.localities[i].loc_main, m.st.look.settings.localities[i].loc_main) << i;
    }
    EXPECT_EQ(again.look.settings.horizon_dx, 7);
    EXPECT_EQ(again.look.settings.horizon_dy, -3);
    // The repository's own file is untouched.
    EXPECT_EQ(horizon_line(read_file(SRC + "/data/udaje.dat")), "\"horizon\",0,0");
}

TEST(HorizonAdjust, EscapeLeavesWithoutSavingAndKeepsTheShift) {
    DataCopy data;
    AdjustMode m;
    m.st.data.data_root = data.root.string();
    read_settings(m.st);
    const std::string before = data.settings();
    m.st.ui.horizon_adjust = 1;
    m.st.look.settings.horizon_dx = -4;
    PassResult r = PassResult::Idle;
    EXPECT_TRUE(m.press(ESCAPE, r));
    EXPECT_EQ(r, PassResult::Redraw);
    EXPECT_EQ(m.st.ui.horizon_adjust, 0);
    EXPECT_EQ(m.st.ui.key, " ");  // cannot end the program
    EXPECT_EQ(m.st.look.settings.horizon_dx, -4);
    EXPECT_EQ(data.settings(), before);
}

// The whole loop: Ctrl+F1 in the horizon view, arrows, Enter, Escape.
TEST(HorizonAdjustLoop, KeysDriveTheModeThroughTheDispatch) {
    DataCopy data;
    AppState st;
    const int W = 1280, H = 1000;
    render_startup(st, headless_options(data.root.string(), W, H, "2026-12-12T16:30:00"));
    auto key = [&](const std::string& k) {
        st.disp.input.keys.push_back(k);
        st.disp.input.headless_ms += SCRIPT_PASS_MS;  // one key after another
        return run_pass(st);
    };
    run_pass(st);
    st.disp.input.mouse_x = 800, st.disp.input.mouse_y = 700, st.disp.input.buttons = 1;  // low in the south
    run_pass(st);
    st.disp.input.buttons = 0;
    ASSERT_EQ(st.look.view.projection, 1);
    const PagePixels frame = st.disp.page[1];

    key(CTRL_F1);
    EXPECT_EQ(st.ui.horizon_adjust, 1);
    EXPECT_GT(prompt_pixels(st.disp, 7, 45, 46), 100);

    EXPECT_EQ(key(LEFT), PassResult::Redraw);
    EXPECT_EQ(st.look.settings.horizon_dx, -1);
    // The landscape moved one pixel left: a row 100 pixels below the horizon.
    const int row = H / 2 + 330 + 100;
    int same = 0, shifted = 0;
    for (int x = 400; x < 1200; ++x) {
        const std::size_t i = std::size_t(row) * W + x;
        same += st.disp.page[1][i] == frame[i];
        shifted += st.disp.page[1][i] == frame[i + 1];
    }
    EXPECT_GT(shifted, same);
    EXPECT_GT(shifted, 700);

    key(UP);
    EXPECT_EQ(st.look.settings.horizon_dy, 1);
    EXPECT_EQ(key(ENTER), PassResult::Redraw);
    EXPECT_EQ(st.ui.horizon_adjust, 0);
    EXPECT_EQ(horizon_line(data.settings()), "\"horizon\",1,-1");

    key(CTRL_F1);
    key(LEFT);
    EXPECT_NE(key(ESCAPE), PassResult::Quit);  // Escape in the mode does not end the program
    EXPECT_EQ(st.ui.horizon_adjust, 0);
    EXPECT_EQ(st.look.settings.horizon_dx, -2);                                    // still in use
    EXPECT_EQ(horizon_line(data.settings()), "\"horizon\",1,-1");  // not saved
    EXPECT_EQ(key(ESCAPE), PassResult::Quit);
    shutdown(st);
}
