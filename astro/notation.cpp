#include "astro/notation.h"

#include <cmath>
#include <string>

float dms_to_degrees(float packed) {
    double v = packed;
    if (!std::isfinite(v)) return 0.0f;
    bool negative = v < 0;
    // Four decimals as an integer: ddd mm ss. Rounding the whole value
    // (not only its fraction) lets 19.99996 read as 20 deg 00' 00".
    double scaled = std::nearbyint(std::fabs(v) * 10000.0);
    double degrees = std::floor(scaled / 10000.0);
    double rest = scaled - degrees * 10000.0;
    double minutes = std::floor(rest / 100.0);
    double seconds = rest - minutes * 100.0;
    double result = degrees + minutes / 60.0 + seconds / 3600.0;
    return float(negative ? -result : result);
}

std::string two_digit(int n) {
    std::string s = std::to_string(static_cast<long long>(n) + 100);
    if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
    return s.substr(s.size() - 2);
}

namespace {

// Clock texts are only defined for hours of a few days either way; larger
// magnitudes would not fit an int.
bool clock_input_ok(double x) { return std::isfinite(x) && std::fabs(x) < 1e6; }

}  // namespace

std::string format_hh_mm(float hours) {
    double x = hours;
    if (!clock_input_ok(x)) return "  -  ";
    int h = int(std::floor(x));
    int m = int(std::nearbyint((x - h) * 60.0));
    if (m >= 60) {
        h += m / 60;
        m %= 60;
    }
    return two_digit(h) + ":" + two_digit(m);
}

std::string format_hh_mm_ss(float hours) {
    double x = hours;
    if (!clock_input_ok(x)) return "   -    ";
    int h = int(std::floor(x));
    int m = int(std::floor((x - h) * 60.0));
    int s = int(std::nearbyint((x - h - m / 60.0) * 3600.0));
    if (s >= 60) {
        m += s / 60;
        s %= 60;
    }
    if (m >= 60) {
        h += m / 60;
        m %= 60;
    }
    return two_digit(h) + ":" + two_digit(m) + ":" + two_digit(s);
}

const char* const MONTH_NAMES[13] = {"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

int month_from_abbrev(const std::string& text) {
    for (int m = 1; m <= 12; ++m) {
        if (text == MONTH_NAMES[m]) return m;
    }
    return 0;
}
