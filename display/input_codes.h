// Codes of the keyboard and mouse polls.
#pragma once

#include <string>

// An extended key (arrows, Ctrl+F1) is polled as two characters: this
// prefix, then one of the ExtendedKey codes (the PC keyboard scan codes).
inline constexpr unsigned char EXTENDED_KEY_PREFIX = 255;

enum ExtendedKey : int {
    KEY_UP = 72,
    KEY_LEFT = 75,
    KEY_RIGHT = 77,
    KEY_DOWN = 80,
    KEY_CTRL_F1 = 94,
};

// The two-character text poll_key returns for an extended key.
inline std::string extended_key_text(ExtendedKey code) {
    std::string k(1, char(EXTENDED_KEY_PREFIX));
    k += char(code);
    return k;
}

// True when `key` (as poll_key returned it) is the extended key `code`.
inline bool is_extended_key(const std::string& key, ExtendedKey code) {
    return key.size() == 2 && (unsigned char)key[0] == EXTENDED_KEY_PREFIX && (unsigned char)key[1] == code;
}

// Bits of the button mask of poll_mouse. A left click is the mask
// MOUSE_LEFT alone.
enum MouseButton : int {
    MOUSE_LEFT = 1,
    MOUSE_RIGHT = 2,
    MOUSE_MIDDLE = 4,
};
