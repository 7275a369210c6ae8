// Keyboard, mouse, the date and showing the page.
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "display/backend.h"
#include "display/display.h"

std::string poll_key(Display& d) {
    if (d.input.keys.empty()) return "";
    std::string k = std::move(d.input.keys.front());
    d.input.keys.pop_front();
    return k;
}

void release_typed_ahead(DisplayInput& in) {
    for (auto& k : in.typed_ahead) in.keys.push_back(std::move(k));
    in.typed_ahead.clear();
}

void poll_mouse(Display& d, int& x, int& y, int& wheel, int& buttons) {
    x = d.input.mouse_x;
    y = d.input.mouse_y;
    wheel = d.input.wheel;
    buttons = d.input.buttons;
    d.input.buttons &= ~d.input.buttons_release_pending;
    d.input.buttons_release_pending = 0;
    d.input.buttons_unpolled = 0;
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
