// Start-up of the horizon set: the three pictures, the mask and horizon
// line made when the mask file is missing, and the loading of the pictures.
#include <cstdio>
#include <fstream>
#include <iterator>

#include "astro/switches.h"
#include "datafiles/data_directory.h"
#include "skymap/horizon_set.h"
#include "support/atomic_file.h"
#include "display/palette.h"

namespace {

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

bool load_sized(const std::string& path, int w, int h, Picture& into) {
    Picture p;
    if (!load_bmp(path, p) || p.w != w || p.h != h) return false;
    into = std::move(p);
    return true;
}

// True when the file is a picture load_bmp reads as 4000 x 620 (headers
// and length checked, no pixel read).
bool panorama_sized(const std::string& path) {
    int w = 0, h = 0;
    return bmp_picture_size(path, w, h) && w == PANORAMA_W && h == PANORAMA_H;
}

// The mask picture straight from the mask file's bytes (54-byte header,
// rows bottom first, 3 bytes a pixel in blue, green, red order), for a mask
// that could not be written.
Picture mask_from_bytes(const std::vector<std::uint8_t>& bytes) {
    Picture p;
    p.w = PANORAMA_W;
    p.h = PANORAMA_H;
    p.px.resize(std::size_t(PANORAMA_W) * PANORAMA_H);
    for (int row = 0; row < PANORAMA_H; ++row)
        for (int col = 0; col < PANORAMA_W; ++col) {
            const std::size_t at = 54 + (std::size_t(PANORAMA_H - 1 - row) * PANORAMA_W + col) * 3;
            p.px[std::size_t(row) * PANORAMA_W + col] = rgb(bytes[at + 2], bytes[at + 1], bytes[at]);
        }
    return p;
}

// Makes Pc.bmp and Pl.dat from P.bmp, showing the message and the progress
// bar on the work page. An unsupported panorama makes nothing. The mask
// made is returned in `made` (empty when nothing was made).
void create_mask_files(Display& d, HorizonSet& hs, const std::string& data_root,
                       const std::string& prefix, const std::string& config_dir,
                       std::vector<std::uint8_t>& made, std::vector<std::string>* problems) {
    const std::size_t needed = 54 + std::size_t(3) * PANORAMA_W * PANORAMA_H;
    const std::vector<std::uint8_t> panorama =
        read_bytes(horizon_file_path(data_root, prefix, ".bmp"), needed);
    std::vector<std::uint8_t> mask;
    HorizonProfile profile;
    if (!make_horizon_mask(panorama, mask, profile)) {
        if (problems)
            problems->push_back(horizon_file_path(data_root, prefix, ".bmp") +
                                ": missing or not a 4000 x 620 24-bit picture; no horizon mask made");
        return;
    }

    const Rgb old_fg = d.fg;
    set_fg(d, HORIZON_PREPARE_MESSAGE);
    locate(d, 10, 10);
    print_text(d, "Creating horizon mask picture");
    set_fg(d, old_fg);

    const int hw = d.w / 2, hh = d.h / 2;
    const int rows = PANORAMA_H;
    box(d, -hw + 64, hh - 146, -hw + rows + 70, hh - 160, HORIZON_PREPARE_PROGRESS);
    for (int row = 10; row <= rows; row += 10)
        fill_box(d, -hw + row + 60, hh - 150, -hw + row + 66, hh - 156, HORIZON_PREPARE_PROGRESS);

    hs.horizon_profile = profile;
    const std::string mask_path = horizon_written_target(data_root, config_dir, prefix, "c.bmp");
    std::string reason;
    if (!replace_file_atomically(mask_path, mask.data(), mask.size(), &reason) && problems)
        problems->push_back(mask_path + ": cannot be written (" + reason + "); the mask is used from memory");
    const std::string line_path = horizon_written_target(data_root, config_dir, prefix, "l.dat");
    const std::string line = horizon_line_text(profile);
    if (!replace_file_atomically(line_path, line.data(), line.size(), &reason) && problems)
        problems->push_back(line_path + ": cannot be written (" + reason + "); the horizon line is used from memory");
    made = std::move(mask);
}

}  // namespace

void prepare_horizon_set(Display& d, HorizonSet& hs, const std::string& data_root,
                         const std::string& prefix, int panorama_on,
                         const std::string& config_dir, std::vector<std::string>* problems) {
    // A missing strip reads as plain white: no pixel sums to 303 or is dark.
    hs.glyph_strip = make_picture(GLYPH_STRIP_W, GLYPH_STRIP_H, GLYPH_STRIP_BLANK);
    // The panorama and the mask are read (or filled in the key colour) by
    // load_horizon_pictures when first drawn (10 MB each).
    hs.panorama = Picture{};
    hs.mask = Picture{};
    hs.files = HorizonPictureFiles{};
    hs.files.pending = true;
    horizon_pictures_changed(hs);

    const std::string strip_path = horizon_file_path(data_root, "", "grabc.bmp");
    if (!load_sized(strip_path, GLYPH_STRIP_W, GLYPH_STRIP_H, hs.glyph_strip) && problems)
        problems->push_back(strip_path + ": missing or not a 200 x 12 picture; no glyphs");

    // A mask that is missing, damaged or of the wrong size is made again
    // from the panorama; one that cannot be written is used from memory.
    const std::string mask_path = horizon_written_path(data_root, config_dir, prefix, "c.bmp");
    bool mask_file_usable = panorama_sized(mask_path);
    Picture mask;
    std::vector<std::uint8_t> made;
    if (!mask_file_usable) {
        if (file_opens(mask_path) && problems)
            problems->push_back(mask_path + ": damaged or not 4000 x 620; made again");
        create_mask_files(d, hs, data_root, prefix, config_dir, made, problems);
        if (!made.empty()) {
            mask_file_usable = panorama_sized(mask_path);
            if (!mask_file_usable) mask = mask_from_bytes(made);
        }
    }

    if (panorama_on == FLAG_SET) {
        const std::string pano_path = horizon_file_path(data_root, prefix, ".bmp");
        if (panorama_sized(pano_path)) hs.files.panorama = pano_path;
        else if (problems && made.empty() && file_opens(pano_path))
            problems->push_back(pano_path + ": damaged or not 4000 x 620; no panorama");
        if (mask_file_usable) hs.files.mask = mask_path;
        else if (mask.w == PANORAMA_W) hs.mask = std::move(mask);
    }
}

void load_horizon_pictures(HorizonSet& hs) {
    if (!hs.files.pending) return;
    hs.files.pending = false;
    const auto load = [&hs](const std::string& path, Picture& into, const char* what) {
        if (path.empty()) return;
        if (!load_sized(path, PANORAMA_W, PANORAMA_H, into))
            hs.late_problems.push_back(path + ": damaged or not 4000 x 620 since start-up; no " + what);
    };
    load(hs.files.panorama, hs.panorama, "panorama");
    load(hs.files.mask, hs.mask, "mask");
    // A missing panorama or mask draws nothing in either drawing mode.
    if (hs.panorama.w != PANORAMA_W) hs.panorama = make_picture(PANORAMA_W, PANORAMA_H, KEY_COLOUR);
    if (hs.mask.w != PANORAMA_W) hs.mask = make_picture(PANORAMA_W, PANORAMA_H, KEY_COLOUR);
    horizon_pictures_changed(hs);
}
