#pragma once

namespace velastra {

// What the programs' main() share, around their run: a FIFO output whose reader went away is a
// failed write (SIGPIPE ignored), not the end of the program, and running out of memory ends it with
// "PROGRAM: out of memory" and exit code 1 instead of an abort. program names the messages.
int run_program(const char *program, int argc, char *argv[], int (*run)(int argc, char *argv[]));

} // namespace velastra
