// A line being typed (a locality field, a ZHR calculator value, a custom
// radiant's coordinates) is a state of the main loop, not a loop of its
// own: while it waits the window redraws, the animation runs and the close
// box ends the program. Enter hands the text to what asked for it, Escape
// cancels the entry, Backspace edits; other keys and clicks wait.
#pragma once

#include <string>

#include "display/display.h"

// What the typed text is for.
enum class TypedFor {
    Nothing,
    LocalityField,  // `locality`, `field`: a field of the locality panel
    ZhrValue,       // `entry`: one of the ZHR calculator's values
    RadiantRa,      // the custom radiant's R.A.; its declination follows
    RadiantDec,     // its declination; `earlier` holds the R.A. typed
    WatchValue,     // `field`: a value of the watch panel (WatchField)
};

struct TypedLine {
    TypedFor purpose = TypedFor::Nothing;
    int row = 0, col = 0;  // text cell of the "? " prompt
    int width = 0;         // cells the line covers from there (the old value blanked)
    Rgb fg = 0, bg = 0;
    std::string text;
    int locality = 0, field = 0;  // LocalityField; `field` also WatchValue
    int entry = 0;                // ZhrValue
    std::string earlier;          // RadiantDec
};

// Longest text an entry takes (BASIC's string input limit).
inline constexpr std::size_t TYPED_LINE_MOST = 255;

inline bool typing(const TypedLine& t) { return t.purpose != TypedFor::Nothing; }

// What one key does to the line.
enum class TypedKey { Edited, Ignored, Finished, Cancelled };
TypedKey type_key(TypedLine& t, const std::string& key);

// The prompt and the text at their cell, in the entry's colours, blanks
// after them to the line's width (at least one: a removed character).
void draw_typed_line(Display& d, const TypedLine& t);
