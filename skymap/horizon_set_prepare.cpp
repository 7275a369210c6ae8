// Start-up of the horizon set: the three pictures, the mask and horizon
// line made when the mask file is missing, and the loading of the pictures.
#include <cstdio>
#include <fstream>
#include <iterator>

#include "astro/switches.h"
#include "datafiles/data_directory.h"
#include "skymap/horizon_set.h"

namespace {

constexpr Rgb PROGRESS_COLOUR = rgb(0, 200, 250);
constexpr Rgb MESSAGE_COLOUR = rgb(255, 200, 0);

bool file_opens(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return bool(f);
}

// At most `limit` bytes of a file; empty when it cannot be read.
std::vector<std::uint8_t> read_bytes(const std::string& path, std::size_t limit) {
    std::vector<std::uint8_t> out;
    std::ifstream f(path, std::ios::binary);
    if (!f) return out;
    out.resize(limit);
    f.read(reinterpret_cast<char*>(out.data()), std::streamsize(limit));
    out.resize(std::size_t(f.gcount()));
    return out;
}

// Writes through a temporary file so that an interrupted write never leaves
// a truncated file under the final name.
void write_file(const std::string& path, const void* data, std::size_t size) {
    const std::string tmp = path + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) return;
        f.write(static_cast<const char*>(data), std::streamsize(size));
        if (!f) {
            f.close();
            std::remove(tmp.c_str());
            return;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) std::remove(tmp.c_str());
}

void load_sized(const std::string& path, int w, int h, Picture& into) {
    Picture p;
    if (load_bmp(path, p) && p.w == w && p.h == h) into = std::move(p);
}

// Makes Pc.bmp and Pl.dat from P.bmp, showing the message and the progress
// bar on the work page. An unsupported panorama makes nothing.
void create_mask_files(Display& d, HorizonSet& hs, const std::string& data_root,
                       const std::string& prefix, const std::string& config_dir) {
    const std::size_t needed = 54 + std::size_t(3) * PANORAMA_W * PANORAMA_H;
    const std::vector<std::uint8_t> panorama =
        read_bytes(horizon_file_path(data_root, prefix, ".bmp"), needed);
    std::vector<std::uint8_t> mask;
    HorizonProfile profile;
    if (!make_horizon_mask(panorama, mask, profile)) return;

    const Rgb old_fg = d.fg;
    set_fg(d, MESSAGE_COLOUR);
    locate(d, 10, 10);
    print_text(d, "Creating horizon mask picture");
    set_fg(d, old_fg);

    const int hw = d.w / 2, hh = d.h / 2;
    const int rows = PANORAMA_H;
    box(d, -hw + 64, hh - 146, -hw + rows + 70, hh - 160, PROGRESS_COLOUR);
    for (int row = 10; row <= rows; row += 10)
        fill_box(d, -hw + row + 60, hh - 150, -hw + row + 66, hh - 156, PROGRESS_COLOUR);

    hs.horizon_profile = profile;
    write_file(writable_file_path(data_root, config_dir, prefix + "c.bmp"), mask.data(), mask.size());
    const std::string line = horizon_line_text(profile);
    write_file(writable_file_path(data_root, config_dir, prefix + "l.dat"), line.data(), line.size());
}

}  // namespace

void prepare_horizon_set(Display& d, HorizonSet& hs, const std::string& data_root,
                         const std::string& prefix, int panorama_on,
                         const std::string& config_dir) {
    // A missing strip reads as plain white: no pixel sums to 303 or is dark.
    hs.glyph_strip = make_picture(GLYPH_STRIP_W, GLYPH_STRIP_H, rgb(255, 255, 255));
    // A missing panorama or mask draws nothing in either drawing mode.
    hs.panorama = make_picture(PANORAMA_W, PANORAMA_H, KEY_COLOUR);
    hs.mask = make_picture(PANORAMA_W, PANORAMA_H, KEY_COLOUR);

    load_sized(horizon_file_path(data_root, "", "grabc.bmp"), GLYPH_STRIP_W, GLYPH_STRIP_H,
               hs.glyph_strip);

    const std::string mask_path = writable_file_path(data_root, config_dir, prefix + "c.bmp");
    if (!file_opens(mask_path)) create_mask_files(d, hs, data_root, prefix, config_dir);

    if (panorama_on == FLAG_SET) {
        load_sized(horizon_file_path(data_root, prefix, ".bmp"), PANORAMA_W, PANORAMA_H,
                   hs.panorama);
        load_sized(mask_path, PANORAMA_W, PANORAMA_H, hs.mask);
    }
}
