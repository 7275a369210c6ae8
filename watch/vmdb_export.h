// A watch as the three CSV files of the IMO Visual Meteor Database, in the
// form the imo-vmdb importer reads (Janko Richter,
// https://github.com/jankorichter/imo-vmdb: docs/csv.rst and the readers
// in imo_vmdb/csv_import/): UTF-8, semicolons between fields, a header
// line naming the columns, one record a line (LF); a field holding a
// semicolon or a double quote stands in double quotes, a quote doubled.
//
//   sessions:   session id;observer id;actual observer name;latitude;longitude;elevation;city;country
//   rates:      rate id;user id;obs session id;start date;end date;ra;decl;teff;f;lm;shower;method;number
//   magnitudes: magnitude id;user id;obs session id;shower;start date;end date;
//               mag n6;mag n5;mag n4;mag n3;mag n2;mag n1;mag 0;mag 1;...;mag 7
//
// Units and forms, as the importer takes them: latitude and longitude in
// degrees (east and north positive), elevation in km; dates
// "YYYY-MM-DD HH:MM:SS" UT; ra and decl of the field in degrees; teff the
// effective time in hours; f the cloud correction 100 / (100 - clouds %);
// the shower's IAU code, "SPO" for the sporadics; magnitude counts with
// halves ("2.5"). The observer id and the user id are the database's
// numbers of a registered observer, which a watch does not know: they are
// left empty (the importer takes them as not given), the observer's name
// goes into "actual observer name". The method column is left empty.
//
// Identifiers: the importer replaces a record of the same id, so they
// come from the watch's own times: the session id is the first period's
// start in minutes since 1970 (UT), a rate's and a magnitude record's id
// that of its period's start times 16 plus the code's place in the
// period (WATCH_MOST_CODES is 16): distinct for every watch of one
// observer, whose periods never overlap, and within 2^31 until 2225.
//
// One rate record for every code of every period, one magnitude record
// for every code with magnitudes (the importer passes over a record with
// none).
#pragma once

#include <string>
#include <vector>

#include "watch/watch.h"

inline constexpr char VMDB_SESSIONS_HEADER[] =
    "session id;observer id;actual observer name;latitude;longitude;elevation;city;country";
inline constexpr char VMDB_RATES_HEADER[] =
    "rate id;user id;obs session id;start date;end date;ra;decl;teff;f;lm;shower;method;number";
inline constexpr char VMDB_MAGNITUDES_HEADER[] =
    "magnitude id;user id;obs session id;shower;start date;end date;mag n6;mag n5;mag n4;mag n3;mag n2;"
    "mag n1;mag 0;mag 1;mag 2;mag 3;mag 4;mag 5;mag 6;mag 7";
// The importer's bound on a period's effective time, hours (without its
// permissive mode).
inline constexpr double VMDB_MOST_TEFF_HOURS = 7;

struct VmdbTexts {
    std::string sessions, rates, magnitudes;
};

// Why the watch cannot be exported ("" when it can): no period; a period
// with more than VMDB_MOST_TEFF_HOURS of effective time; magnitudes of a
// code whose halves the importer refuses (it takes a half only beside
// another half, the sum of the classes running whole between them, and a
// whole total).
std::string vmdb_export_refusal(const Watch& w);

VmdbTexts vmdb_export_texts(const Watch& w);

// The three file names for a watch: the watch file's name with
// "-sessions.csv", "-rates.csv" and "-magnitudes.csv" in place of
// ".watch".
std::vector<std::string> vmdb_file_names(const Watch& w);

// Writes the three files into folder (which must exist), each atomically
// (sessions, rates, magnitudes); false with the reason (the refusal above,
// or the file and the system's reason) in *reason. A failure after the
// first file leaves the files written before it.
bool write_vmdb_files(const std::string& folder, const Watch& w, std::string* reason,
                      std::vector<std::string>* written = nullptr);
