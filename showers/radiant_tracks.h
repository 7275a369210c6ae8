// Radiant tracks (data/tracks.tab): a shower's radiant on dates along its
// activity, as Table 6 of the IMO Meteor Shower Calendar lists it every few
// days, and the radiant placed between them by solar longitude.
//
// File layout: one point a line, "CODE Mon DD lambda ra dec" with blanks
// between the items (LF or CR LF line ends); lines that start with '#' and
// blank lines are passed over. lambda is the solar longitude (degrees,
// J2000.0) of 0h UT on the date; ra and dec the radiant (degrees, J2000.0).
// The date is for the reader of the file; the program goes by lambda. A
// shower's points stand in the order of its track, each a step of more than
// 0 and less than 180 degrees of solar longitude after the one before (the
// track may pass 360 -> 0), the whole track less than 360 degrees long.
//
// The reader never fails and keeps only what it can use: a line without
// the five items, with a code that is not three letters or digits, with
// lambda outside 0..360, ra outside 0..360 or dec outside -90..90, or a
// point that does not follow on along its track, is refused and counted;
// past MOST_RADIANT_TRACKS tracks or MOST_TRACK_POINTS points in a track the
// further lines are refused too. A missing file reads as an empty one.
#pragma once

#include <string>
#include <vector>

constexpr int MOST_RADIANT_TRACKS = 64;
constexpr int MOST_TRACK_POINTS = 64;

struct TrackPoint {
    float lambda = 0;  // solar longitude, degrees 0..360
    float ra = 0;      // degrees 0..360
    float dec = 0;     // degrees -90..90
};

struct RadiantTrack {
    std::string code;  // three characters, as in showers.tab
    std::vector<TrackPoint> points;  // in track order, at most MOST_TRACK_POINTS
};

struct RadiantTracks {
    std::vector<RadiantTrack> tracks;  // at most MOST_RADIANT_TRACKS
    int refused_lines = 0;             // lines that could not be used
};

// Reads path (normally data/tracks.tab) into tracks, replacing its contents.
void load_radiant_tracks(RadiantTracks& tracks, const std::string& path);
// Same, from the text of a file (tests, fixtures).
void load_radiant_tracks_from_text(RadiantTracks& tracks, const std::string& text);

// The track of the shower coded code, or nullptr when it has none.
const RadiantTrack* track_of(const RadiantTracks& tracks, const std::string& code);

// The radiant at solar longitude lambda (degrees), linear in lambda between
// the two neighbouring points of the track; before the first point and
// after the last the end segment's slope goes on (the caller asks only
// within the shower's activity period). Right ascension takes the shorter
// way round between two points (359 -> 0). Gives ra in 0..360 and dec in
// -90..90; false, leaving ra and dec alone, for a track of fewer than two
// points.
bool track_radiant(const RadiantTrack& track, float lambda, float& ra, float& dec);
