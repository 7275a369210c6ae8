// A shower's name from a list in Unicode (imo-vmdb writes "η-Aquariids")
// to the form of the shower table's name columns (shower_table.h): plain
// ASCII, at most SHOWER_NAME_CHARS - 1 characters (every row keeps a blank
// between the name and the code, which the lists print right after it), a
// Greek letter written as its two-digit number (greek_names.h).
//
//  - the small Greek letters alpha to omega become 01 to 24 in the order of
//    the alphabet (final sigma as sigma, 18); a name holds at most one;
//  - when the name is too long, the words Northern, Southern, Daytime and
//    the month names are shortened (N., S., Dayt., Jan. ...), one after the
//    other while it is, then their points dropped (Dec.  -> Dec); a name
//    still too long is cut and ends with a point;
//  - a blank or a point right before a number of 10 or more is written '-':
//    the lists read " 1" and ".1" as numbers and would show the letter one
//    place early (the list of showers shows that character, the source list
//    a blank);
//  - refused, with why: an empty name, one with digits (in the table they
//    stand for Greek letters), with two Greek letters, or with a character
//    that is neither ASCII nor a small Greek letter.
#pragma once

#include <string>

// The longest name the table is given.
inline constexpr int TABLE_NAME_CHARS = 19;

// True with the table's form in `out` (and *cut set when the name had to be
// cut); false with why (for a message).
bool table_shower_name(const std::string& utf8_name, std::string& out, std::string& why, bool* cut = nullptr);

// The other way: a table name (columns 1-20, blanks around it dropped)
// with its Greek letter written as the small Greek letter in UTF-8, as the
// lists print it ("03-Ursae Minorids" -> "γ-Ursae Minorids"). The first
// two digits standing together are the letter when they read 1..24; a name
// without them is returned trimmed.
std::string unicode_shower_name(const std::string& table_name);
