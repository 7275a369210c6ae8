// The custom radiant: one radiant of the user's own, typed in degrees and
// kept for the run only, in the reserved last row of the other-showers
// block (code "XXX" in the shipped table). While the switch is on and no
// coordinates were taken yet, an input box over the map asks for them.
//
// Typed values are checked: a text that is no number, a right ascension
// outside 0..360 or a declination outside -90..+90 is refused, nothing is
// stored, and the box stays open showing why (in red) until the next try.
#pragma once

#include <string>

#include "astro/switches.h"
#include "display/display.h"
#include "display/palette.h"
#include "showers/shower_table.h"

struct CustomRadiantState {
    int panel_radiant = SWITCH_OFF;  // the Misc menu item " Radiant   ": 1 on, -1 off
    int radiant_entered = FLAG_CLEAR;         // 1 once coordinates were taken or the box dismissed
    std::string message;             // why the last entry was refused; "" when none
};

// Once per redraw: while the switch is off the box is re-armed (the next
// switch-on asks again) and any refusal message is forgotten.
void custom_radiant_redraw_step(CustomRadiantState& s);

// True while the input box is to be drawn and takes clicks (switch on, no
// coordinates taken yet). The caller leaves it out in full-screen mode.
bool custom_radiant_box_shown(const CustomRadiantState& s);

// The input box on the work page: grey box, "Coordinates of Radiant", the
// current R.A. and Decl. of the custom row, and the refusal message in red
// below them. Draws nothing when the box is not shown. Text colours are
// put back as they were.
void draw_custom_radiant(Display& d, const CustomRadiantState& s, const ShowerTable& table);

// Where the two coordinates are typed (text cells); their colours are
// CUSTOM_ENTRY_INK on CUSTOM_ENTRY_GROUND.
inline constexpr int CUSTOM_RA_ROW = 8, CUSTOM_DEC_ROW = 9, CUSTOM_ENTRY_COL = 49;

// What a left click asks of the box.
enum class CustomRadiantClick { NotTaken, Dismissed, TypeCoordinates };
// A left click on text row `row`, column `col`. Not taken unless the box
// is shown and the column is 43 to 51. On rows 8 and 9 the two coordinates
// are to be typed (R.A. at row 8, Decl. at row 9, column 49, always both:
// enter_custom_radiant takes them); a click on any other row of those
// columns closes the box and keeps the coordinates.
CustomRadiantClick click_custom_radiant(CustomRadiantState& s, int row, int col);
// True when the box is shown and the pixel (px, py) from the top-left
// corner lies on it.
bool custom_radiant_box_contains(const CustomRadiantState& s, int px, int py);
// The two typed coordinates: both stored in the table's custom row, and the
// box closed, only when both are valid; otherwise the refusal is the box's
// message.
void enter_custom_radiant(CustomRadiantState& s, ShowerTable& table, const std::string& ra_text,
                          const std::string& dec_text);

// The checks of a typed value: true and `out` set when `text` (blanks
// around it allowed) is a finite decimal number; otherwise `out` is left
// alone.
bool parse_degrees(const std::string& text, float& out);
