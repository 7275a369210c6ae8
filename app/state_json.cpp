#include "app/state_json.h"

#include "showers/year_overview.h"

#include <array>
#include <charconv>
#include <type_traits>
#include <cmath>
#include <cstdio>

#include "panels/rise_set_panel.h"
#include "showers/antihelion_record.h"
#include "showers/shower_list.h"

namespace {

struct JsonOut {
    std::string s;
    bool first = true;

    void key(const char* k) {
        s += first ? "\n  \"" : ",\n  \"";
        first = false;
        s += k;
        s += "\": ";
    }
    // The shortest text that reads back to exactly the value held, in the
    // value's own precision: a float as a float, a double as a double.
    template <typename T>
    static std::string num(T v) {
        if constexpr (std::is_floating_point_v<T>)
            if (!std::isfinite(v)) return "null";
        char buf[40];
        const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
        return std::string(buf, end);
    }
    static std::string str(const std::string& v) {
        std::string o = "\"";
        for (unsigned char c : v) {
            if (c == '"' || c == '\\') {
                o += '\\';
                o += char(c);
            } else if (c < 0x20 || c >= 0x7f) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                o += buf;
            } else {
                o += char(c);
            }
        }
        return o + "\"";
    }
    void field(const char* k, double v) { key(k), s += num(v); }
    void field(const char* k, float v) { key(k), s += num(v); }
    void field(const char* k, int v) { key(k), s += std::to_string(v); }
    void field(const char* k, const std::string& v) { key(k), s += str(v); }
    template <typename T>
    void array(const char* k, const T* v, int from, int to) {
        key(k);
        s += "[";
        for (int i = from; i <= to; ++i) {
            if (i > from) s += ", ";
            s += num(v[i]);
        }
        s += "]";
    }
};

// "2026-08-12T21:30:00Z": a watch time, UT.
std::string iso_ut(long long minutes) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    watch_calendar_of(minutes, y, mo, d, h, mi);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:00Z", y, mo, d, h, mi);
    return buf;
}

const char* gap_name(RateGap g) {
    switch (g) {
        case RateGap::None: return "none";
        case RateGap::Sporadic: return "sporadic";
        case RateGap::UnknownCode: return "unknown code";
        case RateGap::NoMeteors: return "no meteors";
        case RateGap::RadiantDown: return "radiant down";
        case RateGap::Fault: return "fault";
    }
    return "?";
}

// The watch panel's watch and its reduction (reduce_watch of the record
// as it stands), the file it was written to and its last message.
void watch_json(JsonOut& j, const AppState& st) {
    const WatchState& ws = st.ui.watch;
    const Watch& w = ws.watch;
    j.field("panel_watch", st.ui.panel_watch);
    j.field("watch_path", ws.path);
    j.field("watch_message", ws.message);
    j.field("watch_period", ws.period);
    j.field("watch_magnitude_mode", ws.magnitude_mode ? 1 : 0);
    j.key("watch");
    if (!ws.begun) {
        j.s += "null";
    } else {
        j.s += "{\"observer\": " + JsonOut::str(w.observer) + ", \"imo_code\": " + JsonOut::str(w.imo_code);
        j.s += ",\n    \"locality\": {\"name\": " + JsonOut::str(w.place.name) +
               ", \"country\": " + JsonOut::str(w.place.country) + ", \"longitude\": " + JsonOut::num(w.place.longitude) +
               ", \"latitude\": " + JsonOut::num(w.place.latitude) + ", \"elevation_m\": " +
               JsonOut::num(w.place.elevation_m) + ", \"zone_minutes\": " + std::to_string(w.place.zone.minutes) + "}";
        j.s += ",\n    \"periods\": [";
        for (std::size_t i = 0; i < w.periods.size(); ++i) {
            const WatchPeriod& p = w.periods[i];
            j.s += i > 0 ? ",\n      {" : "\n      {";
            j.s += "\"start\": " + JsonOut::str(iso_ut(p.start_min)) + ", \"end\": " + JsonOut::str(iso_ut(p.end_min));
            j.s += ", \"break_min\": " + std::to_string(p.break_min) + ", \"clouds_percent\": " +
                   std::to_string(p.clouds_percent) + ", \"lm\": " + JsonOut::num(p.lm);
            j.s += ", \"field_ra\": " + JsonOut::num(p.field_ra) + ", \"field_dec\": " + JsonOut::num(p.field_dec);
            j.s += ", \"counts\": [";
            for (std::size_t k = 0; k < p.counts.size(); ++k) {
                const WatchCount& c = p.counts[k];
                j.s += k > 0 ? ", {" : "{";
                j.s += "\"code\": " + JsonOut::str(c.code) + ", \"count\": " + std::to_string(c.count) +
                       ", \"mag_halves\": [";
                for (int m = 0; m < WATCH_MAG_CLASSES; ++m) j.s += (m > 0 ? ", " : "") + std::to_string(c.mag_halves[m]);
                j.s += "]}";
            }
            j.s += "]}";
        }
        j.s += w.periods.empty() ? "]}" : "\n    ]}";
    }
    j.key("watch_reduction");
    if (!ws.begun) {
        j.s += "null";
        return;
    }
    const WatchReduction r = reduce_watch(w, st.data.showers, &st.data.tracks);
    j.s += "{\"periods\": [";
    for (std::size_t i = 0; i < r.periods.size(); ++i) {
        const PeriodReduction& p = r.periods[i];
        j.s += i > 0 ? ",\n      {" : "\n      {";
        j.s += "\"start\": " + JsonOut::str(iso_ut(p.start_min)) + ", \"teff_hours\": " + JsonOut::num(p.teff_hours) +
               ", \"solar_longitude\": " + JsonOut::num(p.solar_longitude) + ", \"rates\": [";
        for (std::size_t k = 0; k < p.rates.size(); ++k) {
            const PeriodRate& q = p.rates[k];
            j.s += k > 0 ? ", {" : "{";
            j.s += "\"code\": " + JsonOut::str(q.code) + ", \"count\": " + std::to_string(q.count) +
                   ", \"gap\": " + JsonOut::str(gap_name(q.gap)) + ", \"zhr\": " +
                   (q.gap == RateGap::None ? JsonOut::num(q.zhr) : std::string("null")) + ", \"zhr_error\": " +
                   (q.gap == RateGap::None ? JsonOut::num(q.zhr_error) : std::string("null")) +
                   ", \"radiant_alt_deg\": " + JsonOut::num(q.radiant_alt_deg) +
                   ", \"radiant_low\": " + (q.radiant_low ? "true" : "false") +
                   ", \"hourly_rate\": " + JsonOut::num(q.hourly_rate) + "}";
        }
        j.s += "]}";
    }
    j.s += r.periods.empty() ? "]" : "\n    ]";
    j.s += ",\n    \"showers\": [";
    for (std::size_t i = 0; i < r.showers.size(); ++i) {
        const ShowerReduction& s = r.showers[i];
        const std::string none = "null";
        j.s += i > 0 ? ",\n      {" : "\n      {";
        j.s += "\"code\": " + JsonOut::str(s.code) + ", \"count\": " + std::to_string(s.count) +
               ", \"periods\": " + std::to_string(s.periods) + ", \"zhr\": " + (s.has_zhr ? JsonOut::num(s.zhr) : none) +
               ", \"zhr_error\": " + (s.has_zhr ? JsonOut::num(s.zhr_error) : none) +
               ", \"low_radiant_periods\": " + std::to_string(s.low_radiant_periods) +
               ", \"r\": " + (s.has_r ? JsonOut::num(s.r) : none) +
               ", \"r_error\": " + (s.has_r_error ? JsonOut::num(s.r_error) : none) +
               ", \"mean_mag\": " + (s.has_mean_mag ? JsonOut::num(s.mean_mag) : none) + "}";
    }
    j.s += r.showers.empty() ? "]" : "\n    ]";
    j.s += ",\n    \"warnings\": [";
    for (std::size_t i = 0; i < r.warnings.size(); ++i) j.s += (i > 0 ? ", " : "") + JsonOut::str(r.warnings[i]);
    j.s += "]}";
}

}  // namespace

std::string state_to_json(const AppState& st) {
    JsonOut j;
    j.s = "{";
    j.field("screen_w", st.ui.screen_w);
    j.field("screen_h", st.ui.screen_h);
    j.field("menu_col", st.ui.menu_col);
    j.field("lm_panel_row", st.ui.lm_panel_row);
    j.field("lm_panel_col", st.ui.lm_panel_col);
    j.field("first_pass", st.ui.first_pass);
    j.field("key", st.ui.key);
    j.field("mouse_px", st.ui.mouse_px);
    j.field("mouse_py", st.ui.mouse_py);
    j.field("mouse_wheel", st.ui.mouse_wheel);
    j.field("last_wheel", st.ui.last_wheel);
    j.field("mouse_buttons", st.ui.mouse_buttons);
    j.field("pointer_x", st.ui.pointer_x);
    j.field("pointer_y", st.ui.pointer_y);
    j.field("mouse_col", st.ui.mouse_col);
    j.field("mouse_row", st.ui.mouse_row);
    j.field("menu_hit", st.ui.menu_hit);
    j.field("open_menu", st.ui.open_menu);
    j.field("pointer_ra", st.calc.pointer_ra);
    j.field("pointer_dec", st.calc.pointer_dec);
    j.field("pointer_az", st.calc.pointer_az);
    j.field("pointer_alt", st.calc.pointer_alt);
    j.field("pointer_az_deg", st.calc.pointer_az_deg);
    j.field("projection", st.look.view.projection);
    j.field("zoom_level", st.look.view.zoom_level);
    j.field("lock_target", st.look.view.lock_target);
    j.field("view_family", st.look.view.view_family);
    j.field("view_centre_lon", st.look.view.view_centre_lon);
    j.field("view_centre_lat", st.look.view.view_centre_lat);
    j.field("map_scale", st.look.view.map_scale);
    j.field("map_rotation", st.look.view.map_rotation);
    j.field("allsky_rotation", st.look.view.allsky_rotation);
    j.field("zone_centre_ra", st.look.view.zone_centre_ra);
    j.field("zone_centre_dec", st.look.view.zone_centre_dec);
    j.field("zone_radius", st.look.view.zone_radius);
    j.field("star_limit_mag", st.look.view.star_limit_mag);
    j.field("click_ra", st.look.view.click_ra);
    j.field("click_dec", st.look.view.click_dec);
    j.field("full_screen", st.look.view.full_screen);
    j.field("show_milky_way", st.look.layers.show_milky_way);
    j.field("show_figures", st.look.layers.show_figures);
    j.field("show_boundaries", st.look.layers.show_boundaries);
    j.field("con_names_mode", st.look.layers.con_names_mode);
    j.field("show_grid", st.look.layers.show_grid);
    j.field("show_horizon", st.look.layers.show_horizon);
    j.field("show_lm_areas", st.look.layers.show_lm_areas);
    j.field("colour_scheme", st.look.layers.colour_scheme);
    j.field("drawn_scheme", st.look.layers.drawn_scheme);
    j.field("panorama_on", st.look.layers.panorama_on);
    j.array("sky_colour", st.look.layers.sky_colour, 0, 2);
    j.field("help_on", st.ui.help_on);
    // Night mode: the whole window in dim reds.
    j.key("night_mode");
    j.s += st.look.settings.night_mode == SWITCH_ON ? "true" : "false";
    j.field("panel_locality", st.ui.panel_locality);
    j.field("panel_showers", st.ui.panel_showers);
    j.field("panel_imo_list", st.ui.panel_imo_list);
    j.field("panel_info", st.ui.panel_info);
    j.field("panel_zhr", st.ui.panel_zhr);
    j.field("panel_lm", st.ui.panel_lm);
    j.field("panel_radiant", st.look.custom_radiant.panel_radiant);
    j.field("panel_impacts", st.ui.panel_impacts);
    j.field("panel_year", st.ui.panel_year);
    j.field("year_scroll", st.ui.year_scroll);
    // The angle between the Moon and the radiant the lunar-impact panel
    // drew with, degrees; null when it drew none.
    j.key("impact_theta");
    j.s += st.calc.impact_theta_deg >= 0 ? JsonOut::num(st.calc.impact_theta_deg) : "null";
    j.field("horizon_adjust", st.ui.horizon_adjust);
    // The selection: a row of the shower table, -1 the antihelion source,
    // 0 none; its code ("" for none).
    j.field("selected_shower", st.look.selected_shower);
    {
        const ShowerRecord* chosen = selected_record(st.data.showers, st.look.selected_shower);
        j.field("selected_code", chosen ? chosen->code : std::string());
    }
    j.array("work_time", st.look.clock.work_time, 1, 6);
    j.field("step_item", st.look.clock.step_item);
    j.field("time_step", st.look.clock.time_step);
    j.field("animate", st.look.clock.animate);
    // No trial pass is ever pending between redraws: readers of older
    // state files find the field, always 0.
    j.field("calc_state", 0);
    j.field("trial_passes", st.calc.trial_passes);
    // The information panel's scans and the night of the last redraw;
    // hours as decimal numbers, null when not found (or not scanned).
    {
        const NightDates& n = st.calc.night_dates;
        const int nd[4] = {n.evening_day, n.evening_month, n.morning_day, n.morning_month};
        j.array("night_dates", nd, 0, 3);
        const auto hours = [&](const char* k, float v) {
            j.key(k);
            j.s += st.calc.info.scanned && v < SCAN_NOT_FOUND ? JsonOut::num(v) : "null";
        };
        hours("rise_time", st.calc.info.rise);
        hours("above30_time", st.calc.info.above30);
        hours("below30_time", st.calc.info.below30);
        hours("set_time", st.calc.info.set);
        if (st.calc.info.maximum_found) {
            j.array("maximum_time", st.calc.info.maximum_time, 1, 5);
        } else {
            j.key("maximum_time");
            j.s += "null";
        }
    }
    // The ZHR and LM calculators: results of the last redraw (null when
    // not computed or no value is shown) and the LM shown since it.
    {
        const ZhrResults& z = st.calc.zhr_results;
        const auto maybe = [&](const char* k, bool has, const std::string& v) { j.key(k), j.s += has ? v : "null"; };
        maybe("zhr_interval", z.computed, std::to_string(z.zhr_interval));
        j.field("radiant_alt", z.radiant_alt);  // NaN gives null
        j.field("zhr_value", z.zhr_value);
        j.field("zhr_error", z.zhr_error);
        j.key("zhr_radiant_low"), j.s += z.radiant_low ? "true" : "false";
        j.field("zhr_message", z.message);
        j.array("zhr_end_time", std::array<int, 2>{st.ui.zhr.zhr_end_hour, st.ui.zhr.zhr_end_min}.data(), 0, 1);
        j.field("zhr_break_min", st.ui.zhr.zhr_break_min);
        j.field("zhr_lm", st.ui.zhr.zhr_lm);
        j.field("zhr_clouds", st.ui.zhr.zhr_clouds);
        j.field("zhr_count", st.ui.zhr.zhr_count);
        j.field("lm_area", st.ui.lm_calc.lm_area);
        maybe("lm_value", st.ui.lm_calc.lm_shown > 0, JsonOut::num(st.ui.lm_calc.lm_shown / 100.0));
        j.field("lm_counted", st.ui.lm_calc.lm_counted);
        maybe("lm_mean", st.ui.lm_calc.lm_counted > 0, JsonOut::num(lm_mean(st.ui.lm_calc) / 100.0));
    }
    j.field("observer_longitude", st.look.place.observer_longitude);
    j.field("observer_latitude", st.look.place.observer_latitude);
    // Zones in hours: whole hours as integers, quarter hours exact (5.5, 5.75).
    j.field("zone_offset", zone_hours(st.look.place.zone_offset));
    j.field("alt_zone_offset", zone_hours(st.look.place.alt_zone_offset));
    j.field("zone_abbr", st.look.place.zone_abbr);
    j.field("alt_zone_abbr", st.look.place.alt_zone_abbr);
    j.field("selected_locality", st.look.settings.selected_locality);
    j.field("previous_locality", st.look.settings.previous_locality);
    j.key("localities");
    j.s += "[";
    for (int i = 1; i <= LOCALITY_COUNT; ++i) {
        const Locality& loc = st.look.settings.localities[i];
        j.s += i > 1 ? ", " : "";
        j.s += "{\"name\": " + JsonOut::str(loc.loc_name) + ", \"lon\": " + JsonOut::num(loc.loc_lon) +
               ", \"lat\": " + JsonOut::num(loc.loc_lat) + ", \"zone\": " + JsonOut::num(zone_hours(loc.loc_zone)) +
               ", \"abbr\": " + JsonOut::str(loc.loc_abbr) + ", \"abbr_dst\": " + JsonOut::str(loc.loc_abbr_dst) +
               ", \"main\": " + std::to_string(loc.loc_main) + ", \"sky_lm\": " + JsonOut::num(loc.loc_sky_lm) + "}";
    }
    j.s += "]";
    j.field("locality_message", st.ui.loc_panel_message);
    j.field("horizon_prefix", st.look.settings.horizon_prefix);
    j.field("horizon_dy", st.look.settings.horizon_dy);
    j.field("horizon_dx", st.look.settings.horizon_dx);
    j.field("local_sidereal_time", st.calc.astro.time.local_sidereal_time);
    const AstroState& a = st.calc.astro;
    j.field("julian_date", a.time.julian_date);
    j.field("centuries_j2000", a.time.centuries_j2000);
    j.field("obliquity", a.time.obliquity);
    j.field("gmst_hours", a.time.gmst_hours);
    j.field("weekday", a.time.weekday);
    j.field("day_of_year", a.time.day_of_year);
    j.array("body_ra", a.body_ra, 0, 7);
    j.array("body_dec", a.body_dec, 0, 7);
    j.array("body_r", a.body_r, 0, 7);
    j.array("body_delta", a.body_delta, 0, 7);
    j.field("sun_altitude_deg", a.sun_altitude_deg);
    j.array("sun_event_times", a.sun_event_times, 1, 8);  // null: the event does not happen
    j.field("moon_ra", a.moon_ra);
    j.field("moon_dec", a.moon_dec);
    j.field("moon_parallax", a.moon_parallax);
    j.field("moon_altitude_deg", a.moon_altitude_deg);
    j.field("moon_age", a.moon_age);
    j.field("moonrise_hour", a.moonrise_hour);
    j.field("moonrise_minute", a.moonrise_minute);
    j.field("moonset_hour", a.moonset_hour);
    j.field("moonset_minute", a.moonset_minute);
    const RiseSetTexts rs = rise_set_texts(a);
    j.key("rise_set");
    j.s += "{\"moon_rise\": " + JsonOut::str(rs.moon_rise) + ", \"moon_set\": " + JsonOut::str(rs.moon_set) +
           ", \"moon_altitude\": " + JsonOut::str(rs.moon_altitude) + ", \"moon_age\": " + JsonOut::str(rs.moon_age) +
           ", \"sun_rise\": " + JsonOut::str(rs.sun_rise) + ", \"sun_set\": " + JsonOut::str(rs.sun_set) +
           ", \"sun_altitude\": " + JsonOut::str(rs.sun_altitude) +
           ", \"solar_longitude\": " + JsonOut::str(rs.solar_longitude) +
           ", \"julian_date\": " + JsonOut::str(rs.julian_date) +
           ", \"sidereal_time\": " + JsonOut::str(rs.sidereal_time) + "}";
    j.field("shower_count", shower_count(st.data.showers));
    // Which showers.tab and tracks.tab start-up read: "installed" or "user"
    // (the pair vespera-showers wrote into the settings folder).
    j.field("shower_tables", std::string(shower_tables_source_name(st.data.shower_files.source)));
    j.field("shower_table_file", st.data.shower_files.showers_path);
    // The radiant pass of the last redraw.
    j.field("solar_longitude", st.calc.solar_longitude);
    j.field("ant_ra", st.calc.antihelion.ra);
    j.field("ant_dec", st.calc.antihelion.dec);
    j.field("active_count", st.calc.active.active_count);
    j.field("selected_slot", st.calc.selected_slot);
    j.field("list_scroll", st.calc.list_layout.scroll);
    j.field("list_max_scroll", st.calc.list_layout.max_scroll);
    // The night's expected hourly rates (selected source and total) and the
    // observer's LM at every chart step; hours from 00:00 of the chart day.
    {
        const ExpectedRates& r = st.calc.rates;
        j.key("expected_rates");
        j.s += "{\"has_selected\": " + std::string(r.has_selected ? "true" : "false") +
               ", \"best_hours\": " + JsonOut::num(r.best_hours) + ", \"best_rate\": " + JsonOut::num(r.best_rate) +
               ", \"steps\": [";
        for (int k = 0; k < r.steps; ++k) {
            const std::size_t i = std::size_t(k);
            j.s += k > 0 ? ", " : "";
            j.s += "{\"hours\": " + JsonOut::num(r.hours[i]) + ", \"selected\": " + JsonOut::num(r.selected_hr[i]) +
                   ", \"total\": " + JsonOut::num(r.total_hr[i]) + "}";
        }
        j.s += "]}";
        j.key("observer_lm");
        j.s += "[";
        for (int k = 0; k < r.steps; ++k) j.s += (k > 0 ? ", " : "") + JsonOut::num(r.lm[std::size_t(k)]);
        j.s += "]";
    }
    // The year at a glance as last worked out (with its window open, or for
    // --year-csv); an empty list when it was not.
    {
        const YearOverview& y = st.calc.scans.year.overview;
        j.field("year_overview_year", y.valid ? y.year : 0);
        j.field("year_overview_runs", st.calc.scans.year_runs);
        j.key("year_overview");
        j.s += "[";
        for (int i = 0; y.valid && i < y.count; ++i) {
            const YearShowerRow& r = y.rows[std::size_t(i)];
            j.s += i > 0 ? ",\n    {" : "\n    {";
            j.s += "\"code\": " + JsonOut::str(st.data.showers.rows[r.shower].code);
            j.s += ", \"max_date\": " + (r.found ? JsonOut::str(iso_date(r.max_time.data())) : std::string("null"));
            j.s += ", \"max_time\": " + (r.found ? JsonOut::str(clock_text(r.max_time.data())) : std::string("null"));
            j.s += ", \"moon_fraction\": " + (r.found ? JsonOut::num(r.moon_fraction) : std::string("null"));
            const std::string best = best_moment_text(r);
            j.s += ", \"best_time\": " + (best.empty() ? std::string("null") : JsonOut::str(best));
            j.s += ", \"best_rate\": " + JsonOut::num(r.best_rate);
            j.s += "}";
        }
        j.s += y.valid && y.count > 0 ? "\n  ]" : "]";
    }
    {
        const ShowerListLayout l = shower_list_layout(st.data.showers, st.ui.panel_imo_list, st.ui.shower_list_scroll);
        j.field("shower_list_scroll", l.scroll);
        j.field("shower_list_max_scroll", l.max_scroll);
    }
    watch_json(j, st);
    j.key("active_radiants");
    j.s += "[";
    for (int k = 1; k <= st.calc.active.active_count; ++k) {
        const ActiveRadiant& r = st.calc.active.slots[k];
        j.s += k > 1 ? ",\n    {" : "\n    {";
        j.s += "\"slot\": " + std::to_string(k);
        j.s += ", \"code\": " + JsonOut::str(st.data.showers.rows[r.shower].code);
        j.s += ", \"ra\": " + JsonOut::num(r.ra);
        j.s += ", \"dec\": " + JsonOut::num(r.dec);
        j.s += ", \"colour\": " + std::to_string(r.colour);
        j.s += ", \"list_row\": " + std::to_string(r.list_row);
        j.s += "}";
    }
    j.s += st.calc.active.active_count > 0 ? "\n  ]" : "]";
    j.field("presents", int(st.disp.presents));
    j.s += "\n}\n";
    return j.s;
}
