// Keyboard, mouse, line entry, pauses, the date and showing the page.
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "display/backend.h"
#include "display/display.h"

namespace {

// Longest text line_entry accepts (BASIC's string input limit).
constexpr std::size_t MAX_ENTRY = 255;

// How long one wait for typing lasts before line_entry looks again.
constexpr int ENTRY_WAIT_MS = 50;

}  // namespace

std::string poll_key(Display& d) {
    if (d.keys.empty()) return "";
    std::string k = std::move(d.keys.front());
    d.keys.pop_front();
    return k;
}

void poll_mouse(Display& d, int& x, int& y, int& wheel, int& buttons) {
    x = d.mouse_x;
    y = d.mouse_y;
    wheel = d.wheel;
    buttons = d.buttons;
    d.buttons &= ~d.buttons_release_pending;
    d.buttons_release_pending = 0;
    d.buttons_unpolled = 0;
}

// Enter ends the entry; Backspace removes the last character; Escape clears
// the whole entry; other control and extended keys are ignored. When the
// window is being closed, or the backend can deliver no more keys (headless
// runs), the entry ends as if Enter had been pressed.
std::string line_entry(Display& d) {
    print_text(d, "? ");
    const int first_col = d.cursor_col;
    std::string text;
    for (;;) {
        if (d.quit_requested) break;
        if (d.keys.empty()) {
            backend_pump(d, ENTRY_WAIT_MS);
            if (d.keys.empty() && !backend_input_live(d)) break;
            continue;
        }
        const std::string k = poll_key(d);
        if (k == "\r") break;
        if (k == "\b" || k == "\x1B") {
            const std::size_t erase = k == "\b" ? std::min<std::size_t>(text.size(), 1) : text.size();
            for (std::size_t i = 0; i < erase; ++i) {
                text.pop_back();
                d.cursor_col = first_col + int(text.size());
                print_text(d, " ");
                d.cursor_col = first_col + int(text.size());
            }
            continue;
        }
        if (k.size() != 1 || (unsigned char)k[0] < 32 || k[0] == 127) continue;
        if (text.size() >= MAX_ENTRY) continue;
        text += k;
        print_text(d, k);
    }
    d.cursor_row += 1;
    d.cursor_col = 1;
    return text;
}

void pause_ms(Display& d, int ms) {
    if (ms <= 0) return;
    const bool stop_on_key = ms >= 100;
    if (stop_on_key && !d.keys.empty()) return;
    backend_sleep(d, ms, stop_on_key);
}

std::string today_date(const Display& d) {
    if (!d.today_override.empty()) return d.today_override;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return "01-01-2000";
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", local.tm_mon + 1, local.tm_mday,
                  local.tm_year + 1900);
    return buf;
}

void wait_retrace_and_show(Display& d) { backend_present(d); }
