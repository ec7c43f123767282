/*
 * Adds to the niceness of the calling thread alone, addressed by its kernel thread id.
 */
#include "media/threadpriority.h"

#include <algorithm>
#include <cerrno>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace velastra {

void lower_this_thread_priority(int steps)
{
    if (steps <= 0)
        return;
    const auto thread = static_cast<id_t>(syscall(SYS_gettid));
    // getpriority can rightly return -1, so only errno, cleared first, tells failure.
    errno = 0;
    const int now = getpriority(PRIO_PROCESS, thread);
    if (errno == 0)
        setpriority(PRIO_PROCESS, thread, std::min(now + steps, 19));
}

bool started_threads_take_priority()
{
    return true;
}

} // namespace velastra
