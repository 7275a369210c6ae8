// The verbs a display backend provides. Exactly one backend is linked into
// each program: display/backend_sdl.cpp (the real window) or
// display/backend_headless.cpp (tests, benchmarks, vespera-render).
#pragma once

#include <string>

#include "display/display.h"

// Desktop size in pixels. The headless backend answers the size already
// stored in d.w, d.h (the caller chooses it).
bool backend_desktop_size(Display& d, int& w, int& h);
// Opens the window for an initialised Display (borderless, covering the desktop).
bool backend_open(Display& d);
// Collects pending input into d.input.keys / d.mouse_* / d.input.wheel / d.input.buttons and,
// when the visible page is dirty, shows it. When wait_ms > 0 and nothing is
// pending it waits up to wait_ms for input (keeps an idle loop off the CPU).
void backend_pump(Display& d, int wait_ms);
// Shows the visible page after the vertical retrace (vsync).
void backend_present(Display& d);
// Before the program ends: stops text input and frees the page upload;
// the window and the connection to the display end with the process.
void backend_close(Display& d);
// How the open window shows its pages ("window surface", "renderer with
// vsync", "renderer"); empty without a window.
std::string backend_present_path(const Display& d);
// Seconds spent showing pages since the window opened (uploads and
// presentation, including any wait for the vertical retrace).
double backend_present_seconds(const Display& d);
// True while more input can arrive (an open window); false for the headless
// backend and before backend_open, so that waiting loops cannot hang.
bool backend_input_live(const Display& d);

// Milliseconds of a clock that only moves forward: the time stamps of
// clicks and of deferred redraws. Headless: d.input.headless_ms.
std::int64_t backend_ms(const Display& d);
