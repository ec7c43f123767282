#include "job/programmain.h"

#include <csignal>
#include <cstdio>
#include <new>

namespace velastra {

int run_program(const char *program, int argc, char *argv[], int (*run)(int argc, char *argv[]))
{
    std::signal(SIGPIPE, SIG_IGN);
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc &) {
        std::fprintf(stderr, "%s: out of memory\n", program);
        return 1;
    }
}

} // namespace velastra
