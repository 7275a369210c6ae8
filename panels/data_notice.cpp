#include "panels/data_notice.h"

#include <algorithm>
#include <string>

#include "display/palette.h"
#include "state/data_report.h"

namespace {

constexpr int NOTICE_FIRST_ROW = 2;
constexpr int NOTICE_MOST_ROWS = 6;

}  // namespace

void draw_data_notice(Display& d, const ShownState& st) {
    if (st.ui.data_problems.empty() || now_ms() > st.ui.data_notice_until_ms) return;
    const Rgb fg = d.fg, bg = d.bg;
    set_colours(d, NOTICE_INK, NOTICE_GROUND);
    const int cols = st.ui.screen_w / 8 - 2;
    auto line = [&](int row, std::string text) {
        text = " " + text + " ";
        if (cols > 0 && int(text.size()) > cols) text = text.substr(0, std::size_t(cols));
        locate(d, row, 2);
        print_text(d, text);
    };
    int row = NOTICE_FIRST_ROW;
    line(row++, "Some data files could not be used (looked in " + data_folder_shown(st.data) + "):");
    const int shown = std::min<int>(int(st.ui.data_problems.size()), NOTICE_MOST_ROWS);
    for (int k = 0; k < shown; ++k) line(row++, st.ui.data_problems[std::size_t(k)]);
    if (int(st.ui.data_problems.size()) > shown)
        line(row, "... and " + std::to_string(st.ui.data_problems.size() - std::size_t(shown)) + " more (see stderr)");
    set_colours(d, fg, bg);
}
