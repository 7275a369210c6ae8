// The text-input rules shared by every data file reader.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "datafiles/text_input.h"

namespace {

// One item to read and what it must yield.
struct Item {
    char kind;  // 'n' number, 'i' integer, 't' text, 'l' line
    double number;
    std::string text;
};

struct Case {
    const char* label;
    std::string input;
    std::vector<Item> items;
};

void run(const Case& c) {
    TextInput in;
    text_from_string(in, c.input);
    for (std::size_t i = 0; i < c.items.size(); ++i) {
        const Item& it = c.items[i];
        SCOPED_TRACE(std::string(c.label) + ", item " + std::to_string(i));
        switch (it.kind) {
            case 'n': EXPECT_DOUBLE_EQ(text_read_number(in), it.number); break;
            case 'i': EXPECT_EQ(text_read_int(in), int(it.number)); break;
            case 't': EXPECT_EQ(text_read_text(in), it.text); break;
            case 'l': EXPECT_EQ(text_read_line(in), it.text); break;
        }
    }
}

}  // namespace

TEST(TextInput, TableOfTrickyInputs) {
    const Case cases[] = {
        {"items run across lines", "1,2\n3\n", {{'n', 1, ""}, {'n', 2, ""}, {'n', 3, ""}}},
        {"CR LF counts as one line end", "abc\r\ndef\r\n", {{'t', 0, "abc"}, {'t', 0, "def"}}},
        {"numbers separated by blanks", "  12   -3.5\t7\n", {{'n', 12, ""}, {'n', -3.5, ""}, {'n', 7, ""}}},
        {"blanks then comma after a number", "5   , 6", {{'n', 5, ""}, {'n', 6, ""}}},
        {"text keeps inner and trailing blanks", "  New York  ,x", {{'t', 0, "New York  "}, {'t', 0, "x"}}},
        {"quoted text holds commas", "\"a, b\",c", {{'t', 0, "a, b"}, {'t', 0, "c"}}},
        {"quoted text then junk before comma", "\"q\"zz,next", {{'t', 0, "q"}, {'t', 0, "next"}}},
        {"text then number on one line", "Name,12.5,-3\r\n", {{'t', 0, "Name"}, {'n', 12.5, ""}, {'n', -3, ""}}},
        {"empty text between commas", "a,,b", {{'t', 0, "a"}, {'t', 0, ""}, {'t', 0, "b"}}},
        {"integer with a point rounds half to even",
         "2.5 3.5 -2.5 2.4999 7.51",
         {{'i', 2, ""}, {'i', 4, ""}, {'i', -2, ""}, {'i', 2, ""}, {'i', 8, ""}}},
        {"integer with an exponent", "1.5e1,25E-1", {{'i', 15, ""}, {'i', 2, ""}}},
        {"past the end numbers are 0, texts empty", "4", {{'n', 4, ""}, {'n', 0, ""}, {'t', 0, ""}, {'i', 0, ""}}},
        {"not a number reads 0", "abc,7", {{'n', 0, ""}, {'n', 7, ""}}},
        {"leading numeric part as VAL", "12abc 5", {{'n', 12, ""}, {'n', 5, ""}}},
        {"no inf or hex", "inf 0x10 nan", {{'n', 0, ""}, {'n', 0, ""}, {'n', 0, ""}}},
        {"leading point", ".5,-.25", {{'n', 0.5, ""}, {'n', -0.25, ""}}},
        {"lone CR ends a line", "a\rb", {{'t', 0, "a"}, {'t', 0, "b"}}},
        {"unterminated quote runs to the end", "\"abc", {{'t', 0, "abc"}, {'t', 0, ""}}},
        {"whole lines", "x y\r\n\nz", {{'l', 0, "x y"}, {'l', 0, ""}, {'l', 0, "z"}, {'l', 0, ""}}},
        {"integer clamps instead of overflowing", "1e30 -1e30", {{'i', 2147483647, ""}, {'i', -2147483648.0, ""}}},
        {"beyond single precision reads 0",
         "3.5e38 -1e39 1e400 3.4e38 1e39",
         {{'n', 0, ""}, {'n', 0, ""}, {'n', 0, ""}, {'n', 3.4e38, ""}, {'i', 0, ""}}},
    };
    for (const Case& c : cases) run(c);
}

// The one number parser behind every reader, fixed-column fields included:
// a text the readers disagreed on before it was shared (blanks in front, a
// value beyond single precision) must give the same value everywhere.
TEST(TextInput, NumberFromTextTable) {
    struct NumberCase {
        const char* text;
        double value;
        bool has_fraction;
    };
    const NumberCase cases[] = {
        {"  42", 42, false},          // blanks before a fixed-column field
        {"\t-7.25xyz", -7.25, true},  // stops at the first other character
        {"1.5D2", 150, true},          // BASIC's double-precision exponent
        {"3e", 3, false},              // an exponent without digits is not read
        {"+.5", 0.5, true},
        {"-", 0, false},
        {"var", 0, false},
        {"", 0, false},
        {"3.4e38", 3.4e38, true},      // largest finite floats still read
        {"-3.4e38", -3.4e38, true},
        {"3.5e38", 0, true},           // beyond single precision: 0, not inf
        {"-9e99", 0, true},
        {"1e400", 0, true},            // beyond double precision too
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        bool fraction = !c.has_fraction;
        EXPECT_DOUBLE_EQ(number_from_text(c.text, &fraction), c.value);
        EXPECT_EQ(fraction, c.has_fraction);
        // The reader of separated items parses tokens the same way.
        TextInput in;
        text_from_string(in, c.text);
        const float f = text_read_float(in);
        EXPECT_TRUE(std::isfinite(f));
        EXPECT_FLOAT_EQ(f, float(c.value));
    }
}

TEST(TextInput, TextIsCappedAt4096Characters) {
    TextInput in;
    text_from_string(in, std::string(5000, 'x') + ",tail");
    EXPECT_EQ(text_read_text(in).size(), 4096u);
    EXPECT_EQ(text_read_text(in), "tail");  // the rest of the long item is consumed
}

TEST(TextInput, MissingFileReadsAsEmpty) {
    TextInput in;
    EXPECT_FALSE(text_open(in, "no/such/dir/file.txt"));
    EXPECT_FALSE(in.opened);
    EXPECT_EQ(text_read_number(in), 0.0);
    EXPECT_EQ(text_read_text(in), "");
    EXPECT_TRUE(text_at_end(in));
}

TEST(TextInput, ReadsAFile) {
    std::string path = testing::TempDir() + "text_input_case.txt";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("\"Ondrejov, CZ\",14.4651,49.5437\r\n", f);
    std::fclose(f);
    TextInput in;
    ASSERT_TRUE(text_open(in, path));
    EXPECT_EQ(text_read_text(in), "Ondrejov, CZ");
    EXPECT_NEAR(text_read_number(in), 14.4651, 1e-12);
    EXPECT_NEAR(text_read_number(in), 49.5437, 1e-12);
    EXPECT_TRUE(text_at_end(in));
    std::remove(path.c_str());
}
