// Backend for the real program: one borderless SDL2 window over the whole
// desktop, keyboard and mouse events turned into the polled input state.
//
// Showing a page: where a GPU offers a renderer with vsync, the visible page
// is uploaded into a streaming texture (the page's 0x00RRGGBB words are
// exactly SDL's XRGB8888, so no conversion) and presented after the
// vertical retrace. Without one (a software OpenGL such as llvmpipe, or a
// renderer without vsync) the page is copied once into the window surface
// (on X11 a shared-memory image) and shown with SDL_UpdateWindowSurface: a
// software GL costs more CPU than the redraw itself and has no retrace to
// wait for. VESPERA_PRESENT=surface or =renderer chooses the path by hand.
#include <cstdio>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "display/backend.h"
#include "display/input_codes.h"
#include "display/page_blit.h"

enum class PresentPath { Renderer, Surface };

struct BackendState {
    SDL_Window* window = nullptr;
    PresentPath path = PresentPath::Surface;
    bool vsync = false;
    // Renderer path.
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int tex_w = 0, tex_h = 0;
    // Surface path: the enlarged page, for a surface whose pixel format is
    // not XRGB8888 (converted by SDL_ConvertPixels).
    std::vector<Rgb> scratch;
    double present_seconds = 0;
    // The window surface that holds the page shown last, pixel for pixel
    // (scale 1, the page's own format); null when it holds anything else
    // or the window needs the whole picture again (exposed, resized).
    SDL_Surface* surface_holds_page = nullptr;
    std::vector<PixelRect> changed;        // the bands sent on the last update
    std::vector<SDL_Rect> changed_rects;
};

namespace {

// Fallback size when the desktop cannot be asked.
constexpr int FALLBACK_W = 1024, FALLBACK_H = 768;

// Unicode of code page 437 bytes 0x80..0xFF, to turn typed text into bytes.
constexpr std::uint16_t CP437_HIGH[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8,
    0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2,
    0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1,
    0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD,
    0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562,
    0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534,
    0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560,
    0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393,
    0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
    0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0,
    0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// SDL falls back to its invisible "offscreen" or "dummy" drivers when no
// display can be reached; a window nobody can see or close is no use, so
// those count as failure unless asked for by name in SDL_VIDEODRIVER.
bool ensure_video() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (invisible && !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

// Window pixels to page pixels: the window shows each page pixel
// d.scale x d.scale times.
int page_coord(const Display& d, int window_coord) {
    return d.scale > 1 ? window_coord / d.scale : window_coord;
}

void push_extended(Display& d, ExtendedKey code) {
    d.input.keys.push_back(extended_key_text(code));
}

// Printable typed characters, one key each; characters outside code page
// 437 are dropped.
void push_text(Display& d, const char* utf8) {
    const auto* s = reinterpret_cast<const unsigned char*>(utf8);
    while (*s) {
        std::uint32_t cp;
        int extra;
        if (*s < 0x80) cp = *s, extra = 0;
        else if ((*s & 0xE0) == 0xC0) cp = *s & 0x1F, extra = 1;
        else if ((*s & 0xF0) == 0xE0) cp = *s & 0x0F, extra = 2;
        else if ((*s & 0xF8) == 0xF0) cp = *s & 0x07, extra = 3;
        else { ++s; continue; }
        ++s;
        for (int i = 0; i < extra && (*s & 0xC0) == 0x80; ++i, ++s) cp = cp << 6 | (*s & 0x3F);
        if (cp >= 32 && cp < 127) {
            d.input.keys.emplace_back(1, char(cp));
            continue;
        }
        for (int b = 0; b < 128; ++b) {
            if (CP437_HIGH[b] == cp) {
                d.input.keys.emplace_back(1, char(0x80 + b));
                break;
            }
        }
    }
}

void handle_key(Display& d, const SDL_KeyboardEvent& e) {
    switch (e.keysym.sym) {
        case SDLK_ESCAPE: d.input.keys.emplace_back("\x1B"); break;
        case SDLK_TAB: d.input.keys.emplace_back("\t"); break;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER: d.input.keys.emplace_back("\r"); break;
        case SDLK_BACKSPACE: d.input.keys.emplace_back("\b"); break;
        case SDLK_UP: push_extended(d, KEY_UP); break;
        case SDLK_DOWN: push_extended(d, KEY_DOWN); break;
        case SDLK_LEFT: push_extended(d, KEY_LEFT); break;
        case SDLK_RIGHT: push_extended(d, KEY_RIGHT); break;
        case SDLK_F1:
            if (e.keysym.mod & KMOD_CTRL) push_extended(d, KEY_CTRL_F1);
            break;
        default: break;
    }
}

int button_bit(std::uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MOUSE_LEFT;
        case SDL_BUTTON_RIGHT: return MOUSE_RIGHT;
        case SDL_BUTTON_MIDDLE: return MOUSE_MIDDLE;
        default: return 0;
    }
}

void handle_event(Display& d, const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_QUIT:
            // Closed by the window manager: quit as Escape does.
            d.input.quit_requested = true;
            d.input.keys.emplace_back("\x1B");
            break;
        case SDL_TEXTINPUT: push_text(d, ev.text.text); break;
        case SDL_KEYDOWN: handle_key(d, ev.key); break;
        case SDL_MOUSEMOTION:
            d.input.mouse_x = page_coord(d, ev.motion.x);
            d.input.mouse_y = page_coord(d, ev.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
            d.input.mouse_x = page_coord(d, ev.button.x);
            d.input.mouse_y = page_coord(d, ev.button.y);
            d.input.buttons |= button_bit(ev.button.button);
            d.input.buttons_unpolled |= button_bit(ev.button.button);
            d.input.buttons_release_pending &= ~button_bit(ev.button.button);
            break;
        case SDL_MOUSEBUTTONUP:
            d.input.mouse_x = page_coord(d, ev.button.x);
            d.input.mouse_y = page_coord(d, ev.button.y);
            // A press no poll has seen yet stays visible until the next poll.
            if (d.input.buttons_unpolled & button_bit(ev.button.button))
                d.input.buttons_release_pending |= button_bit(ev.button.button);
            else
                d.input.buttons &= ~button_bit(ev.button.button);
            break;
        case SDL_MOUSEWHEEL: {
            int y = ev.wheel.y;
            if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            d.input.wheel += y > 0 ? 1 : (y < 0 ? -1 : 0);
            break;
        }
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_EXPOSED ||
                ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                d.visible_dirty = true;
                if (d.backend) d.backend->surface_holds_page = nullptr;
            }
            break;
        default: break;
    }
}

}  // namespace

bool backend_desktop_size(Display& /*d*/, int& w, int& h) {
    w = FALLBACK_W;
    h = FALLBACK_H;
    // A display server that is slow to answer (a loaded machine) can make
    // the first video start-up fail and a later one succeed, which left a
    // window of the fallback size on a larger desktop: try for up to a
    // second before taking the fallback, and say so when it is taken.
    bool video = ensure_video();
    for (int tries = 0; !video && tries < 10; ++tries) {
        SDL_Delay(100);
        video = ensure_video();
    }
    if (!video) {
        std::fprintf(stderr, "vespera: the desktop's size could not be asked (SDL: %s); the window is %d x %d\n",
                     SDL_GetError(), w, h);
        return false;
    }
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
        w = mode.w;
        h = mode.h;
        return true;
    }
    // Without a mode list (a display server that answered its RandR query
    // with nothing) the display's bounds still give its size.
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) {
        w = bounds.w;
        h = bounds.h;
        return true;
    }
    std::fprintf(stderr, "vespera: the desktop's size could not be asked (SDL: %s); the window is %d x %d\n",
                 SDL_GetError(), w, h);
    return false;
}

namespace {

// GL_RENDERER of the current OpenGL context names a CPU rasteriser.
bool software_gl() {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;  // GL_RENDERER
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get ? get(GL_RENDERER_NAME) : nullptr;
    if (!name) return true;
    const char* n = reinterpret_cast<const char*>(name);
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "swrast"})
        if (std::strstr(n, cpu)) return true;
    return false;
}

void destroy_renderer(BackendState& s) {
    if (s.texture) SDL_DestroyTexture(s.texture);
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    s.texture = nullptr;
    s.renderer = nullptr;
}

// A renderer with a streaming texture of the page's size. With `need_gpu`
// only a hardware renderer with vsync is taken.
bool open_renderer(const Display& d, BackendState& s, bool need_gpu) {
    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!s.renderer && !need_gpu) s.renderer = SDL_CreateRenderer(s.window, -1, 0);
    if (!s.renderer) return false;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(s.renderer, &info);
    s.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    const bool gl = info.name && std::strncmp(info.name, "opengl", 6) == 0;
    if (need_gpu && (!s.vsync || !(info.flags & SDL_RENDERER_ACCELERATED) || (gl && software_gl()))) {
        destroy_renderer(s);
        return false;
    }
    // The pages hold 0x00RRGGBB words: exactly the XRGB8888 layout.
    s.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, d.w, d.h);
    if (!s.texture) {
        destroy_renderer(s);
        return false;
    }
    SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(s.texture, SDL_ScaleModeNearest);
    s.tex_w = d.w;
    s.tex_h = d.h;
    s.path = PresentPath::Renderer;
    return true;
}

// The window's own pixel buffer, filled by the CPU (no renderer behind it).
bool open_surface(BackendState& s) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SDL_GetWindowSurface(s.window)) return false;
    s.path = PresentPath::Surface;
    s.vsync = false;
    return true;
}

void present_surface(const Display& d, BackendState& s) {
    SDL_Surface* surf = SDL_GetWindowSurface(s.window);
    if (!surf) return;
    const auto& page = d.page[d.visible_page];
    const int n = d.scale > 1 ? d.scale : 1;
    if (SDL_MUSTLOCK(surf) && SDL_LockSurface(surf) != 0) return;
    const bool same_format = surf->format->format == SDL_PIXELFORMAT_RGB888;
    if (same_format && n == 1 && s.surface_holds_page == surf) {
        // The surface shows the last page: only the bands that changed
        // are written and sent (an animated map leaves most of a large
        // window as it was).
        blit_page_changes(page.data(), d.w, d.h, {surf->pixels, std::size_t(surf->pitch), surf->w, surf->h},
                          s.changed);
        if (SDL_MUSTLOCK(surf)) SDL_UnlockSurface(surf);
        s.changed_rects.clear();
        for (const PixelRect& r : s.changed)
            s.changed_rects.push_back({int(r.x0), int(r.y0), int(r.x1 - r.x0 + 1), int(r.y1 - r.y0 + 1)});
        if (!s.changed_rects.empty())
            SDL_UpdateWindowSurfaceRects(s.window, s.changed_rects.data(), int(s.changed_rects.size()));
        return;
    }
    s.surface_holds_page = same_format && n == 1 ? surf : nullptr;
    if (same_format) {
        blit_page_scaled(page.data(), d.w, d.h, n, {surf->pixels, std::size_t(surf->pitch), surf->w, surf->h});
    } else {
        // Another layout (a 16-bit or BGR display): enlarge, then convert.
        const int w = std::min(surf->w, d.w * n), h = std::min(surf->h, d.h * n);
        s.scratch.resize(std::size_t(w) * std::size_t(h));
        blit_page_scaled(page.data(), d.w, d.h, n, {s.scratch.data(), std::size_t(w) * sizeof(Rgb), w, h});
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, s.scratch.data(), w * int(sizeof(Rgb)),
                          surf->format->format, surf->pixels, surf->pitch);
    }
    if (SDL_MUSTLOCK(surf)) SDL_UnlockSurface(surf);
    SDL_UpdateWindowSurface(s.window);
}

void present_renderer(const Display& d, BackendState& s) {
    const auto& page = d.page[d.visible_page];
    SDL_UpdateTexture(s.texture, nullptr, page.data(), s.tex_w * int(sizeof(Rgb)));
    SDL_RenderCopy(s.renderer, s.texture, nullptr, nullptr);
    SDL_RenderPresent(s.renderer);  // with vsync: after the vertical retrace
}

}  // namespace

bool backend_open(Display& d) {
    if (d.backend) return true;
    if (d.w <= 0 || d.h <= 0 || !ensure_video()) return false;
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Enlarged pages keep their hard pixel edges (no smoothing).
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    const int scale = d.scale > 1 ? d.scale : 1;
    auto* s = new BackendState;
    // Made OpenGL-capable and hidden, so that trying the GPU renderer does
    // not make SDL replace the window, and shown once the path is chosen.
    const Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
    s->window = SDL_CreateWindow("Vespera", 0, 0, d.w * scale, d.h * scale, flags | SDL_WINDOW_OPENGL);
    if (!s->window) s->window = SDL_CreateWindow("Vespera", 0, 0, d.w * scale, d.h * scale, flags);
    const char* asked = SDL_getenv("VESPERA_PRESENT");
    const bool want_surface = asked && SDL_strcmp(asked, "surface") == 0;
    const bool want_renderer = asked && SDL_strcmp(asked, "renderer") == 0;
    bool ok = false;
    if (s->window) {
        if (want_renderer) ok = open_renderer(d, *s, false);
        else if (!want_surface) ok = open_renderer(d, *s, true);
        if (!ok) ok = open_surface(*s);
        if (!ok && !want_renderer) ok = open_renderer(d, *s, false);
    }
    if (!ok) {
        destroy_renderer(*s);
        if (s->window) SDL_DestroyWindow(s->window);
        delete s;
        return false;
    }
    d.backend = s;
    SDL_ShowWindow(s->window);
    SDL_StartTextInput();
    SDL_RaiseWindow(s->window);
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    d.input.mouse_x = page_coord(d, x);
    d.input.mouse_y = page_coord(d, y);
    d.visible_dirty = true;
    return true;
}

// Handles every pending event; with nothing pending and wait_ms > 0 it
// first waits up to wait_ms for one. Shows the visible page when dirty.
void backend_pump(Display& d, int wait_ms) {
    if (!d.backend) return;
    SDL_Event ev;
    bool any = SDL_PollEvent(&ev) != 0;
    if (!any && wait_ms > 0 && !d.visible_dirty) any = SDL_WaitEventTimeout(&ev, wait_ms) != 0;
    while (any) {
        handle_event(d, ev);
        any = SDL_PollEvent(&ev) != 0;
    }
    if (d.visible_dirty) backend_present(d);
}

void backend_present(Display& d) {
    ++d.presents;
    d.visible_dirty = false;
    BackendState* s = d.backend;
    if (!s) return;
    const auto& page = d.page[d.visible_page];
    if (d.w <= 0 || d.h <= 0 || page.size() != std::size_t(d.w) * std::size_t(d.h)) return;
    const std::uint64_t t0 = SDL_GetPerformanceCounter();
    if (s->path == PresentPath::Renderer) {
        if (d.w == s->tex_w && d.h == s->tex_h) present_renderer(d, *s);
    } else {
        present_surface(d, *s);
    }
    s->present_seconds += double(SDL_GetPerformanceCounter() - t0) / double(SDL_GetPerformanceFrequency());
}

void backend_close(Display& d) {
    BackendState* s = d.backend;
    if (!s) return;
    SDL_StopTextInput();
    destroy_renderer(*s);
    // The window and the display connection are left to the end of the
    // process, which follows: the X server takes both back when the
    // connection closes. Destroying the window through SDL withdraws it
    // with a synthetic event, and with the window surface's shared-memory
    // path the X error that can come back from it under load was read by
    // SDL_Quit's XCloseDisplay, whose default handler ends the process with
    // status 1 (seen under Xvfb on a loaded machine).
    delete s;
    d.backend = nullptr;
}

bool backend_input_live(const Display& d) { return d.backend != nullptr; }

std::int64_t backend_ms(const Display& /*d*/) { return std::int64_t(SDL_GetTicks64()); }

std::string backend_present_path(const Display& d) {
    const BackendState* s = d.backend;
    if (!s) return "";
    if (s->path == PresentPath::Surface) return "window surface";
    return s->vsync ? "renderer with vsync" : "renderer";
}

double backend_present_seconds(const Display& d) { return d.backend ? d.backend->present_seconds : 0.0; }
