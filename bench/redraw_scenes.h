// The redraw scenes of the benchmark (at 1920 x 1080 and at 4K), shared by the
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

// The window sizes the scenes are timed at: the common desktop and 4K
// (3840 x 2160 drawn at scale 1).
constexpr int SCENE_W = 1920, SCENE_H = 1080;
constexpr int SCENE_4K_W = 3840, SCENE_4K_H = 2160;

// Starts the program headless at w x h (1920 x 1080 unless told) on the
// scenes' date, with the data of the source tree, and runs the first pass.
void start_scene_program(AppState& st, const char* data_root, int w = SCENE_W, int h = SCENE_H);
