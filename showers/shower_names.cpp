#include "showers/shower_names.h"

#include <cstdio>
#include <vector>


namespace {

// Number 1..24 of a small Greek letter, 0 for any other code point.
int greek_letter_number(unsigned cp) {
    if (cp == 0x3C2) return 18;  // final sigma
    if (cp < 0x3B1 || cp > 0x3C9) return 0;
    const int n = int(cp - 0x3B1) + 1;  // alpha 1 .. omega 25, final sigma between rho and sigma
    return n > 18 ? n - 1 : n;
}

// Next code point of UTF-8 text from i (moved past it); false for a
// malformed sequence.
bool next_code_point(const std::string& s, std::size_t& i, unsigned& cp) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int more = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (more < 0 || i + std::size_t(more) >= s.size() + (more == 0 ? 1 : 0)) return false;
    cp = more == 0 ? c : more == 1 ? (c & 0x1Fu) : more == 2 ? (c & 0x0Fu) : (c & 0x07u);
    for (int k = 1; k <= more; ++k) {
        const unsigned char d = static_cast<unsigned char>(s[i + std::size_t(k)]);
        if ((d & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (d & 0x3Fu);
    }
    i += std::size_t(more) + 1;
    return true;
}

// Words shortened, in this order, while the name is too long.
const char* const SHORTENED[][2] = {
    {"Northern", "N."},   {"Southern", "S."},   {"Daytime", "Dayt."},  {"January", "Jan."},
    {"February", "Feb."}, {"March", "Mar."},    {"April", "Apr."},     {"June", "Jun."},
    {"July", "Jul."},     {"August", "Aug."},   {"September", "Sep."}, {"October", "Oct."},
    {"November", "Nov."}, {"December", "Dec."},
};

bool word_edge(const std::string& s, std::size_t i) {
    return i >= s.size() || s[i] == ' ' || s[i] == '-' || s[i] == '.';
}

// Every whole word `from` of s made `to`.
std::string shorten_word(const std::string& s, const std::string& from, const std::string& to) {
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        const bool starts = (i == 0 || s[i - 1] == ' ' || s[i - 1] == '-') && s.compare(i, from.size(), from) == 0 &&
                            word_edge(s, i + from.size());
        if (starts) {
            out += to;
            i += from.size();
        } else {
            out += s[i++];
        }
    }
    return out;
}

std::string collapse_blanks(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\t') c = ' ';
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace

bool table_shower_name(const std::string& utf8_name, std::string& out, std::string& why, bool* cut) {
    std::string name;
    int letters = 0, letter = 0;
    for (std::size_t i = 0; i < utf8_name.size();) {
        unsigned cp = 0;
        if (!next_code_point(utf8_name, i, cp)) {
            why = "is not UTF-8 text";
            return false;
        }
        if (cp >= '0' && cp <= '9') {
            why = "holds a digit (in the table digits stand for Greek letters)";
            return false;
        }
        if (cp == '\t' || (cp >= 0x20 && cp < 0x7F)) {
            name += char(cp);
            continue;
        }
        const int n = greek_letter_number(cp);
        if (n == 0) {
            char buf[80];
            std::snprintf(buf, sizeof buf, "holds U+%04X, which the table cannot show (ASCII and small Greek letters only)", cp);
            why = buf;
            return false;
        }
        if (++letters > 1) {
            why = "holds two Greek letters; the lists show one";
            return false;
        }
        letter = n;
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02d", n);
        name += digits;
    }
    name = collapse_blanks(name);
    if (name.empty()) {
        why = "is empty";
        return false;
    }
    const std::size_t width = std::size_t(TABLE_NAME_CHARS);
    for (const auto& w : SHORTENED)
        if (name.size() > width) name = shorten_word(name, w[0], w[1]);
    // Then without their points ("Dec Leonis Minorids").
    for (const auto& w : SHORTENED) {
        const std::string with_point = w[1];
        if (name.size() > width) name = shorten_word(name, with_point, with_point.substr(0, with_point.size() - 1));
    }
    if (letter >= 10) {
        const std::size_t at = name.find_first_of("0123456789");
        if (at > 0 && (name[at - 1] == ' ' || name[at - 1] == '.')) name[at - 1] = '-';
    }
    if (cut) *cut = name.size() > width;
    if (name.size() > width) {
        // Cut, never inside the letter's number, and end with a point.
        name.resize(width - 1);
        while (!name.empty() && std::string(" .-0123456789").find(name.back()) != std::string::npos) name.pop_back();
        name += '.';
    }
    out = name;
    return true;
}

std::string unicode_shower_name(const std::string& table_name) {
    const std::size_t first = table_name.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    const std::string s = table_name.substr(first, table_name.find_last_not_of(' ') - first + 1);
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9' || s[i + 1] < '0' || s[i + 1] > '9') continue;
        const int n = (s[i] - '0') * 10 + (s[i + 1] - '0');
        if (n < 1 || n > 24) return s;
        // Letters 1..17 are alpha..rho (U+03B1..U+03C1); from 18 on, sigma
        // (U+03C3) onwards, past the final sigma.
        const unsigned cp = n <= 17 ? 0x3B0u + unsigned(n) : 0x3B1u + unsigned(n);
        std::string letter;
        letter += char(0xC0 | (cp >> 6));
        letter += char(0x80 | (cp & 0x3F));
        return s.substr(0, i) + letter + s.substr(i + 2);
    }
    return s;
}
