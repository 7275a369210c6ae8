// vespera-watch: reduces a visual observer's watch file and writes it as
// IMO Visual Meteor Database CSV files. Options: app/watch_command.h.
#include "app/watch_command.h"

int main(int argc, char** argv) { return run_watch_command(argc, argv); }
