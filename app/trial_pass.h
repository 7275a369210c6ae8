// Trial passes: the calculation phase run again at another instant within
// one redraw, for the tools that need the sky at other times (the night
// chart and its moonrise search, the shower information scans).
//
// A tool takes a snapshot of the working time and every astronomy result
// of the ordinary pass (trial_begin), runs one trial pass per step of its
// scan (trial_run: the trial time and the tool's pending step go into the
// clock, the calculation phase runs, the step reads st.astro), and ends
// with trial_end, which puts the working time and the ordinary pass's
// results back, so everything drawn afterwards (and the state JSON) shows
// the working time. No trial pass clears the page, draws the map or polls
// the input.
#pragma once

#include "app/app_state.h"

struct TrialSnapshot {
    TimeControl clock;
    ObserverPlace place;
    AstroState astro;
};

TrialSnapshot trial_begin(AppState& st);
// One trial pass at the clock fields t[1..6] (day, month, year, hour,
// minute, second; any field may overflow, the pass carries it) with
// calc_state = step. Counts the pass in st.trial_passes.
void trial_run(AppState& st, const int t[7], int step);
// Restores the working time and the ordinary pass's results.
void trial_end(AppState& st, const TrialSnapshot& saved);

// What the passes of a scan read besides their instants (kept scans are
// reused while it is unchanged; see app/scan_memo.h).
PassPlace pass_place(const AppState& st);

// Normalises t[1..6] in place: clock carry and a valid calendar date.
void normalise_trial_time(int t[7]);
