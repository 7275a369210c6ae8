// Vespera: the planetarium in a borderless window over the whole desktop.
//
//   vespera [--data DIR] [--scale N] [--help] [--version]
#include <cstdio>
#include <cstdlib>

#include <SDL.h>

#include "app/command_line.h"
#include "app/main_loop.h"
#include "display/backend.h"

int main(int argc, char** argv) {
    CommandLine cl;
    int status = 0;
    if (!prepare_program(ProgramKind::Window, argc, argv, cl, status)) return status;
    // With neither variable set there is no display to reach: say so before
    // SDL tries its drivers (and their own messages).
    const char* x11_display = std::getenv("DISPLAY");
    const char* wayland_display = std::getenv("WAYLAND_DISPLAY");
    if ((!x11_display || !*x11_display) && (!wayland_display || !*wayland_display)) {
        std::fprintf(stderr, "vespera: cannot open a window: no display (neither DISPLAY nor "
                             "WAYLAND_DISPLAY is set)\n");
        return 1;
    }
    static AppState st;  // large; kept off the stack
    st.data.data_root = cl.opt.data_root;
    st.data.config_dir = cl.opt.config_dir;
    st.data.watches_dir = cl.opt.watches_dir;
    st.disp.scale = cl.opt.scale;
    startup(st);
    if (!backend_input_live(st.disp)) {
        // Without a window there is no way to use or end the program.
        const char* x11 = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        const char* reason = SDL_GetError();
        std::fprintf(stderr,
                     "vespera: cannot open a window: DISPLAY=%s, WAYLAND_DISPLAY=%s%s%s\n",
                     x11 ? x11 : "(not set)", wayland ? wayland : "(not set)",
                     reason && *reason ? "; SDL: " : "", reason ? reason : "");
        shutdown(st);
        return 1;
    }
    return run_main_loop(st);
}
