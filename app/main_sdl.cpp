// Vespera: the planetarium in a borderless window over the whole desktop.
#include <cstdio>
#include <cstdlib>

#include <SDL.h>

#include "app/main_loop.h"
#include "display/backend.h"

int main() {
    static AppState st;  // large; kept off the stack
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
