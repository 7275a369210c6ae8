// The watch being logged on screen (Misc > Watch, key L): the record of
// watch/watch.h, the period being edited, the meteors added by the count
// keys (so that Backspace takes back the last), the magnitude mode, the
// file it was last written to and the panel's last message.
//
// Every typed value is checked by the watch_* refusal functions; a refused
// value leaves the watch as it was and its reason becomes the message.
#pragma once

#include <string>
#include <vector>

#include "watch/watch.h"

struct AppState;

// The values the panel lets the observer type.
enum WatchField : int {
    WATCH_FIELD_OBSERVER,
    WATCH_FIELD_IMO_CODE,
    WATCH_FIELD_SITE,
    WATCH_FIELD_COUNTRY,
    WATCH_FIELD_ELEVATION,
    WATCH_FIELD_START,      // local clock hh:mm
    WATCH_FIELD_END,        // local clock hh:mm
    WATCH_FIELD_BREAK,      // minutes
    WATCH_FIELD_CLOUDS,     // percent
    WATCH_FIELD_LM,
    WATCH_FIELD_FIELD_RA,   // degrees
    WATCH_FIELD_FIELD_DEC,  // degrees
};

// The keys of the count: digits 1..9 the listed codes but SPO, 0 SPO.
inline constexpr int WATCH_COUNT_KEYS = 9;

// A meteor added by a count key, for Backspace.
struct WatchAdded {
    int period = 0;
    std::string code;
    int magnitude = WATCH_NO_MAGNITUDE;
};

// What a message is: its colour in the panel.
enum class WatchMessageKind { None, Done, Refused };

struct WatchState {
    bool begun = false;         // a watch exists (started or opened)
    Watch watch;
    int period = 0;             // index of the period edited
    std::vector<WatchAdded> added;  // the count keys' meteors, the last at the back
    bool magnitude_mode = false;    // a count key asks for the magnitude next
    std::string pending_code;       // magnitude mode: the code waiting for its magnitude
    bool pending_minus = false;     // a '-' typed before the magnitude
    std::string path;               // the file last written or opened; "" none
    Watch saved;                    // the watch as that file holds it
    std::string message;
    WatchMessageKind message_kind = WatchMessageKind::None;
};

// The codes a period of the working date lists: the active IMO showers
// (the radiant pass's table), the antihelion source and the sporadics last.
std::vector<std::string> watch_codes_now(const AppState& st);

// A new watch: the observer kept, the place of the program's selected
// locality, one period from the working time (an hour long) with the codes
// of the working date, the LM calculator's LM when it has one.
void start_watch(AppState& st);
// Opens or closes the panel (opening it closes the year at a glance, which
// stands in the same place); opening it with no watch yet opens the newest
// watch file of the watches folder, or starts a new watch without one.
void toggle_watch_panel(AppState& st);
// A new period where the edited one's last ended (watch_next_period),
// its codes those of the working date.
void add_watch_period(AppState& st);
// Moves the edited period by `step` (held to the periods).
void step_watch_period(AppState& st, int step);
// The LM calculator's mean into the edited period.
void take_lm_calculator(AppState& st);

// The field centre (degrees) into the edited period, RA taken to 0..360.
void take_watch_field(AppState& st, double ra_deg, double dec_deg);

// A typed value for `field` (WatchField) of the edited period or the watch.
void take_watch_entry(AppState& st, int field, const std::string& text);

// True when the open panel takes this key (a count key, Backspace, Space,
// and while a magnitude is awaited '-' and Escape); the key is then done.
bool watch_panel_key(AppState& st, const std::string& key);

// Writes the watch into the watches folder (atomically), or says why not.
void save_watch(AppState& st);
// Writes the three VMDB files into the "vmdb" folder of the watches
// folder, or says why not.
void export_watch(AppState& st);

// Sets the panel's message (and a refusal on stderr too when `to_stderr`).
void watch_message(WatchState& w, WatchMessageKind kind, const std::string& text, bool to_stderr = false);

// The local clock hh:mm of a UT time in minutes, for the zone.
std::string watch_clock_text(long long ut_min, ZoneOffset zone);
// The UT minutes for a typed local clock time nearest to `near_min`
// (within half a day); with `after`, the first such time after it.
long long watch_time_near(long long near_min, ZoneOffset zone, int hour, int minute, bool after);
