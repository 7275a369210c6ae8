// Vespera: the planetarium in a borderless window over the whole desktop.
//
//   vespera [--data DIR] [--scale N] [--help] [--version]
#include <cstdio>

#include "app/command_line.h"
#include "app/main_loop.h"
#include "display/backend.h"

int main(int argc, char** argv) {
    CommandLine cl;
    int status = 0;
    if (!prepare_program(ProgramKind::Window, argc, argv, cl, status)) return status;
    static AppState st;  // large; kept off the stack
    st.data_root = cl.opt.data_root;
    st.config_dir = cl.opt.config_dir;
    st.disp.scale = cl.opt.scale;
    startup(st);
    if (!backend_input_live(st.disp)) {
        // Without a window there is no way to use or end the program.
        std::fprintf(stderr, "vespera: cannot open a window on this display\n");
        shutdown(st);
        return 1;
    }
    return run_main_loop(st);
}
