/*
 * Runs a program's body with broken pipes ignored from before its start, turning std::bad_alloc
 * into exit code 1 while other exceptions pass through.
 */
#include "job/programmain.h"
#include "job/stopsignals.h"

#include <cstdio>
#include <new>

namespace velastra {

int run_program(const char *program, int argc, char *argv[], int (*run)(int argc, char *argv[]))
{
    ignore_broken_pipes();
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc &) {
        std::fprintf(stderr, "%s: out of memory\n", program);
        return 1;
    }
}

} // namespace velastra
