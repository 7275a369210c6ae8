// Angle and time notation: packed sexagesimal values ("dd.mmss"), clock
// texts and month abbreviations.
#pragma once

#include <string>

// Decimal degrees (or hours) of a packed value dd.mmss. The digit pairs are
// taken from the value rounded to four decimals, so 19.08 reads as
// 19 deg 08' even though its single-precision form lies just below. Digit
// pairs of 60 or more are not rejected (10.75 -> 11.25). A negative value
// applies its sign to the whole: -19.08 -> -19.133333 (19 deg 08' west or
// south), -0.30 -> -0.5.
float dms_to_degrees(float packed);

// Last two characters of the decimal text of n + 100: 7 -> "07".
std::string two_digit(int n);

// "hh:mm" of decimal hours x (0 <= x <= 24): hours truncated, minutes
// rounded (halves to even). A minute count that rounds to 60 carries into
// the hour (7.9999 -> "08:00"). A non-finite x gives "  -  ".
std::string format_hh_mm(float hours);

// "hh:mm:ss": hours and minutes truncated, seconds rounded (halves to
// even); 60 seconds carry into the minutes and 60 minutes into the hours.
// A non-finite x gives "   -    ".
std::string format_hh_mm_ss(float hours);

// Month abbreviations "Jan".."Dec" at indices 1..12; entry 0 is "".
extern const char* const MONTH_NAMES[13];

// 1..12 for "Jan".."Dec" (exact, case-sensitive), 0 for anything else.
int month_from_abbrev(const std::string& text);
