#include "app/frame_stats.h"

#include <chrono>
#include <cstdio>
#include <cstring>

bool frame_stats_wanted(const char* env_value) {
    return env_value && std::strcmp(env_value, "1") == 0;
}

std::string frame_stats_text(long frames, double seconds, double present_seconds,
                             const std::string& path_name) {
    const double rate = seconds > 0 ? double(frames) / seconds : 0.0;
    const double per_frame_ms = frames > 0 ? 1000.0 * present_seconds / double(frames) : 0.0;
    char buf[200];
    std::snprintf(buf, sizeof buf, "vespera: animation: %ld frames in %.2f s: %.1f per second; showing a frame %.2f ms (%s)\n",
                  frames, seconds, rate, per_frame_ms, path_name.c_str());
    return buf;
}

double monotonic_seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
