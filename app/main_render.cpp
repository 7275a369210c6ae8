// vespera-render: runs the program's own start-up and loop on the headless
// display, feeds it scripted input and writes the visible page as PNG and
// the application state as JSON. Options: app/command_line.h.
#include "app/command_line.h"
#include "app/main_loop.h"
#include "app/render_script.h"

int main(int argc, char** argv) {
    CommandLine cl;
    int status = 0;
    if (!prepare_program(ProgramKind::Render, argc, argv, cl, status)) return status;
    static AppState st;
    return run_render(st, cl.opt);
}
