// The redraw scenes of the benchmark at 1920 x 1080, shared by the
// benchmark and by the tool that writes their pictures (so that a change
// of drawing code can be checked pixel for pixel on exactly these views).
//
// The program starts on 2026-12-13 at 20:00 at the main locality of
// data/udaje.dat (Ondrejov, night). Each scene sets the view from scratch,
// so any scene can run alone; all but the first have every map layer on
// (Milky Way, figures, boundaries, full constellation names, grid, horizon
// and the limiting-magnitude areas).
#pragma once

#include <cstddef>

#include "state/app_state.h"

struct RedrawScene {
    const char* name;
    void (*setup)(AppState&);
};

extern const RedrawScene REDRAW_SCENES[];
extern const std::size_t REDRAW_SCENE_COUNT;

// Starts the program headless at 1920 x 1080 on the scenes' date, with the
// data of the source tree, and runs the first pass.
void start_scene_program(AppState& st, const char* data_root);
