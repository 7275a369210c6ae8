#include "showers/night_chart_scale.h"

#include <cmath>
#include <numbers>

#include "display/palette.h"

namespace {

constexpr double PI_D = std::numbers::pi;

// Sun event indices (clock hours of the working instant).
enum SunEventIndex : int {
    MORNING_ASTRONOMICAL = 1,
    MORNING_NAUTICAL = 2,
    MORNING_CIVIL = 3,
    SUNRISE = 4,
    SUNSET = 5,
    EVENING_CIVIL = 6,
    EVENING_NAUTICAL = 7,
    EVENING_ASTRONOMICAL = 8,
};

bool happens(float t) { return t >= 0 && t <= 24; }  // false for NaN

// Tick tops above the strip's bottom line (chart_y0 + 140).
constexpr int TICK_TENTH = 136, TICK_HALF = 134, TICK_WHOLE = 132;

}  // namespace

double chart_x_of_hours(double t) { return CHART_X0 + CHART_PIXELS_PER_HOUR * t - 144; }

bool chart_x_drawn(double x) { return x >= CHART_X0 && x < CHART_X0 + CHART_WIDTH; }

Rgb chart_day_colour(float latitude, float sun_dec) {
    const double noon_depth = std::fabs(double(latitude) - double(sun_dec)) * 180.0 / PI_D;
    if (noon_depth > 108) return CHART_NIGHT;
    if (noon_depth > 102) return CHART_ASTRONOMICAL_TWILIGHT;
    if (noon_depth > 96) return CHART_NAUTICAL_TWILIGHT;
    if (noon_depth > 90) return CHART_CIVIL_TWILIGHT;
    return CHART_DAY;
}

std::vector<ChartBand> chart_bands(const float sun_event_times[9]) {
    const struct {
        int evening, morning;
        Rgb colour;
    } pairs[] = {{SUNSET, SUNRISE, CHART_CIVIL_TWILIGHT},
                 {EVENING_CIVIL, MORNING_CIVIL, CHART_NAUTICAL_TWILIGHT},
                 {EVENING_NAUTICAL, MORNING_NAUTICAL, CHART_ASTRONOMICAL_TWILIGHT},
                 {EVENING_ASTRONOMICAL, MORNING_ASTRONOMICAL, CHART_NIGHT}};
    std::vector<ChartBand> bands;
    for (const auto& p : pairs) {
        ChartBand b;
        b.colour = p.colour;
        const float e = sun_event_times[p.evening], m = sun_event_times[p.morning];
        if (happens(e) && happens(m)) {
            // The evening event on the chart day, the morning one on the next.
            b.x_left = std::fmax(chart_x_of_hours(e), CHART_X0);
            b.x_right = std::fmin(chart_x_of_hours(double(m) + 24), CHART_X0 + CHART_WIDTH);
            b.shown = b.x_right >= b.x_left;
        }
        bands.push_back(b);
    }
    return bands;
}

LongitudeScale solar_longitude_scale(float lambda1_deg, float lambda2_deg) {
    LongitudeScale s;
    s.lambda1 = int(std::floor(double(lambda1_deg) * 100));
    s.lambda2 = int(std::floor(double(lambda2_deg) * 100));
    if (s.lambda2 < s.lambda1) s.lambda2 += 36000;  // the year's wrap at 360 degrees
    const int whole1 = s.lambda1 / 100, whole2 = s.lambda2 / 100;
    // Printed on the circle: past 360 the scale reads 0.0, 0.5, ... as
    // observers write the solar longitude; the arithmetic stays carried.
    s.half_first = " " + std::to_string(whole1 % 360) + ".5";
    s.half_second = " " + std::to_string(whole2 % 360) + ".5";
    s.whole_second = " " + std::to_string(whole2 % 360) + ".0";
    if (s.lambda2 == s.lambda1) return s;
    const double pixels_per_hundredth = double(CHART_WIDTH) / (s.lambda2 - s.lambda1);
    for (int n = s.lambda1; n <= s.lambda2; ++n) {
        if (n % 10 != 0) continue;
        LongitudeTick t;
        t.n = n;
        t.x = CHART_X0 + (n - s.lambda1) * pixels_per_hundredth;
        t.top = CHART_UPPER_STRIP - 140 + TICK_TENTH;
        if (n % 50 == 0) {
            t.top = CHART_UPPER_STRIP - 140 + TICK_HALF;
            // The half degree after the last whole degree of lambda2 takes
            // that degree's label; every other one lambda1's.
            t.half_label = n / 100.0 > whole2 ? LONGITUDE_LABEL_HALF_SECOND : LONGITUDE_LABEL_HALF_FIRST;
        }
        if (n % 100 == 0) {
            t.top = CHART_UPPER_STRIP - 140 + TICK_WHOLE;
            t.whole_label = true;
        }
        s.ticks.push_back(t);
    }
    return s;
}

void longitude_degree_sign(const std::string& label, int& cx, int& cy) {
    // The text has a leading blank, then k digits, then the decimal point:
    // the sign's centre is 2 pixels into the point's cell, 3 below the top.
    const std::size_t point = label.find('.');
    const int k = point == std::string::npos ? 0 : int(point) - 1;
    cx = 8 * (k + 1) + 2;
    cy = 2;
}
