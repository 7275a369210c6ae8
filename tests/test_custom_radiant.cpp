// The custom radiant's input box: drawing, the typed coordinates (taken
// only when both are numbers in range), refusals shown in the box,
// dismissing, and the switch re-arming the box.
#include <gtest/gtest.h>

#include <string>

#include "display/headless.h"
#include "showers/custom_radiant.h"
#include "tests/test_panel_support.h"

using namespace panel_test;

namespace {

constexpr Rgb BLACK = rgb(0, 0, 0);
constexpr Rgb GREY = rgb(200, 200, 200);
constexpr Rgb REFUSAL = rgb(200, 0, 0);
constexpr int CUSTOM = 5;  // the custom row of the small table: 3 IMO + 2 other

struct CustomRadiant : ::testing::Test {
    ShowerTable table = small_table();
    CustomRadiantState s;
    Display d;
    void SetUp() override {
        display_init(d, 1280, 800);
        s.panel_radiant = SWITCH_ON;
        table.rows[CUSTOM].ra = 10;
        table.rows[CUSTOM].dec = 20;
    }
    // A click that asks for the coordinates, then the two typed lines.
    bool type_and_click(const std::string& ra, const std::string& dec, int row = 8, int col = 43) {
        const CustomRadiantClick c = click_custom_radiant(s, row, col);
        if (c == CustomRadiantClick::TypeCoordinates) enter_custom_radiant(s, table, ra, dec);
        return c != CustomRadiantClick::NotTaken;
    }
    void redraw() {
        display_init(d, 1280, 800);
        custom_radiant_redraw_step(s);
        draw_custom_radiant(d, s, table);
    }
};

}  // namespace

TEST_F(CustomRadiant, BoxShowsTitleAndCurrentValues) {
    ASSERT_EQ(custom_slot(table), CUSTOM);
    table.rows[CUSTOM].ra = 45.5f;
    table.rows[CUSTOM].dec = -30;
    redraw();
    EXPECT_EQ(pixel(d, 326, 64), GREY);
    EXPECT_EQ(pixel(d, 552, 146), GREY);
    EXPECT_EQ(pixel(d, 325, 100), BLACK);
    EXPECT_EQ(pixel(d, 553, 100), BLACK);
    EXPECT_EQ(pixel(d, 400, 147), BLACK);
    EXPECT_TRUE(text_at(d, 6, 43, "Coordinates of Radiant", BLACK, GREY));
    EXPECT_TRUE(text_at(d, 8, 43, "R.A.  45.5", BLACK, GREY));
    EXPECT_TRUE(text_at(d, 9, 43, "Decl.-30", BLACK, GREY));
    EXPECT_EQ(count_colour(d, 326, 126, 552, 139, REFUSAL), 0) << "no message before a refusal";
}

TEST_F(CustomRadiant, ValidCoordinatesAreStoredAndCloseTheBox) {
    const struct {
        const char *ra, *dec;
        float want_ra, want_dec;
        int row;
    } cases[] = {
        {"45", "30", 45, 30, 8},
        {"0", "-90", 0, -90, 9},
        {"360", "90", 360, 90, 8},
        {" 12.5 ", "+7", 12.5f, 7, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ra) + " / " + c.dec);
        s = CustomRadiantState{SWITCH_ON, 0, "old message"};
        EXPECT_TRUE(type_and_click(c.ra, c.dec, c.row));
        EXPECT_FLOAT_EQ(table.rows[CUSTOM].ra, c.want_ra);
        EXPECT_FLOAT_EQ(table.rows[CUSTOM].dec, c.want_dec);
        EXPECT_EQ(s.radiant_entered, 1);
        EXPECT_EQ(s.message, "");
        EXPECT_FALSE(custom_radiant_box_shown(s));
    }
    redraw();
    EXPECT_EQ(count_colour(d, 0, 0, d.w - 1, d.h - 1, GREY), 0) << "the box is gone";
}

TEST_F(CustomRadiant, RefusedEntriesStoreNothingAndSayWhyInTheBox) {
    const struct {
        const char *ra, *dec, *message;
    } cases[] = {
        {"abc", "30", "not a number: abc"},
        {"400", "30", "R.A. must be 0 to 360"},
        {"-0.5", "30", "R.A. must be 0 to 360"},
        {"45", "-91", "Decl. must be -90 to +90"},
        {"45", "x", "not a number: x"},
        {"45abc", "30", "not a number: 45abc"},
        {"", "30", "not a number: "},
        {"1e999", "0", "not a number: 1e999"},
        {"0x10", "0", "not a number: 0x10"},
        {"nan", "0", "not a number: nan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ra) + " / " + c.dec);
        s = CustomRadiantState{SWITCH_ON, 0, ""};
        EXPECT_TRUE(type_and_click(c.ra, c.dec));
        EXPECT_FLOAT_EQ(table.rows[CUSTOM].ra, 10) << "both values stay as they were";
        EXPECT_FLOAT_EQ(table.rows[CUSTOM].dec, 20);
        EXPECT_EQ(s.radiant_entered, 0);
        EXPECT_EQ(s.message, c.message);
        EXPECT_TRUE(custom_radiant_box_shown(s)) << "the box stays open for another try";
        redraw();
        EXPECT_TRUE(text_at(d, 10, 43, c.message, REFUSAL, GREY));
        EXPECT_TRUE(text_at(d, 8, 43, "R.A.  10", BLACK, GREY));
    }
}

TEST_F(CustomRadiant, LongRefusalIsCutToTheBox) {
    EXPECT_TRUE(type_and_click("abcdefghijklmnopqrstuvwxyz", "0"));
    redraw();
    const std::string shown = std::string("not a number: abcdefghijklmnopqrstuvwxyz").substr(0, 27);
    EXPECT_TRUE(text_at(d, 10, 43, shown, REFUSAL, GREY));
    EXPECT_EQ(count_colour(d, 553, 126, d.w - 1, 139, REFUSAL), 0) << "nothing right of the box";
}

TEST_F(CustomRadiant, RetryAfterRefusalIsTakenAndClearsTheMessage) {
    EXPECT_TRUE(type_and_click("400", "30"));
    EXPECT_TRUE(type_and_click("45", "30"));
    EXPECT_FLOAT_EQ(table.rows[CUSTOM].ra, 45);
    EXPECT_FLOAT_EQ(table.rows[CUSTOM].dec, 30);
    EXPECT_EQ(s.message, "");
    EXPECT_EQ(s.radiant_entered, 1);
}

TEST_F(CustomRadiant, OtherRowsDismissAndOtherColumnsAreNotTaken) {
    EXPECT_EQ(click_custom_radiant(s, 8, 42), CustomRadiantClick::NotTaken);
    EXPECT_EQ(click_custom_radiant(s, 8, 52), CustomRadiantClick::NotTaken);
    EXPECT_EQ(s.radiant_entered, 0);
    EXPECT_EQ(click_custom_radiant(s, 9, 51), CustomRadiantClick::TypeCoordinates);

    s.message = "R.A. must be 0 to 360";
    EXPECT_EQ(click_custom_radiant(s, 6, 43), CustomRadiantClick::Dismissed);
    EXPECT_EQ(s.radiant_entered, 1);
    EXPECT_EQ(s.message, "");
    EXPECT_FLOAT_EQ(table.rows[CUSTOM].ra, 10);
    EXPECT_FLOAT_EQ(table.rows[CUSTOM].dec, 20);
    EXPECT_EQ(click_custom_radiant(s, 8, 43), CustomRadiantClick::NotTaken) << "the box is closed";
}

TEST_F(CustomRadiant, SwitchingOffAndOnAsksAgainWithThePreviousValues) {
    EXPECT_TRUE(type_and_click("45", "30"));
    s.panel_radiant = SWITCH_OFF;
    redraw();
    EXPECT_EQ(s.radiant_entered, 0);
    EXPECT_EQ(count_colour(d, 0, 0, d.w - 1, d.h - 1, GREY), 0) << "no box while switched off";
    EXPECT_EQ(click_custom_radiant(s, 8, 43), CustomRadiantClick::NotTaken);
    s.panel_radiant = SWITCH_ON;
    redraw();
    EXPECT_TRUE(text_at(d, 8, 43, "R.A.  45", BLACK, GREY));
    EXPECT_TRUE(text_at(d, 9, 43, "Decl. 30", BLACK, GREY));
}

TEST_F(CustomRadiant, RefusalMessageIsForgottenWhenSwitchedOff) {
    EXPECT_TRUE(type_and_click("abc", "0"));
    s.panel_radiant = SWITCH_OFF;
    custom_radiant_redraw_step(s);
    EXPECT_EQ(s.message, "");
}

TEST(CustomRadiantParse, NumbersOnly) {
    float v = -1;
    EXPECT_TRUE(parse_degrees("1.5e2", v));
    EXPECT_FLOAT_EQ(v, 150);
    for (const char* bad : {"", "  ", "+", ".", "1.2.3", "inf", "1e40", "12 3", "--1"}) {
        v = -1;
        EXPECT_FALSE(parse_degrees(bad, v)) << bad;
        EXPECT_FLOAT_EQ(v, -1) << "left alone";
    }
}
