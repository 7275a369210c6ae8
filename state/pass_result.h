// What one pass of the main loop came to, as the input rules report it.
#pragma once

// Redraw: something changed and the screen is drawn again; Idle: nothing
// to draw (the loop waits for input, or runs the animation); Quit: the
// program ends.
enum class PassResult { Redraw, Idle, Quit };
