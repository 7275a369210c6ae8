// The settings file data/udaje.dat: the five stored localities, which of
// them is the main one, the horizon picture prefix and its two offsets.
//
// Format: six lines, each ended by CR LF, fields separated by commas,
// texts in double quotes, numbers as plain decimal text:
//   lines 1..5  "name",lon,lat,zone,"abbr","abbr_dst",main[,lm]
//   line 6      "prefix",dy,dx
//   line 7      1  (night mode on; written only then, no line reads as off)
// lon and lat are packed dd.mmss degrees (east and north positive), zone the
// standard-time offset (whole hours as an integer, "1"; other zones as
// +hhmm, "+0530": see zone_file_text in settings/zone_text.h), main 1 for
// the main locality, lm the observer's dark-sky limiting magnitude (written
// only when it is not OBSERVER_LM_DEFAULT; a line without it reads as that).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "astro/astro_state.h"
#include "settings/settings_state.h"

// Reads the settings file at path (normally data/udaje.dat) into
// settings.localities[1..5] and the horizon fields.
// Each line is read on its own, so a short or damaged line leaves only its
// own missing fields empty or zero. Every locality marked main (loc_main 1)
// is applied as selected when it is read, so with several marks the last
// one wins and all keep their mark. A missing file leaves the table empty,
// no locality selected and the horizon prefix empty.
// Values out of their sane range are refused, each with a line in
// `problems`: a longitude beyond +/-180 deg, a latitude beyond +/-90 deg,
// a zone that is no multiple of 15 minutes within -12..+14 hours or not
// written as a zone at all (parse_zone_field), a main mark
// other than 0 or 1 (all these keep the locality's default, 0), a dark-sky
// LM outside OBSERVER_LM_LOWEST..OBSERVER_LM_HIGHEST (kept at the default), horizon
// offsets beyond +/-SETTINGS_HORIZON_OFFSET_MAX pixels (kept 0), and a
// horizon prefix that is_safe_horizon_prefix refuses (kept in
// refused_horizon_prefix, not used). A locality line with such a value is
// kept as it stood (SettingsState::kept_lines) so that a save writes it back.
// A locality line that locality_line_fault finds damaged is told with its
// line number (an empty line is an empty slot, not told), not used (that locality stays empty and is never the main
// one) and kept as it stood for a save; a file that ends before its sixth
// line is told too. The localities that did read stay usable. A damaged
// sixth line is told and kept as it stood (SettingsState::kept_horizon_line);
// no horizon set is used then. Line 7 sets night_mode (see NIGHT_LINE).
void read_settings(SettingsState& settings, ObserverPlace& place, const std::string& path,
                   std::vector<std::string>& problems);
void read_settings(SettingsState& settings, ObserverPlace& place, const std::string& path);

// Line 7: night mode on or off. A line other than these two (or empty) is
// told and refused: night mode stays off.
inline constexpr int NIGHT_LINE = 7;
inline constexpr const char NIGHT_LINE_ON[] = "1";
inline constexpr const char NIGHT_LINE_OFF[] = "0";

// Ten turns of the panorama: far beyond any useful shift, far below the
// range where pixel arithmetic could overflow.
inline constexpr int SETTINGS_HORIZON_OFFSET_MAX = 40000;

// Fields of a locality line.
inline constexpr int LOCALITY_FIELDS = 7;
// Why a locality line cannot be told apart into its fields ("" when it
// can): empty, control characters (tabs too), an odd number of double
// quotes, other than LOCALITY_FIELDS fields (commas inside quotes do not
// separate), a number field with a blank inside, or a quote that does not
// enclose a whole text field (name, abbreviations).
std::string locality_line_fault(const std::string& line);

// Writes the whole settings file at path. With no locality selected,
// locality 1 is marked main first (in memory as well). The file is replaced
// atomically: a crash or a failed write leaves the previous file whole.
// Returns false when the file could not be written, with the system's
// reason in *reason when given. A refused horizon prefix is written back as
// it was read, and so is a locality line kept as it stood (with the
// current main mark where its fields can be told apart).
bool write_settings(SettingsState& settings, const std::string& path,
                    std::string* reason = nullptr);

// Makes locality i (1..5) the observer's place: longitude in hours,
// latitude in radians, its zone and abbreviations; selected_locality = i.
void apply_locality_as_selected(SettingsState& settings, ObserverPlace& place, int i);

// The file's full text for the current table and horizon fields.
std::string format_settings(const SettingsState& settings);

// A float as plain decimal text (no exponent) with the fewest significant
// digits that read back as the same value (9 always suffice for a float).
std::string format_settings_number(float v);

// True for a prefix that can only name a file stem inside data/ or in a
// folder below it: not longer than 200 bytes, no control characters, not
// absolute (a leading '/' or '\\', or a drive letter "X:"), and no ".."
// between separators ('/' and '\\' both separate folders). The empty
// prefix is safe.
bool is_safe_horizon_prefix(const std::string& prefix);
// The prefix with every '\\' made '/', for building paths.
std::string horizon_prefix_path(const std::string& prefix);

