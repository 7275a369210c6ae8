#include "state/typed_line.h"

TypedKey type_key(TypedLine& t, const std::string& key) {
    if (key == "\r") return TypedKey::Finished;
    if (key == "\x1B") return TypedKey::Cancelled;
    if (key == "\b") {
        if (t.text.empty()) return TypedKey::Ignored;
        t.text.pop_back();
        return TypedKey::Edited;
    }
    if (key.size() != 1 || (unsigned char)key[0] < 32 || key[0] == 127) return TypedKey::Ignored;
    if (t.text.size() >= TYPED_LINE_MOST) return TypedKey::Ignored;
    t.text += key;
    return TypedKey::Edited;
}

void draw_typed_line(Display& d, const TypedLine& t) {
    const Rgb fg = d.fg, bg = d.bg;
    set_colours(d, t.fg, t.bg);
    locate(d, t.row, t.col);
    std::string shown = "? " + t.text + " ";
    if (shown.size() < std::size_t(t.width)) shown.resize(std::size_t(t.width), ' ');
    print_text(d, shown);
    set_colours(d, fg, bg);
}
