// Scripted runs of the program on the headless display (vespera-render,
// tests and benchmarks).
//
// Script lines, each delivered on its own pass:
//   key X        X one character, or Escape, Tab, Enter, Up, Down, Left,
//                Right, Ctrl+F1
//   type TEXT    a line for the next line entry, ended by Enter (queued
//                before the pass of the preceding event, so that an entry
//                opened by that event reads it)
//   move X Y     pointer to pixel (X, Y) from the top-left
//   click X Y    move there and press the left button for one pass
//   cell R C     pointer to the middle of text cell (row R, column C)
//   clickcell R C
//   wheel N      turn the wheel counter by N
//   idle N       N passes without input
//   # ...        comment
// Numbers are whole and within +-1000000; a line that breaks a rule stops
// the reading with its line number.
#pragma once

#include <string>
#include <vector>

#include "state/app_state.h"
#include "display/png_writer.h"

struct ScriptEvent {
    enum Kind { Key, Type, Move, Click, Wheel, Idle } kind = Idle;
    std::string text;  // key code or typed line
    int x = 0, y = 0;  // pixels; wheel turn in x; idle count in x
};

struct RenderOptions {
    std::string data_root = ".";
    std::string config_dir;  // where written files live; empty: in data/
    std::string watches_dir; // where the watch panel saves; empty: no folder
    // Pixel enlargement: the program lays out for width/scale x height/scale
    // and the picture shows each pixel scale x scale times. 0 (the window
    // only): chosen from the desktop width.
    int scale = 1;
    int width = 1920, height = 1080;
    int today[3] = {0, 0, 0};      // year, month, day; 0 = system date
    int at[6] = {0, 0, 0, 0, 0, 0};  // year, month, day, hour, minute, second
    bool has_at = false;
    std::vector<ScriptEvent> script;
    std::string out_png, out_state;
    std::string out_year_csv;  // --year-csv: the year at a glance as CSV
    int png_level = PNG_LEVEL_FAST;  // zlib level of out_png (--png-level)
};

bool parse_iso_date(const std::string& s, int ymd[3]);
bool parse_iso_datetime(const std::string& s, int ymdhms[6]);
bool parse_render_script(const std::string& text, std::vector<ScriptEvent>& out, std::string& error);

// Start-up with the options, the first pass, then one pass per event.
// Stops at the end of the script or on Quit, writes the outputs and
// returns 0 (1 when an output could not be written).
int run_render(AppState& st, const RenderOptions& opt);

// Lower-level pieces for tests: prepare the state/display for a headless
// start-up, and deliver one event (runs its passes). Returns false on Quit.
void render_startup(AppState& st, const RenderOptions& opt);
// The script's clock moves this far before each pass: every pause a
// handler leaves (a click not taken twice, a flash) is over by the next
// event, as when a person does one thing after another.
inline constexpr int SCRIPT_PASS_MS = 1000;

bool render_event(AppState& st, const std::vector<ScriptEvent>& script, std::size_t& index);
