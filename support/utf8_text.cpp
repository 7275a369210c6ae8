#include "support/utf8_text.h"

std::string cut_to_width(const std::string& text, std::size_t width) {
    if (text.size() <= width) return text;
    std::size_t end = width;
    // Step back over continuation bytes so no UTF-8 sequence is split.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}
