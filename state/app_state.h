// AppState: the window and the program's state, one record per concern.
//
// Units: angles in radians (single precision) unless the name says
// otherwise; observer_longitude in hours, east positive. Switches the user
// toggles hold +1 (on) or -1 (off). Text cells are 1-based rows/columns of
// the 8 x 14 grid; pixel positions are logical (origin at the window
// centre, y up).
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "state/impacts_disc_memo.h"
#include "state/menu_texts.h"
#include "state/scan_memo.h"
#include "state/shower_files.h"
#include "state/typed_line.h"
#include "state/watch_state.h"
#include "astro/astro_constants.h"
#include "astro/astro_pass.h"
#include "astro/astro_state.h"
#include "astro/notation.h"
#include "astro/switches.h"
#include "astro/time_fields.h"
#include "datafiles/constellations.h"
#include "datafiles/lm_areas.h"
#include "datafiles/milky_way.h"
#include "datafiles/star_catalogue.h"
#include "display/display.h"
#include "settings/settings_state.h"
#include "showers/activity_profiles.h"
#include "showers/custom_radiant.h"
#include "showers/expected_rates.h"
#include "showers/info_scans.h"
#include "showers/lm_calculator.h"
#include "showers/lunar_impacts.h"
#include "showers/radiant_table.h"
#include "showers/radiant_tracks.h"
#include "showers/shower_table.h"
#include "showers/source_list.h"
#include "showers/zhr_calculator.h"
#include "skymap/horizon_set.h"
#include "skymap/map_view.h"
#include "skymap/projection.h"
#include "skymap/sky_view.h"
#include "skymap/view_modes.h"
#include "watch/watch_reduction.h"

// Indices 1..13 / 1..7; entry 0 unused. MONTH_NAMES lives in astro/notation.h.
extern const char* const LOCK_TARGET_NAMES[14];
extern const char* const WEEKDAY_NAMES[8];

// The read-only data: the data places and the catalogues and tables read
// from data/ (at start-up, or on first need: planet.dat, the horizon
// pictures, mw.dat).
struct LoadedData {
    std::string data_root = ".";  // the folder that holds data/
    // Where the files the program writes live (udaje.dat, the horizon mask
    // and line); empty: in data/ itself (a checkout started from its root).
    std::string config_dir;
    // Where the watch files are written (watch/watch_places.h); empty when
    // neither XDG_DATA_HOME nor HOME names a folder.
    std::string watches_dir;
    Picture venus_picture;  // built at start-up, drawn by the planet layer
    PlanetSeriesCache planet_cache;  // planet.dat, read by the first pass
    StarCatalogues stars;
    ConstellationData constellations;
    ShowerTable showers;
    RadiantTracks tracks;  // tracks.tab: radiant tracks of the major showers
    ShowerFiles shower_files;  // which showers.tab and tracks.tab were read: installed or the user's
    ActivityProfiles profiles;  // profiles.tab: published activity profiles
    LmAreaData lm;
    HorizonSet horizon;
    MilkyWayFile milky_way;  // mw.dat as last read by the map
};

// What the user is looking at: the view and its layers, the clock, the
// place, the settings, the chosen shower and the custom radiant.
struct LookState {
    SkyView view;
    MapLayers layers;
    TimeControl clock;
    ObserverPlace place;
    SettingsState settings;
    int selected_shower = 0;
    CustomRadiantState custom_radiant;  // Misc > Radiant and its input box
};

// The interface's own state: the window's layout, the input of the current
// pass, the open panels and menus, the tools' typed entries and the notices.
struct UiState {
    // --- window and layout ---
    int screen_w = 0, screen_h = 0;
    int menu_col = 71;
    int lm_panel_row = 35, lm_panel_col = 44;
    int zhr_panel_row = 7, zhr_panel_col = 85;
    int info_panel_row = 7, info_panel_col = 44;
    int loc_panel_row = 16, loc_panel_col = 64;
    int impacts_panel_row = 8, impacts_panel_col = 60;

    // --- input of the current pass ---
    int first_pass = FLAG_SET;
    TypedLine typed;  // the line being typed, while one is
    // Time stamps (backend_ms) instead of pauses, so that no handler waits:
    std::int64_t clicks_quiet_until_ms = 0;  // a click before this is not taken (one just was)
    std::int64_t escape_quiet_until_ms = 0;  // Escape does not end the program before this
    std::int64_t redraw_due_ms = 0;          // a redraw asked for at this time; 0: none
    std::int64_t loc_save_flash_until_ms = 0;  // Save drawn in its flash colour until this
    std::string key;
    int mouse_px = 0, mouse_py = 0;
    int mouse_wheel = 0;
    int last_wheel = 0;
    int wheel_polled = 0;  // mouse_wheel as the hit-test of the previous pass saw it
    int mouse_buttons = 0;
    int pointer_x = 0, pointer_y = 0;
    int mouse_col = 0, mouse_row = 0;
    int readout_x = 0, readout_y = 0;
    int menu_hit = MENU_NONE;
    int open_menu = MENU_NONE;

    // --- panels and modes ---
    int help_on = SWITCH_OFF;
    int panel_locality = SWITCH_OFF;
    int loc_panel_closed = FLAG_CLEAR;
    std::string loc_panel_message;  // why the last entry or Save was refused; "" when none
    int panel_showers = SWITCH_OFF;
    int panel_imo_list = SWITCH_OFF;
    int panel_info = SWITCH_OFF;
    int panel_zhr = SWITCH_OFF;
    int panel_lm = SWITCH_OFF;
    int panel_impacts = SWITCH_OFF;
    int panel_year = SWITCH_OFF;  // the year at a glance
    int year_scroll = 0;          // lines the year at a glance is scrolled up (a long table)
    int panel_watch = SWITCH_OFF; // the watch log
    WatchState watch;             // the watch logged in it
    int horizon_adjust = FLAG_CLEAR;
    int clicked_slot = 0;
    int list_scroll = 0;  // lines the source list is scrolled up (when it does not fit)
    int shower_list_scroll = 0;  // lines the list of showers is scrolled up (a long table)
    ZhrCalculator zhr;    // the ZHR calculator's typed values (panel_zhr above)
    LmCalculator lm_calc; // the LM calculator (panel_lm above)

    // --- what could not be used or saved ---
    // One line a missing or damaged data file, filled at start-up.
    std::vector<std::string> data_problems;
    // Until then (steady-clock milliseconds) the map shows data_problems.
    std::int64_t data_notice_until_ms = 0;
    // "not saved: <reason>" after a failed save of the horizon adjustment.
    std::string save_failure;
};

// The results of a redraw's calculations: the astronomy, the map's view,
// the radiants and the tools' scans (with their memo, kept while what the
// scans read is unchanged).
struct RedrawResults {
    AstroState astro;
    MapView map;  // projection and colours of the current redraw
    // The sky under the pointer.
    float pointer_ra = 0, pointer_dec = 0;
    float pointer_az = 0, pointer_alt = 0;
    float pointer_az_deg = 0;
    // The selected shower's radiant as placed by the last radiant pass,
    // radians (the centre of the "Radiant" lock).
    float selected_radiant_ra = 0, selected_radiant_dec = 0;
    // The antihelion centre on the working date at any zoom, radians.
    float antihelion_now_ra = 0, antihelion_now_dec = 0;
    float selected_slot = 0;
    RadiantTable active;         // active radiants, slots 1..active.active_count
    SourceListLayout list_layout;  // where the source list's lines stand
    AntihelionSource antihelion; // placed at zoom levels up to 4, kept above
    bool antihelion_placed = false;  // placed by this redraw's radiant pass
    float solar_longitude = 0;   // degrees, 0..360
    ShowerInfoResults info;      // the information panel's scans of the last redraw
    NightDates night_dates;      // the night of the working time (chart day and the next)
    ExpectedRates rates;         // the night's expected hourly rates and observer LM, by chart step
    ZhrResults zhr_results;      // the ZHR calculator's last result
    WatchReduction watch_reduction;  // the watch panel's reduction of the last redraw
    // What that reduction was worked out from: the watch and the custom
    // radiant's row (the one row of the tables that changes while the
    // program runs); kept while both stay.
    bool watch_reduced = false;
    Watch watch_reduced_from;
    std::string watch_reduced_custom_row;
    // Angle between the Moon and the selected radiant with which the
    // lunar-impact panel drew in the last redraw, degrees; IMPACT_THETA_NONE
    // when it drew no geometry.
    float impact_theta_deg = IMPACT_THETA_NONE;
    int trial_passes = 0;  // trial passes of the calculation phase in the last redraw
    ScanMemo scans;        // the scans' results kept while what they read is unchanged
};

// What drawing writes besides the page: memos of what it drew, each a pure
// function of what it read, kept for the next redraw.
struct DrawMemos {
    MapMemos map;                  // the map layers' sky points, star trigonometry, panorama
    ImpactsDiscMemo impacts_disc;  // the lunar-impact panel's Moon, kept while unchanged
    // The selected shower's name as the source list last cut it from its
    // row (152 x 14, on the key colour), for the tools' titles.
    Picture name_stamp;
};

// The whole program's state: the window (pages and input queue), the four
// records above, and the drawing's memos.
struct AppState {
    Display disp;
    LoadedData data;
    LookState look;
    UiState ui;
    RedrawResults calc;
    DrawMemos memo;
};


// What drawing reads: the state without the window, all of it read-only.
// Drawing takes this and the page it draws on; besides the page it writes
// only the memos it is given. An AppState converts to it.
struct ShownState {
    const LoadedData& data;
    const LookState& look;
    const UiState& ui;
    const RedrawResults& calc;
    ShownState(const AppState& st) : data(st.data), look(st.look), ui(st.ui), calc(st.calc) {}
};

// Sets the start values that depend on the window size (menu_col and the
// panels placed relative to it). Call after screen_w/screen_h are known.
void set_layout_defaults(AppState& st);
