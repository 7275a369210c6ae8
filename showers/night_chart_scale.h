// The geometry of the night chart in the bottom-left corner: where a time
// and an altitude lie, the colour of the day under the twilight bands,
// the bands themselves, and the solar-longitude scale along its time axis.
// Pure functions; the drawing and the trial passes live with the app.
//
// Positions are pixels from the window's left and bottom edges, upwards.
#pragma once

#include <string>
#include <vector>

#include "display/display.h"

// The chart's origin: 8 pixels right of the left edge, 7 above the bottom.
inline constexpr int CHART_X0 = 8;
inline constexpr int CHART_Y0 = 7;
// 12:00 of the chart day to 12:00 of the next day at 12 pixels an hour.
inline constexpr int CHART_WIDTH = 288;
inline constexpr int CHART_PIXELS_PER_HOUR = 12;
// Each strip is 90 pixels high (1 pixel a degree of altitude); the upper
// strip (radiants) starts 140 pixels above the lower one (Sun and Moon).
inline constexpr int CHART_STRIP_HEIGHT = 90;
inline constexpr int CHART_UPPER_STRIP = CHART_Y0 + 140;
inline constexpr int CHART_LOWER_STRIP = CHART_Y0;
// The chart's top (its dates row) above the window's bottom edge, pixels:
// the source list ends above it.
inline constexpr int NIGHT_CHART_TOP_FROM_BOTTOM = CHART_Y0 + 262;

// x of a time t in hours counted from 00:00 of the chart day (t may be
// negative or exceed 24).
double chart_x_of_hours(double t);
// A step's mark is drawn when its x lies in [x0, x0 + 288): the point at
// 12:00 of the evening is drawn, the one at 12:00 of the morning is not.
bool chart_x_drawn(double x);

// The ground of the lower strip from the Sun's noon altitude, through
// |latitude - solar declination| (both radians): normal daylight; then
// ever darker when the Sun stays below 0, -6, -12 and -18 degrees at noon.
Rgb chart_day_colour(float latitude, float sun_dec);

// One band of the lower strip: from an evening Sun event to the next
// morning's, as x of the left and right edges (clipped to the chart).
struct ChartBand {
    bool shown = false;  // both events happen (and the band is not empty)
    double x_left = 0, x_right = 0;
    Rgb colour = 0;
};
// The four bands in drawing order (sunset to sunrise, then civil, nautical
// and astronomical twilight) from the eight Sun event times of the working
// instant (clock hours, index 1..8; NaN when the event does not happen).
std::vector<ChartBand> chart_bands(const float sun_event_times[9]);

// The solar-longitude scale: lambda1 and lambda2 in hundredths of a
// degree (rounded down; lambda2 carried past 36000 at the year's wrap),
// the three label texts (the whole degrees, 0..359, with their leading
// blank and ".5" or ".0": past 360 the labels read " 0.0" and " 0.5"), and
// one tick per 0.1 degree from lambda1 to lambda2.
enum LongitudeLabel : int {
    LONGITUDE_LABEL_NONE = 0,
    LONGITUDE_LABEL_HALF_FIRST = 1,   // half degree, whole degrees of lambda1
    LONGITUDE_LABEL_HALF_SECOND = 2,  // half degree, whole degrees of lambda2
};
struct LongitudeTick {
    int n = 0;          // hundredths of a degree (may exceed 36000)
    double x = 0;       // pixels from the left edge
    int top = 0;        // top of the tick, pixels above the bottom edge
    int half_label = LONGITUDE_LABEL_NONE;  // label at a half degree
    bool whole_label = false;               // label at a whole degree (drawn over the other)
};
struct LongitudeScale {
    int lambda1 = 0, lambda2 = 0;
    std::string half_first, half_second, whole_second;  // e.g. " 140.5", " 141.5", " 141.0"
    std::vector<LongitudeTick> ticks;
};
LongitudeScale solar_longitude_scale(float lambda1_deg, float lambda2_deg);
// Width and height of a label picture, and the pixel (from the picture's
// top-left corner) of the centre of the degree sign over the decimal
// point of a label text.
inline constexpr int LONGITUDE_LABEL_W = 49, LONGITUDE_LABEL_H = 15;
void longitude_degree_sign(const std::string& label, int& cx, int& cy);
