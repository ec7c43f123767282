/*
 * Sets one of two fixed priority levels, whatever the thread's present one; zero or negative steps
 * change nothing.
 */
#include "media/threadpriority.h"

#include <windows.h>

namespace velastra {

void lower_this_thread_priority(int steps)
{
    if (steps > 0)
        SetThreadPriority(GetCurrentThread(),
                          steps >= 19 ? THREAD_PRIORITY_IDLE : THREAD_PRIORITY_BELOW_NORMAL);
}

bool started_threads_take_priority()
{
    return false;
}

} // namespace velastra
