// Start values of the application state as numbers: the mode names in the
// code must keep the numbers the state record documents, because the state
// JSON (and the settings file, for the main-locality mark) carries them.
#include <gtest/gtest.h>

#include <string>

#include "state/app_state.h"
#include "app/state_json.h"

namespace {

// The text `"name": value` as the state JSON writes an integer field.
std::string json_int(const char* name, int value) {
    return std::string("\"") + name + "\": " + std::to_string(value);
}

}  // namespace

TEST(AppState, StartValuesAreTheDocumentedNumbers) {
    const AppState st;
    const std::string json = state_to_json(st);
    const struct {
        const char* field;
        int value;
    } cases[] = {
        {"first_pass", 1},      {"menu_hit", 0},         {"open_menu", 0},       {"projection", 5},
        {"lock_target", 1},     {"view_family", 1},      {"full_screen", -1},    {"show_milky_way", -1},
        {"show_figures", 1},    {"show_boundaries", -1}, {"con_names_mode", 0},  {"show_grid", -1},
        {"show_horizon", 1},    {"show_lm_areas", -1},   {"colour_scheme", 3},   {"panorama_on", 1},
        {"help_on", -1},        {"panel_locality", -1},  {"panel_showers", -1},  {"panel_imo_list", -1},
        {"panel_info", -1},     {"panel_zhr", -1},       {"panel_lm", -1},       {"panel_radiant", -1},
        {"panel_impacts", -1},  {"horizon_adjust", 0},   {"step_item", 5},       {"animate", -1},
        {"calc_state", 0},
    };
    for (const auto& c : cases) EXPECT_NE(json.find(json_int(c.field, c.value)), std::string::npos) << c.field;
    EXPECT_EQ(st.look.layers.show_stars, 1);
    EXPECT_EQ(st.look.custom_radiant.radiant_entered, 0);
    EXPECT_EQ(st.ui.loc_panel_closed, 0);
    EXPECT_EQ(Locality{}.loc_main, 0);
}
